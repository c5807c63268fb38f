#!/usr/bin/env python3
"""Times programs from their start to their first shown window, on the X display of $DISPLAY.

Each run starts the program and waits for the X server to map its first top-level window (the
moment it is shown), then ends the program. The programs take turns, so a slow moment of the
machine falls on all of them alike; the first run of each only warms the caches and is not counted.
Prints each program's median and the ratio of each to the first.

Usage: time_startup.py RUNS PROGRAM [PROGRAM...]"""

import ctypes
import ctypes.util
import select
import statistics
import subprocess
import sys
import time

SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
MAP_NOTIFY = 19


class MapEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", ctypes.c_ulong),
                ("window", ctypes.c_ulong), ("override_redirect", ctypes.c_int)]


class Event(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("map", MapEvent), ("pad", ctypes.c_long * 24)]


def open_display():
    x11 = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XPending.argtypes = [ctypes.c_void_p]
    x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(Event)]
    x11.XConnectionNumber.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("time_startup.py: cannot open the display")
    # Without a window manager a program maps its window on the root: the root reports it.
    x11.XSelectInput(display, x11.XDefaultRootWindow(display), SUBSTRUCTURE_NOTIFY_MASK)
    x11.XSync(display, 0)
    return x11, display


def wait_for_map(x11, display, deadline):
    event = Event()
    fd = x11.XConnectionNumber(display)
    while time.monotonic() < deadline:
        while x11.XPending(display):
            x11.XNextEvent(display, ctypes.byref(event))
            if event.type == MAP_NOTIFY and not event.map.override_redirect:
                return True
        select.select([fd], [], [], 0.05)
    return False


def one_run(x11, display, program):
    start = time.monotonic()
    process = subprocess.Popen([program], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    shown = wait_for_map(x11, display, start + 20)
    elapsed = time.monotonic() - start
    process.kill()
    process.wait()
    if not shown:
        sys.exit(f"time_startup.py: {program} showed no window within 20 s")
    return elapsed


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    runs = int(sys.argv[1])
    programs = sys.argv[2:]
    x11, display = open_display()
    times = {program: [] for program in programs}
    for run in range(runs + 1):
        for program in programs:
            elapsed = one_run(x11, display, program)
            if run > 0:
                times[program].append(elapsed)
    floor = statistics.median(times[programs[0]])
    for program in programs:
        median = statistics.median(times[program])
        print(f"{median * 1000:7.1f} ms  x{median / floor:.2f}  {program}"
              f"  (min {min(times[program]) * 1000:.1f}, max {max(times[program]) * 1000:.1f})")


main()
