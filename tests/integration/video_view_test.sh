#!/usr/bin/env bash
# Runs the given test program inside a virtual X server of its own, where
# Qt Quick and mpv draw with Mesa's software OpenGL; arguments after the
# program are passed on to it.
set -euo pipefail
program=$1
shift
work=$(mktemp -d)
trap 'kill $xvfb_pid 2>/dev/null || true; rm -rf "$work"' EXIT

display_number=$((90 + RANDOM % 400))
Xvfb ":$display_number" -screen 0 1280x720x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display_number"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done 2>/dev/null || true

export QT_QPA_PLATFORM=xcb
"$program" "$@"
