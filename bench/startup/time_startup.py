#!/usr/bin/env python3
"""Times programs from their start to their first shown window, on the X display of $DISPLAY.

Each run starts the program and waits for the X server to map its first top-level window (the
moment it is shown) and, where the server has the DAMAGE extension, for the first drawing into that
window (its first paint, which a program may still be working towards when it is mapped); then it
ends the program. The programs take turns, so a slow moment of the machine falls on all of them
alike; the first run of each only warms the caches and is not counted. Prints each program's
medians and their ratios to the first program's. With --goal RATIO, then the last program's median
first paint (its map, without DAMAGE) against the one before it, and whether it is within RATIO.

Usage: time_startup.py [--goal RATIO] RUNS PROGRAM [PROGRAM...]"""

import ctypes
import ctypes.util
import os
import select
import statistics
import subprocess
import sys
import time

SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
CREATE_NOTIFY = 16
MAP_NOTIFY = 19
DAMAGE_REPORT_NON_EMPTY = 3


class MapEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", ctypes.c_ulong),
                ("window", ctypes.c_ulong), ("override_redirect", ctypes.c_int)]


class CreateEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("parent", ctypes.c_ulong), ("window", ctypes.c_ulong)]


class DamageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("drawable", ctypes.c_ulong)]


class Event(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("map", MapEvent), ("create", CreateEvent),
                ("damage", DamageEvent), ("pad", ctypes.c_long * 24)]


ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
# A window that cannot be watched for drawing (an input-only one) is simply not watched.
ignore_errors = ERROR_HANDLER(lambda display, error: 0)


def open_damage(x11, display):
    """The DAMAGE library and its event number, or None where the server or library lacks it."""
    try:
        damage = ctypes.cdll.LoadLibrary(ctypes.util.find_library("Xdamage") or "libXdamage.so.1")
    except OSError:
        return None
    damage.XDamageQueryExtension.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                             ctypes.POINTER(ctypes.c_int)]
    damage.XDamageCreate.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int]
    damage.XDamageCreate.restype = ctypes.c_ulong
    event_base, error_base = ctypes.c_int(), ctypes.c_int()
    if not damage.XDamageQueryExtension(display, ctypes.byref(event_base),
                                        ctypes.byref(error_base)):
        return None
    x11.XSetErrorHandler(ignore_errors)
    return damage, event_base.value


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
    x11.XSetErrorHandler.argtypes = [ERROR_HANDLER]
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("time_startup.py: cannot open the display")
    # Without a window manager a program maps its window on the root: the root reports it.
    x11.XSelectInput(display, x11.XDefaultRootWindow(display), SUBSTRUCTURE_NOTIFY_MASK)
    x11.XSync(display, 0)
    return x11, display


def wait_for_window(x11, display, damage, start, deadline):
    """Seconds from start to the first top-level window's map and to its first drawing (None
    without DAMAGE), or None for both when nothing is shown before the deadline."""
    event = Event()
    fd = x11.XConnectionNumber(display)
    mapped, shown = None, None
    while time.monotonic() < deadline:
        while x11.XPending(display):
            x11.XNextEvent(display, ctypes.byref(event))
            now = time.monotonic() - start
            # Watched from its creation: a program may draw before this process hears of the map.
            if event.type == CREATE_NOTIFY and damage:
                damage[0].XDamageCreate(display, event.create.window, DAMAGE_REPORT_NON_EMPTY)
            elif event.type == MAP_NOTIFY and not event.map.override_redirect and not mapped:
                mapped, shown = now, event.map.window
            elif damage and event.type == damage[1] and mapped and event.damage.drawable == shown:
                return mapped, now
        if mapped and not damage:
            return mapped, None
        select.select([fd], [], [], 0.05)
    return None, None


def one_run(x11, display, damage, program):
    start = time.monotonic()
    process = subprocess.Popen([program], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    mapped, painted = wait_for_window(x11, display, damage, start, start + 20)
    process.kill()
    process.wait()
    if mapped is None:
        sys.exit(f"time_startup.py: {program} showed no window within 20 s")
    return mapped, painted


def summary(times, floor):
    median = statistics.median(times)
    return f"{median * 1000:7.1f} ms x{median / floor:.2f}", min(times), max(times)


def print_goal(goal, measure, times, programs):
    """The last program's median against the one before it, beside the goal."""
    subject, reference = programs[-1], programs[-2]
    ratio = statistics.median(times[subject]) / statistics.median(times[reference])
    verdict = "holds" if ratio <= goal else "not met"
    print(f"goal: {measure} of {os.path.basename(subject)} within {goal:.2f}x of "
          f"{os.path.basename(reference)}'s: x{ratio:.2f}, {verdict}")


def main():
    arguments = sys.argv[1:]
    goal = None
    if arguments[:1] == ["--goal"] and len(arguments) > 1:
        goal = float(arguments[1])
        arguments = arguments[2:]
    if len(arguments) < 2 or (goal is not None and len(arguments) < 3):
        sys.exit(__doc__)
    runs = int(arguments[0])
    programs = arguments[1:]
    x11, display = open_display()
    damage = open_damage(x11, display)
    mapped = {program: [] for program in programs}
    painted = {program: [] for program in programs}
    for run in range(runs + 1):
        for program in programs:
            shown, drawn = one_run(x11, display, damage, program)
            if run > 0:
                mapped[program].append(shown)
                if drawn is not None:
                    painted[program].append(drawn)
    map_floor = statistics.median(mapped[programs[0]])
    paint_floor = statistics.median(painted[programs[0]]) if damage else None
    print("  shown (mapped)     first paint")
    for program in programs:
        shown, low, high = summary(mapped[program], map_floor)
        drawn = summary(painted[program], paint_floor)[0] if damage else "    (no DAMAGE)"
        print(f"{shown}  {drawn}  {program}  (shown min {low * 1000:.1f}, max {high * 1000:.1f})")
    if goal is not None:
        if damage:
            print_goal(goal, "first paint", painted, programs)
        else:
            print_goal(goal, "shown (no DAMAGE)", mapped, programs)

main()
