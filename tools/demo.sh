#!/usr/bin/env bash
# Simulates a survey flight, drapes the hour in its middle with tolvek with and
# without a margin, scores both against the truth and plots the differences.
# Usage: tools/demo.sh BUILD_DIR   (tolvek and the tools already built there)
set -euo pipefail

if [[ $# -ne 1 ]]; then
    echo "usage: $0 BUILD_DIR" >&2
    exit 2
fi
build=$(cd "$1" && pwd)
tools="$build/tools"
demo="$build/demo"
shown="${1%/}/demo"  # the folder as the caller named it, for the messages
for program in "$build/tolvek" "$tools/tolvek-sim" "$tools/tolvek-accuracy" "$tools/tolvek-plot"; do
    [[ -x $program ]] || { echo "demo: $program is missing; build first" >&2; exit 2; }
done

# The window is the hour 10:00 to 11:00; the recording starts 3 minutes before
# it and ends 3 minutes after, so the INS error is already growing at both
# window edges and a margin has data to reach into.
tau=10
margin=30
window=(10 11)

rm -rf "$demo"
mkdir -p "$demo"

echo "== simulated flight (in $shown)"
# The simulator's own window line is left out: the demo drapes the hour in the middle.
"$tools/tolvek-sim" --out "$shown" --start-hour 9.95 --duration 3960 --tau "$tau" |
    grep -v '^ *window' | sed 's/^/  /'
echo "tau = $tau s: a free INS error swings by hundreds of metres (84-min Schuler period);" \
    "a short tau follows it, and 0.5 m GPS noise needs little smoothing"

# One tolvek run into its own folder; its console goes to console.txt there.
drape() {
    local out=$1
    shift
    mkdir -p "$demo/$out"
    (cd "$demo" && "$build/tolvek" --ins ins.txt --gps gps.txt --window "${window[@]}" \
        --output-dir "$out" "$@" > "$out/console.txt")
}
drape plain --tau "$tau"
drape margin --tau "$tau" --margin "$margin"
drape raw --tau 0  # the raw, gap-filled differences, for the plot
echo
echo "== tolvek --window ${window[*]} --tau $tau, once without and once with --margin $margin" \
    "(2 to 3 tau); outputs in $shown/plain and $shown/margin"

# Scores one run against the truth; its exit code is the verdict's.
score() {
    (cd "$demo" && "$tools/tolvek-accuracy" --pos "$1/tolvek.pos" --reference truth.txt \
        --ins ins.txt --gps gps.txt --window "${window[@]}" --tau "$tau")
}

status=0
echo
echo "== accuracy without a margin"
score plain || status=$?
echo
echo "== accuracy with --margin $margin (the draped rows)"
margin_table=$(score margin) || status=$?
grep -E '^(track|draped|  |OK|WARNING)' <<< "$margin_table"

# The same flight with its GPS antenna 2 m ahead of, 0.5 m right of and 1.5 m
# above the INS point: draped once as if the antenna sat on the INS point and
# once with --lever-arm; the quality file marks the records in the outages.
arm=2,0.5,-1.5
echo
echo "== antenna offset $arm m (forward, right, down): tolvek without and with --lever-arm $arm"
"$tools/tolvek-sim" --out "$shown/antenna" --start-hour 9.95 --duration 3960 --tau "$tau" \
    --lever-arm "$arm" > /dev/null
for run in "without" "with --lever-arm $arm --quality quality.csv"; do
    set -- $run
    shift
    (cd "$demo/antenna" && "$build/tolvek" --ins ins.txt --gps gps.txt --window "${window[@]}" \
        --tau "$tau" --margin "$margin" "$@" > /dev/null &&
        "$tools/tolvek-accuracy" --pos tolvek.pos --reference truth.txt --ins ins.txt \
            --gps gps.txt --window "${window[@]}" --tau "$tau" |
        awk -v run="${run%% *}" '$1 == "draped" { printf "  %-8s horizontal RMS %s m, up RMS %s m\n", run, $6, $5 }')
done
awk -F, 'NR > 1 && $2 > 0 { n++ } END { printf "  %d draped records lie in GPS gaps (gap_s > 0 in %s)\n", n, FILENAME }' \
    "$demo/antenna/quality.csv" | sed "s|$demo|$shown|"

"$tools/tolvek-plot" "$demo/margin/tolvek.dif" "$demo/raw/tolvek.dif" --gps "$demo/dialogue.txt" \
    --label1 "smoothed (tau = $tau s, margin $margin s)" --label2 "raw (tau = 0)" --removed --clock \
    --title "INS minus GPS differences of the demo flight" -o "$demo/differences.svg" \
    --plan "$demo/plan.svg" --pos "$demo/margin/tolvek.pos"
echo
echo "plots: $shown/differences.svg (differences, and what the smoothing removed), $shown/plan.svg (the draped track and GPS)"

# The page of the run with the margin, scored against the truth; tolvek names
# it on standard error, which goes to stderr.txt beside its console.
mkdir -p "$demo/report"
drape report --tau "$tau" --margin "$margin" --report report.html --reference truth.txt \
    2> "$demo/report/stderr.txt"
echo "report: $shown/report.html (the run with --margin $margin on one page, with its accuracy)"
exit "$status"
