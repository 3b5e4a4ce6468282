#!/usr/bin/env bash
# Builds tolvek, simulates a large flight (default 12 h of INS at 200 Hz) and
# measures a run of tolvek on it beside the I/O floor of the same machine:
# through the dialogue up to 12 h, on the command line (the whole flight,
# tau 60 s) beyond, up to 72 h.
#   bench/end_to_end.sh [BUILD_DIR] [HOURS] [INS_HZ] [WORK_DIR]
set -euo pipefail
build=${1:-build}
hours=${2:-12}
rate=${3:-200}
work=${4:-${TMPDIR:-/tmp}/tolvek-bench-${hours}h-${rate}hz}
cmake -S "$(dirname "$0")/.." -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)" --target tolvek tolvek-sim end_to_end >/dev/null
duration=$(awk -v h="$hours" 'BEGIN { s = h * 3600; if (s == 43200) s = 43199; if (s >= 259200) s = 259199; print s }')
if [ ! -f "$work/ins.txt" ]; then
    "$build/tools/tolvek-sim" --out "$work" --duration "$duration" --ins-rate "$rate" --no-truth >/dev/null
fi
options=()
if [ "$duration" -gt 43199 ]; then options=(--ins ins.txt --gps gps.txt --tau 60); fi
"$build/bench/end_to_end" "$(realpath "$build/tolvek")" "$work" "${options[@]}"
