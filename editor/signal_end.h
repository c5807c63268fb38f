#pragma once

// The program told to end (SIGTERM from the system or a session manager, SIGHUP when its terminal
// goes, SIGINT from Ctrl+C) keeps the unsaved work first. A signal handler may do almost nothing
// safely, so it only writes the signal's number into a pipe; the event loop reads it, writes the
// recovery copy, and ends the program by that same signal, as it would have ended without a
// handler.

class frmEditor;

namespace signalend {

// From now on, for the life of the program. Once, from main.
void KeepWorkOnSignals(frmEditor &form);

} // namespace signalend
