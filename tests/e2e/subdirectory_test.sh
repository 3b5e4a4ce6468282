#!/usr/bin/env bash
# Adds tolvek to another CMake project with add_subdirectory(), as a project
# that vendors its source does, and builds examples/library there against
# tolvek::tolvek: it must link the shared library (what tolvek::tolvek is after
# find_package(tolvek) too), run, and leave the tolvek.pos and tolvek.dif that
# tolvek leaves on the same text files.
# Usage: subdirectory_test.sh CMAKE SOURCE_DIR VERSION CXX TOLVEK
set -uo pipefail

cmake=$1 source=$2 version=$3 cxx=$4 tolvek=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0 failed=0

pass() { passed=$((passed + 1)); }
fail() { failed=$((failed + 1)); echo "FAIL: $*"; }
expect() {  # expect WHAT ACTUAL WANTED
    if [[ $2 == "$3" ]]; then pass; else fail "$1: got [$2], wanted [$3]"; fi
}
check() {  # check WHAT COMMAND...: the command succeeds; its output is shown when not
    local what=$1
    shift
    if "$@" > "$work/log" 2>&1; then pass; else fail "$what"; cat "$work/log"; fi
}

mkdir -p "$work/app"
cat > "$work/app/CMakeLists.txt" <<EOF
cmake_minimum_required(VERSION 3.20)
project(tolvek_user LANGUAGES CXX)
add_subdirectory("$source" tolvek)
add_executable(drape_example "$source/examples/library/drape_example.cpp")
target_link_libraries(drape_example PRIVATE tolvek::tolvek)
EOF

# Only the library and the example are built, unoptimised to keep the test short.
build=$work/build
check "configure" "$cmake" -S "$work/app" -B "$build" -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_COMPILER="$cxx" -DBUILD_TESTING=OFF -DTOLVEK_TOOLS=OFF -DTOLVEK_BENCH=OFF \
    -DTOLVEK_PYTHON=OFF
check "build" "$cmake" --build "$build" --target drape_example -j 2
program=$build/drape_example
if [[ -x $program ]]; then
    needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(libtolvek[^]]*\)\].*/\1/p')
    expect "the example loads" "$needed" "libtolvek.so.${version%%.*}"
    (cd "$work" && "$program" "$work/out" > "$work/report" 2> "$work/err")
    expect "example: exit" "$?" 0
    expect "example: stderr" "$(cat "$work/err")" ""
    [[ $(cat "$work/report") == "draped "*" INS records from 36036.0 to 36252.0 s"* ]] && pass ||
        fail "example: report $(cat "$work/report")"
    # tolvek on the text the example wrote, with the example's options.
    (cd "$work" && "$tolvek" --ins "$work/out/ins.txt" --gps "$work/out/gps.txt" --tau 30 \
        --window 10.01 10.07 --margin 30 --output-dir "$work/cli" > /dev/null 2>&1)
    expect "tolvek on the example's tracks: exit" "$?" 0
    for file in tolvek.pos tolvek.dif; do
        cmp -s "$work/cli/$file" "$work/out/$file" && pass || fail "$file differs from tolvek's"
    done
fi

echo "$passed passed, $failed failed"
[[ $failed -eq 0 ]]
