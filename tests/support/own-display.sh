#!/usr/bin/env bash
# Runs a command on a display server of its own. The server picks a free display itself, so a test that
# runs beside others that start servers never shares one with them, nor loses it when they end theirs.
set -euo pipefail
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 "${OWN_DISPLAY_SCREEN:-1280x800x24}" -nolisten tcp 3>"$fifo" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -f "$fifo"' EXIT
read -r number <"$fifo" || { echo "no display server of its own could be started" >&2; exit 1; }
DISPLAY=":$number" "$@"
