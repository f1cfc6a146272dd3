#!/usr/bin/env bash
# Runs the given test program inside a virtual X server of its own, where
# Qt Quick and mpv draw with Mesa's software OpenGL; arguments after the
# program are passed on to it.
set -euo pipefail
program=$1
shift
work=$(mktemp -d)
trap 'kill $xvfb_pid 2>/dev/null || true; rm -rf "$work"' EXIT

source "$(dirname "$0")/../support/virtual_display.sh"
start_virtual_display "$work" 1280x720x24

export QT_QPA_PLATFORM=xcb
"$program" "$@"
