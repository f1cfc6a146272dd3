#!/usr/bin/env bash
# Runs one fuzz target for a fixed time over its seed corpus and prints how many
# inputs it tried. New inputs go to a throw-away folder, so the seeds in the
# repository stay as they are. A crash leaves its input in the current folder.
# usage: run_fuzzer.sh <fuzz binary> <seed folder> <seconds>
set -euo pipefail
binary=$1 seeds=$2 seconds=$3
# Targets that write and resolve files per input run several times faster
# with their files in memory.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then work=$(mktemp -d -p /dev/shm); else work=$(mktemp -d); fi
trap 'rm -rf "$work"' EXIT
# Qt's file and settings code reads its folders from these.
export HOME="$work" XDG_CONFIG_HOME="$work/config" TMPDIR="$work"
"$binary" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 -rss_limit_mb=2048 \
  -max_len=16384 "$work" "$seeds" 2>"$work/log" || { cat "$work/log" >&2; exit 1; }
runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log")
echo "$(basename "$binary"): ${runs:-0} executions in ${seconds} s, no crash"
