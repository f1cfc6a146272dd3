#!/usr/bin/env bash
# The real program in a virtual X server, on a session bus of its own: a
# second start hands its file to the first, which plays it, and exits with 0.
# Without a session bus the program runs and says nothing about it; without
# yt-dlp it says so once.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/media_control_queries.sh"
run_on_private_bus "$0" "$@"
velmora=$1

work=$(mktemp -d)
first_pid=
cleanup() {
  if [ -n "$first_pid" ]; then kill "$first_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache
export VELMORA_AUDIO_OUTPUT=null VELMORA_UPDATE_URL=http://127.0.0.1:9
# Answers --version like a working yt-dlp would.
export VELMORA_YTDLP=/bin/echo

mkdir "$work/música"
for name in "Primera" "Banda - Segunda"; do
  ffmpeg -hide_banner -loglevel error -f lavfi -i sine=frequency=440:duration=30 "$work/música/$name.wav"
done
echo "no es música" > "$work/notas.txt"

"$velmora" "$work/música/Primera.wav" 2>"$work/first.err" &
first_pid=$!
wait_until 30 player_owns_name || fail "the first program never took its name on the bus"
wait_until 15 metadata_shows Primera ||
  fail "the first program does not play the file it was started with"

# From another folder, with a relative path, a non-media argument and a file.
set +e
(cd "$work" && "$velmora" notas.txt "música/Banda - Segunda.wav" 2>"$work/second.err")
second_status=$?
set -e
[ "$second_status" -eq 0 ] || fail "the second start ended with $second_status: $(cat "$work/second.err")"
grep -q "skipped notas.txt: not an audio or video file" "$work/second.err" ||
  fail "the non-media argument was not reported: $(cat "$work/second.err")"
kill -0 "$first_pid" || fail "the first program is gone"

wait_until 15 metadata_shows Segunda || fail "the first program did not take the handed-over file"
metadata_shows Banda || fail "the artist of the handed-over file is not shown"
wait_until 10 status_is Playing ||
  fail "the handed-over file is not playing"
start=$(player_position)
sleep 1.5
[ "$(player_position)" -gt "$((start + 500000))" ] || fail "the engine does not move on through the handed-over file"

player_call org.mpris.MediaPlayer2.Quit
wait "$first_pid" || fail "the first program did not end cleanly after Quit: $(tail -40 "$work/first.err")"
first_pid=
grep -qi "bus\|yt-dlp" "$work/first.err" && fail "unexpected messages: $(cat "$work/first.err")"

# No session bus and no yt-dlp: the program starts and plays, says nothing
# about the bus and names the missing program once.
DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-bus VELMORA_YTDLP=$work/missing/yt-dlp \
  "$velmora" "$work/música/Primera.wav" 2>"$work/alone.err" &
first_pid=$!
sleep 5
kill -0 "$first_pid" || fail "without a session bus the program ended: $(cat "$work/alone.err")"
kill "$first_pid"
wait "$first_pid" || true
first_pid=
if grep -qi "bus" "$work/alone.err"; then fail "without a session bus the program said: $(cat "$work/alone.err")"; fi
[ "$(grep -c "no se encontró yt-dlp" "$work/alone.err")" -eq 1 ] ||
  fail "the missing yt-dlp was not named once: $(cat "$work/alone.err")"
echo "second start handed over its file; no bus, no messages; a missing yt-dlp named once"
