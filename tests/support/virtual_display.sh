# Sourced by the test scripts that need an X display of their own.
#
# start_virtual_display WORK_DIR SCREEN starts Xvfb with one screen of the
# given geometry (1280x720x24), on a display number the server picks itself,
# so that servers started side by side never race for one number. It waits
# until the server accepts clients, then exports DISPLAY and sets xvfb_pid;
# when the server does not come up it prints the server's log and fails.
start_virtual_display() {
  local work=$1 screen=$2
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 300); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ ! -s "$work/display" ]; then
    echo "the virtual X server did not start:"
    cat "$work/xvfb.log"
    return 1
  fi
  export DISPLAY=":$(head -n 1 "$work/display")"
}
