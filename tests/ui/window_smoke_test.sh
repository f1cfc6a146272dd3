#!/usr/bin/env bash
# Starts the real program in a virtual X server and looks at it as a user
# would: the window titled "velmora", its size, and a first frame that is the
# dark page colour rather than blank or white.
set -euo pipefail
velmora=$1
work=$(mktemp -d)
trap 'kill $app_pid $xvfb_pid 2>/dev/null || true; rm -rf "$work"' EXIT
app_pid=""

source "$(dirname "$0")/../support/virtual_display.sh"
start_virtual_display "$work" 1600x900x24

export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
"$velmora" >"$work/app.log" 2>&1 &
app_pid=$!

window=""
for _ in $(seq 100); do
  window=$(xdotool search --name '^velmora$' 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  sleep 0.2
done
if [ -z "$window" ]; then
  echo "no window titled velmora appeared"; cat "$work/app.log"; exit 1
fi

geometry=$(xdotool getwindowgeometry "$window")
echo "$geometry"
echo "$geometry" | grep -q 'Geometry: 1280x720' || { echo "window is not 1280x720"; exit 1; }

# Sample the window's pixels until the first frame is there (a loaded machine draws late).
drawn=""
for _ in $(seq 40); do
  sleep 0.5
  import -window "$window" "$work/shot.png" 2>/dev/null || continue
  mean=$(convert "$work/shot.png" -colorspace Gray -format '%[fx:mean]' info:)
  # The bottom-right corner lies in the page area; the sidebar at the left has its own panel colour.
  corner=$(convert "$work/shot.png" -format '%[hex:u.p{1274,714}]' info:)
  if [ "${corner:0:6}" = "080A10" ] && awk -v m="$mean" 'BEGIN { exit !(m > 0.005 && m < 0.35) }'; then
    drawn=yes
    break
  fi
done
echo "mean brightness $mean, corner pixel #$corner"
[ -n "$drawn" ] || { echo "no dark first frame: blank, white or not the page colour"; exit 1; }

kill -TERM "$app_pid"
wait "$app_pid" || true
app_pid=""
