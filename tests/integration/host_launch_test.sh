#!/usr/bin/env bash
# The host against missing, broken and stand-in app libraries.
set -euo pipefail
velmora=$1
probe=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

check() {  # description, condition...
  local what=$1; shift
  if "$@"; then echo "ok   $what"; else echo "FAIL $what"; failures=$((failures + 1)); fi
}

install_host() {  # folder [library to place as data/libapp.so]
  mkdir -p "$1/data"
  cp "$velmora" "$1/velmora"
  if [ $# -ge 2 ]; then cp "$2" "$1/data/libapp.so"; fi
}

run_host() {  # folder args... ; sets rc, err
  set +e
  err=$("$1/velmora" "${@:2}" 2>&1 >/dev/null)
  rc=$?
  set -e
}

install_host "$work/missing"
run_host "$work/missing"
check "missing library exits with 1" test "$rc" -eq 1
check "missing library reports the view" grep -qx 'Failed to create view controller.' <<<"$err"

echo "not a shared library" >"$work/broken.so"
install_host "$work/broken" "$work/broken.so"
run_host "$work/broken"
check "broken library exits with 1" test "$rc" -eq 1
check "broken library reports the view" grep -qx 'Failed to create view controller.' <<<"$err"

install_host "$work/probe" "$probe"
export VELMORA_PROBE_OUT="$work/probe.out"
VELMORA_PROBE_RESULT=-1 run_host "$work/probe"
check "a library without a view exits with 1" test "$rc" -eq 1
check "a library without a view is reported" grep -qx 'Failed to create view controller.' <<<"$err"

VELMORA_PROBE_RESULT=0 run_host "$work/probe" "canción con espacios" "ñandú" "--flag=á" "" "日本語"
check "a normal run exits with the library's code" test "$rc" -eq 0
expected=$(printf '%s\n' "window velmora 10 10 1280 720" "arg canción con espacios" "arg ñandú" "arg --flag=á" "arg " "arg 日本語")
check "arguments arrive unchanged as UTF-8, program path dropped" test "$(cat "$work/probe.out")" = "$expected"

echo "$(( 8 - failures )) passed, $failures failed"
[ "$failures" -eq 0 ]
