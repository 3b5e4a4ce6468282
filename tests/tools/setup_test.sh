#!/usr/bin/env bash
# Checks tools/setup.sh: every package the build looks up (find_package,
# find_program, find_path, find_library in any CMake file of the tree) is in
# its list, so a new dependency cannot be added without it; and a machine that
# cannot install gets one message naming the packages and the command, exit 3.
# Usage: setup_test.sh SOURCE_DIR
set -uo pipefail

source_dir=$1
setup=$source_dir/tools/setup.sh
failed=0
fail() { failed=1; echo "FAIL: $*"; }

# What the list says each package provides to the build: its fourth column.
provided=" $(sed -n '/^read -r -d .. packages/,/^LIST$/p' "$setup" |
    awk 'NF == 4 && $4 != "-" { gsub(",", " ", $4); printf "%s ", $4 }') "

cmake_files=$(find "$source_dir" -path "$source_dir/build*" -prune -o -path "$source_dir/.git" -prune \
    -o \( -name CMakeLists.txt -o -name '*.cmake' \) -print)
[[ -n $cmake_files ]] || fail "no CMake file found under $source_dir"
looked_up=$(
    # shellcheck disable=SC2086
    sed -nE -e 's/.*find_package\(\s*([A-Za-z0-9_.+-]+).*/\1/p' \
        -e 's/.*find_(program|path|library)\(\s*[A-Za-z0-9_]+\s+(NAMES\s+)?([^ )]+).*/\3/p' \
        $cmake_files | sort -u)
[[ -n $looked_up ]] || fail "no find_* call found: the pattern no longer matches the build"
for name in $looked_up; do
    [[ $name == tolvek ]] && continue  # this project's own package, which examples/library uses
    [[ $provided == *" $name "* ]] ||
        fail "the build looks up \"$name\", which no package in tools/setup.sh provides"
done

# No apt-get and no other command on PATH: every package found by its command
# is missing, and none can be installed.
out=$(env -i PATH=/nonexistent /bin/bash "$setup" 2>&1)
code=$?
[[ $code == 3 ]] || fail "setup without apt-get: exit $code, wanted 3"
[[ $out == *"no apt-get"* && $out == *"apt-get install -y --no-install-recommends g++ cmake make"* ]] ||
    fail "setup without apt-get: the message names neither the cause nor the command: $out"
[[ $(grep -c . <<< "$out") -le 3 ]] || fail "setup without apt-get: more than the message: $out"

out=$(bash "$setup" --bogus 2>&1)
code=$?
[[ $code == 2 && $out == *'unknown option "--bogus"'* ]] || fail "unknown option: exit $code, $out"

((failed)) && exit 1
echo "setup: the list covers $(wc -w <<< "$looked_up") looked-up names; the refusals hold"
