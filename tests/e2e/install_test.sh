#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks the five programs found
# there as a user meets them: --help and -h (usage on standard output, exit 0),
# --version (one line, the project's version), usage mistakes (one line naming
# the mistake and pointing to --help, exit 2, nothing else), the man pages
# when the build made them, and tolvek finding tolvek-convert beside it.
# Usage: install_test.sh CMAKE BUILD_DIR VERSION MAN_PAGES(ON|OFF)
set -uo pipefail

cmake=$1 build=$2 version=$3 man_pages=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
bin=$prefix/bin
passed=0 failed=0

pass() { passed=$((passed + 1)); }
fail() { failed=$((failed + 1)); echo "FAIL: $*"; }
expect() {  # expect WHAT ACTUAL WANTED
    if [[ $2 == "$3" ]]; then pass; else fail "$1: got [$2], wanted [$3]"; fi
}

# Runs a program in an empty directory; sets code, out and err.
run() {
    local dir=$work/run
    rm -rf "$dir" && mkdir -p "$dir"
    (cd "$dir" && "$@" < /dev/null > "$work/out" 2> "$work/err")
    code=$?
    out=$(cat "$work/out") err=$(cat "$work/err")
    left=$(ls -A "$dir")
}

if ! "$cmake" --install "$build" --prefix "$prefix" > "$work/install.log" 2>&1; then
    cat "$work/install.log"
    echo "0 passed, 1 failed"
    exit 1
fi

programs=(tolvek tolvek-sim tolvek-accuracy tolvek-plot tolvek-convert)
for program in "${programs[@]}"; do
    run "$bin/$program" --help
    expect "$program --help exit" "$code" 0
    expect "$program --help stderr" "$err" ""
    [[ $out == "usage: $program "* ]] && pass || fail "$program --help: no usage line first"
    help=$out
    run "$bin/$program" -h
    expect "$program -h" "$out" "$help"
    run "$bin/$program" --version
    expect "$program --version exit" "$code" 0
    expect "$program --version" "$out" "$program $version"
    expect "$program --version stderr" "$err" ""

    page=$prefix/share/man/man1/$program.1
    if [[ $man_pages == ON ]]; then
        # Blanks squeezed: a justified line may space "usage:" from the name.
        if command -v man > /dev/null; then
            shown=$(MANWIDTH=80 man -l "$page" 2> /dev/null | tr -s ' ')
        else  # the page's own text, where no man reader is installed
            shown=$(sed 's/\\-/-/g' "$page" 2> /dev/null | tr -s ' ')
        fi
        [[ $shown == *"usage: $program"* ]] && pass || fail "man -l $page shows no usage"
        for section in SYNOPSIS "EXIT STATUS" EXAMPLES "SEE ALSO"; do
            [[ $shown == *"$section"* ]] && pass || fail "man -l $page: no $section"
        done
    else
        [[ ! -e $page ]] && pass || fail "$page installed without help2man"
    fi
done

# program|arguments (blank-separated)|the mistake named
mistakes=(
    "tolvek|--fast|unknown option --fast"
    "tolvek|--ins ins.txt --tau 5|--ins without --gps: the GPS file is needed as well"
    "tolvek-sim||--out DIR is required"
    "tolvek-sim|--out d --bogus|unknown option --bogus"
    "tolvek-sim|--out d extra|unexpected argument extra"
    "tolvek-sim|--out d --ins-rate 401|--ins-rate must be 1 to 400 Hz"
    "tolvek-accuracy|--dir|missing value for --dir"
    "tolvek-accuracy|--dir . extra|unexpected argument extra"
    "tolvek-accuracy|--x y|unknown option --x"
    "tolvek-plot|a.dif|missing -o"
    "tolvek-plot|-o x.svg|missing the .dif file to plot"
    "tolvek-plot|a.dif b.dif c.dif -o x.svg|unexpected argument c.dif"
    "tolvek-plot|a.dif --x y -o x.svg|unknown option --x"
    "tolvek-plot|a.dif -o|missing value for -o"
    "tolvek-convert||no input file given"
    "tolvek-convert|--bogus in.txt|unknown option --bogus"
    "tolvek-convert|a.txt b.txt|more than one input file: b.txt"
)
# --help and --version stand alone in every program.
for program in "${programs[@]}"; do
    mistakes+=("$program|--version extra|--version takes no other argument")
done
for mistake in "${mistakes[@]}"; do
    IFS='|' read -r program args said <<< "$mistake"
    read -ra words <<< "$args"
    run "$bin/$program" "${words[@]}"
    expect "$program $args: exit" "$code" 2
    expect "$program $args: stdout" "$out" ""
    expect "$program $args: stderr" "$err" "$program: $said; see $program --help"
    expect "$program $args: files left" "$left" ""
done

# Installed, tolvek converts a foreign format with the tolvek-convert beside it.
flight=$work/flight
if "$bin/tolvek-sim" --out "$flight" --duration 120 --outages 0 --formats > /dev/null; then
    run "$bin/tolvek" --ins "$flight/ins.txt" --gps "$flight/gps.csv" --tau 10
    expect "tolvek with a CSV GPS track: exit" "$code" 0
    [[ $left == *tolvek.pos* ]] && pass || fail "tolvek with a CSV GPS track: no tolvek.pos"
else
    fail "tolvek-sim --formats"
fi

echo "$passed passed, $failed failed"
[[ $failed -eq 0 ]]
