#!/bin/sh
# Runs a GUI test with folders of its own for what the editor keeps between runs (its recovery
# copies under XDG_STATE_HOME, its settings under XDG_CONFIG_HOME), so that no test reads or writes
# the user's, and no test sees what another left. Usage: private_home.sh PROGRAM [ARGUMENT...]
home="$(mktemp -d)" || exit 1
XDG_STATE_HOME="$home/state" XDG_CONFIG_HOME="$home/config" "$@"
status=$?
rm -rf "$home"
exit "$status"
