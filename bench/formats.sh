#!/usr/bin/env bash
# Times tolvek on one simulated flight in tolvek's own layouts and in other
# formats (SBET + NMEA, CSV + CSV, a solution file), in turns, best of a few
# runs each, and prints each format's time beside the native one. The
# outputs of every run are compared with the native run's or, where the
# format carries fewer digits, with a run on its conversion.
#   bench/formats.sh [BUILD_DIR] [HOURS] [INS_HZ] [WORK_DIR]
set -euo pipefail
build=$(realpath "${1:-build}")
hours=${2:-3}
rate=${3:-100}
work=${4:-${TMPDIR:-/tmp}/tolvek-formats-${hours}h-${rate}hz}
rounds=5
cmake --build "$build" -j "$(nproc)" --target tolvek tolvek-sim tolvek-convert >/dev/null
if [ ! -f "$work/ins.sbet" ]; then
    "$build/tools/tolvek-sim" --out "$work" --duration "$(awk -v h="$hours" 'BEGIN { print h * 3600 }')" \
        --ins-rate "$rate" --no-truth --formats >/dev/null
fi
cd "$work"
[ -f nmea.txt ] || "$build/tools/tolvek-convert" gps.nmea -o nmea.txt 2>/dev/null

# name, then tolvek's track options
runs=(
    "native|--ins ins.txt --gps gps.txt"
    "sbet+pos|--ins ins.sbet --gps gps.pos"
    "sbet+nmea|--ins ins.sbet --gps gps.nmea"
    "csv+csv|--ins ins.csv --gps gps.csv"
    "converted-nmea|--ins ins.txt --gps nmea.txt"
)
declare -A best
for ((round = 0; round < rounds; round++)); do
    for run in "${runs[@]}"; do
        name=${run%%|*}
        start=$(date +%s.%N)
        # shellcheck disable=SC2086
        "$build/tolvek" ${run#*|} --tau 10 --output-dir "out-$name" >/dev/null 2>&1
        t=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.3f", b - a }')
        if [ -z "${best[$name]:-}" ] || awk -v t="$t" -v b="${best[$name]}" 'BEGIN { exit !(t < b) }'; then
            best[$name]=$t
        fi
    done
done

same() { cmp -s "out-$1/tolvek.pos" "out-$2/tolvek.pos" && cmp -s "out-$1/tolvek.dif" "out-$2/tolvek.dif"; }
echo "tolvek on a ${hours} h flight, INS at ${rate} Hz ($(wc -l < ins.txt) records), best of $rounds runs:"
for run in "${runs[@]}"; do
    name=${run%%|*}
    ref=native
    [ "$name" = sbet+nmea ] && ref=converted-nmea
    verdict="outputs equal to $ref's"
    same "$name" "$ref" || verdict="OUTPUTS DIFFER from $ref's"
    # NMEA keeps fewer digits than the native files: its own conversion is the reference.
    [ "$name" = converted-nmea ] && verdict="the reference of sbet+nmea"
    awk -v n="$name" -v t="${best[$name]}" -v b="${best[native]}" -v v="$verdict" \
        'BEGIN { printf "  %-15s %7.3f s  %5.2fx native  %s\n", n, t, t / b, v }'
done
