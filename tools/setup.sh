#!/usr/bin/env bash
# Installs, from Debian's packages, what building, testing and the demo need
# and this machine lacks. Silent and quick when everything is present.
#
# Usage: tools/setup.sh [--ci] [--list]
#   --ci    also what CI adds: clang and its fuzzer runtime, llvm-symbolizer
#   --list  print the packages of the chosen groups, one a line, and stop
#
# Exit codes: 0 everything present (or now installed), 1 apt-get failed,
# 2 usage mistake, 3 packages missing and this machine cannot install them
# here (not root and no sudo, or no apt-get): the message names the command.
set -uo pipefail

# The one list of the project's dependencies. Each line: the group that needs
# the package, the Debian package, how to tell it is present (cmd:NAME on PATH,
# file:GLOB on disk), and what the build looks up with it (find_package,
# find_program, find_path or find_library names; "-" for none).
read -r -d '' packages <<'LIST'
build   g++                   cmd:g++                                         -
build   cmake                 cmd:cmake                                       -
build   make                  cmd:make                                        -
build   libgeographiclib-dev  file:/usr/include/GeographicLib/Geocentric.hpp  GeographicLib,GeographicLib/Geocentric.hpp
build   help2man              cmd:help2man                                    help2man
build   pybind11-dev          file:/usr/include/pybind11/pybind11.h           pybind11
build   python3-dev           file:/usr/include/python3*/Python.h             Python3
build   python3-numpy         file:/usr/lib/python3/dist-packages/numpy/__init__.py  NumPy
test    libgtest-dev          file:/usr/include/gtest/gtest.h                 GTest
test    libbenchmark-dev      file:/usr/include/benchmark/benchmark.h         benchmark
test    man-db                cmd:man                                         -
test    python3-pytest        file:/usr/lib/python3/dist-packages/pytest/__init__.py  -
test    python3-pandas        file:/usr/lib/python3/dist-packages/pandas/__init__.py  -
test    pkg-config            cmd:pkg-config                                  -
test    chromium              cmd:chromium                                    -
ci      clang                 cmd:clang++                                     -
ci      libclang-rt-14-dev    file:/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a  -
ci      llvm                  cmd:llvm-symbolizer                             -
LIST

groups=" build test "
list_only=0
for arg in "$@"; do
    case $arg in
        --ci) groups+="ci " ;;
        --list) list_only=1 ;;
        *) echo "setup: unknown option \"$arg\"; usage: tools/setup.sh [--ci] [--list]" >&2
           exit 2 ;;
    esac
done

present() {  # present PROBE
    case $1 in
        cmd:*) command -v "${1#cmd:}" > /dev/null ;;
        file:*) compgen -G "${1#file:}" > /dev/null ;;
    esac
}

missing=()
while read -r group package probe _; do
    [[ $groups == *" $group "* ]] || continue
    if ((list_only)); then
        echo "$package"
    elif ! present "$probe"; then
        missing+=("$package")
    fi
done <<< "$packages"
if ((list_only || ${#missing[@]} == 0)); then
    exit 0
fi

command_line="apt-get update && apt-get install -y --no-install-recommends ${missing[*]}"
refuse() {  # refuse REASON
    echo "setup: missing Debian packages: ${missing[*]}; $1. Install them with:" >&2
    echo "    sudo sh -c '$command_line'" >&2
    echo "or, elsewhere than Debian, their equivalents, then run make again." >&2
    exit 3
}

command -v apt-get > /dev/null || refuse "this machine has no apt-get"
run=()
if ((EUID != 0)); then
    command -v sudo > /dev/null || refuse "this needs root, and sudo is not installed"
    run=(sudo)
fi

# apt-get's own output goes to a log, shown only when it fails.
log=$(mktemp "${TMPDIR:-/tmp}/tolvek-setup.XXXXXX") || exit 1
trap 'rm -f "$log"' EXIT
echo "setup: installing missing Debian packages: ${missing[*]}"
if ! { "${run[@]}" apt-get update && "${run[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y --no-install-recommends "${missing[@]}"; } > "$log" 2>&1; then
    cat "$log" >&2
    echo "setup: apt-get failed (its output is above); the missing packages are: ${missing[*]}" >&2
    exit 1
fi
