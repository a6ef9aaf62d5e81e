#!/usr/bin/env bash
# Times `picta render` of the report-like bar chart to a 1000 by 750 PNG: the
# whole process (start, read, draw, encode), on one core, over several runs.
# Usage: bench/render_report.sh [BUILD_DIR] [RUNS]; prints each run and the
# median in milliseconds against the 50 ms the chart is meant to take.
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
pin=()
command -v taskset >/dev/null && pin=(taskset -c 0)
"${pin[@]}" "$tool" render "$work/report.pic" -o "$work/report.png" # warm the font caches
times=()
for ((i = 0; i < runs; i++)); do
  start=$(date +%s%N)
  "${pin[@]}" "$tool" render "$work/report.pic" -o "$work/report.png"
  end=$(date +%s%N)
  times+=($(( (end - start) / 1000 )))
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
median=${sorted[$(( runs / 2 ))]}
printf 'run %s us\n' "${times[@]}"
printf 'median %d.%03d ms (%s the 50 ms aimed at)\n' $((median / 1000)) $((median % 1000)) \
  "$([ "$median" -lt 50000 ] && echo within || echo over)"
