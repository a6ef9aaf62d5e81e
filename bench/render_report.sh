#!/usr/bin/env bash
# Times `picta render` of the report-like bar chart to a 1000 by 750 PNG: the
# whole process (start, read, draw, encode, write), on one core, over several
# runs.  Usage: bench/render_report.sh [BUILD_DIR] [RUNS]; prints each run and
# the median in milliseconds against the 50 ms the chart is meant to take.
#
# The shell pins itself to the core and the runs inherit it, and the clock is
# bash's own, so that what is timed is the process and not a taskset or a date
# process started around it (together some 4 ms a run).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-15}
tool="$build/tools/picta/picta"
[ -x "$tool" ] || tool="$build/picta"
[ -x "$tool" ] || { echo "no picta tool under $build" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$tool" pack samples/charts/report.src -o "$work/report.pic"
core=0
if command -v taskset >/dev/null; then
  taskset -cp "$core" $$ >/dev/null
else
  echo "no taskset: the runs are not pinned to one core" >&2
fi
# Microseconds from one clock reading to another: bash's own clock, read
# without starting anything, or date where bash has none.
clock() {
  if [ -n "${EPOCHREALTIME:-}" ]; then
    printf -v "$1" '%s' "${EPOCHREALTIME/[.,]/}"
  else
    printf -v "$1" '%s' "$(($(date +%s%N) / 1000))"
  fi
}
"$tool" render "$work/report.pic" -o "$work/report.png" # warm the font caches
times=()
for ((i = 0; i < runs; i++)); do
  clock start
  "$tool" render "$work/report.pic" -o "$work/report.png"
  clock end
  times+=($((10#$end - 10#$start)))
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
median=${sorted[$((runs / 2))]}
printf 'run %s us\n' "${times[@]}"
printf 'load average %s\n' "$(cut -d' ' -f1-3 /proc/loadavg 2>/dev/null || echo unknown)"
printf 'median %d.%03d ms over %d runs on core %d (%s the 50 ms aimed at)\n' $((median / 1000)) $((median % 1000)) \
  "$runs" "$core" "$([ "$median" -lt 50000 ] && echo within || echo over)"
