# Shell helpers for the desktop tests: ask the running program over the
# session bus, as a desktop's media widget would.
mpris_name=org.mpris.MediaPlayer2.velmora

# Runs the caller's script again inside a session bus of its own.
run_on_private_bus() {
  if [ -z "${VELMORA_TEST_PRIVATE_BUS:-}" ]; then
    VELMORA_TEST_PRIVATE_BUS=1 exec dbus-run-session -- "$@"
  fi
}

player_owns_name() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
    "string:$mpris_name" 2>/dev/null | grep -q 'boolean true'
}

player_property() {
  dbus-send --session --print-reply --dest=$mpris_name /org/mpris/MediaPlayer2 \
    org.freedesktop.DBus.Properties.Get string:org.mpris.MediaPlayer2.Player "string:$1" 2>/dev/null
}

player_call() {
  dbus-send --session --print-reply --dest=$mpris_name /org/mpris/MediaPlayer2 "$@" >/dev/null
}

# Whether the current track's metadata holds this text (a title, an artist).
metadata_shows() {
  player_property Metadata | grep -q "\"$1\""
}

status_is() {
  player_property PlaybackStatus | grep -q "\"$1\""
}

# Position in microseconds.
player_position() {
  player_property Position | awk '/int64/ { print $3 }'
}

# Waits up to $1 seconds for the command that follows to succeed.
wait_until() {
  local limit=$1
  shift
  for _ in $(seq $((limit * 10))); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  return 1
}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
