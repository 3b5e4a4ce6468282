#!/usr/bin/env bash
# Installs the build into a fresh prefix and uses the library from there as
# its users do: every public header compiles on its own; examples/library is
# built with CMake against the prefix, once with the shared library (what
# tolvek::tolvek is by default) and once with the static one, and its
# tolvek.pos and tolvek.dif must equal, byte for byte, those of the installed
# tolvek on the same text files; a program built with pkg-config's flags links
# the shared and the static library.
# Usage: library_test.sh CMAKE BUILD_DIR SOURCE_DIR VERSION LIBDIR CXX [LINK_OPTIONS]
# LINK_OPTIONS: what programs linking this build's library must give as well
# (the sanitizers' runtime of a sanitized build).
set -uo pipefail

cmake=$1 build=$2 source=$3 version=$4 libdir=$5 cxx=$6 link_options=${7:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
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
needed() { readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | tr '\n' ' '; }
# The same run of the example and of tolvek leaves the same two files.
same_outputs() {  # same_outputs WHAT DIR
    for file in tolvek.pos tolvek.dif; do
        cmp -s "$work/cli/$file" "$2/$file" && pass || fail "$1: $file differs from tolvek's"
    done
}

if ! "$cmake" --install "$build" --prefix "$prefix" > "$work/install.log" 2>&1; then
    cat "$work/install.log"
    echo "0 passed, 1 failed"
    exit 1
fi
lib=$prefix/$libdir
major=${version%%.*}

for file in "$lib/libtolvek.a" "$lib/libtolvek.so.$version" "$lib/pkgconfig/tolvek.pc" \
    "$lib/cmake/tolvek/tolvekConfig.cmake" "$lib/cmake/tolvek/tolvekConfigVersion.cmake"; do
    [[ -f $file ]] && pass || fail "$file not installed"
done
expect "soname" "$(readelf -d "$lib/libtolvek.so" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')" \
    "libtolvek.so.$major"
# Moved or installed with --prefix, the package must not point back at the tree it came from.
stale=$(grep -rlF "$source" "$lib/cmake/tolvek" "$lib/pkgconfig")
expect "installed package files naming the source or build tree" "$stale" ""

for header in "$source"/include/tolvek/*.hpp; do
    name=tolvek/${header##*/}
    cmp -s "$header" "$prefix/include/$name" && pass || fail "$name not installed as it is"
    check "$name compiles on its own" "$cxx" -std=c++20 -Wall -Wextra -Wpedantic -Werror \
        -fsyntax-only -I "$prefix/include" -x c++ - <<< "#include <$name>"
done
# The version header is made by the build from the project's version.
name=tolvek/version.hpp
check "$name compiles on its own" "$cxx" -std=c++20 -Wall -Wextra -Wpedantic -Werror \
    -fsyntax-only -I "$prefix/include" -x c++ - <<< "#include <$name>"
expect "$name: TOLVEK_VERSION" \
    "$(sed -n 's/^#define TOLVEK_VERSION "\(.*\)"$/\1/p' "$prefix/include/$name")" "$version"

# The example with the shared library, then with the static one, each in its own folder.
for linkage in shared static; do
    example=$work/example-$linkage
    options=(-DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_CXX_COMPILER="$cxx"
             -DCMAKE_CXX_FLAGS="-Wall -Wextra -Wpedantic -Werror -ffp-contract=off"
             -DCMAKE_EXE_LINKER_FLAGS="$link_options")
    [[ $linkage == static ]] && options+=(-Dtolvek_USE_STATIC_LIBS=ON)
    check "example ($linkage): configure" \
        "$cmake" -S "$source/examples/library" -B "$example" "${options[@]}"
    expect "example ($linkage): the package found" \
        "$(sed -n 's/^tolvek_DIR:PATH=//p' "$example/CMakeCache.txt")" "$lib/cmake/tolvek"
    check "example ($linkage): build" "$cmake" --build "$example"
    program=$example/drape_example
    [[ -x $program ]] || continue
    if [[ $linkage == shared ]]; then
        [[ $(needed "$program") == *"libtolvek.so.$major "* ]] && pass ||
            fail "example (shared) does not load libtolvek.so.$major: $(needed "$program")"
    else
        [[ $(needed "$program") != *libtolvek* ]] && pass ||
            fail "example (static) loads libtolvek: $(needed "$program")"
    fi
    (cd "$work" && "$program" "$work/out-$linkage" > "$work/report" 2> "$work/err")
    expect "example ($linkage): exit" "$?" 0
    expect "example ($linkage): stderr" "$(cat "$work/err")" ""
    [[ $(cat "$work/report") == "draped "*" INS records from 36036.0 to 36252.0 s"* ]] && pass ||
        fail "example ($linkage): report $(cat "$work/report")"
done

# tolvek on the text the example wrote, with the example's options.
out=$work/out-shared
(cd "$work" && "$prefix/bin/tolvek" --ins "$out/ins.txt" --gps "$out/gps.txt" --tau 30 \
    --window 10.01 10.07 --margin 30 --output-dir "$work/cli" > /dev/null 2> "$work/err")
expect "tolvek on the example's tracks: exit" "$?" 0
expect "tolvek on the example's tracks: stderr" "$(cat "$work/err")" ""
same_outputs "example (shared)" "$work/out-shared"
same_outputs "example (static)" "$work/out-static"
for file in gps.txt ins.txt; do
    cmp -s "$work/out-shared/$file" "$work/out-static/$file" && pass ||
        fail "the examples wrote different $file"
done

# pkg-config: its flags compile a program that calls the library; --static
# adds what libtolvek.a needs, linked here in place of libtolvek.so.
if command -v pkg-config > /dev/null; then
    export PKG_CONFIG_PATH=$lib/pkgconfig
    expect "pkg-config --modversion" "$(pkg-config --modversion tolvek)" "$version"
    cat > "$work/one.cpp" <<'EOF'
#include <cstring>
#include <tolvek/tolvek.hpp>
int main() {
    if (std::strcmp(tolvek::version(), TOLVEK_VERSION) != 0) return 1;
    try {
        tolvek::read_gps("no such file.txt");
    } catch (const tolvek::Error& error) {
        return error.kind() == tolvek::ErrorKind::missing_file ? 0 : 1;
    }
    return 1;
}
EOF
    read -ra cflags <<< "$(pkg-config --cflags tolvek)"
    read -ra libs <<< "$(pkg-config --libs tolvek)"
    read -ra static_libs <<< "$(pkg-config --static --libs tolvek)"
    read -ra extra <<< "$link_options"
    static_libs=("${static_libs[@]/#-ltolvek/-l:libtolvek.a}")
    for linkage in shared static; do
        if [[ $linkage == shared ]]; then link=("${libs[@]}"); else link=("${static_libs[@]}"); fi
        check "pkg-config ($linkage): build" "$cxx" -std=c++20 "${cflags[@]}" "$work/one.cpp" \
            -o "$work/one-$linkage" "${link[@]}" "${extra[@]}"
        (cd "$work" && LD_LIBRARY_PATH=$lib "$work/one-$linkage" > /dev/null 2>&1)
        expect "pkg-config ($linkage): the library's version, a missing file its error" "$?" 0
    done
else
    echo "pkg-config not installed: its file not checked"
fi

echo "$passed passed, $failed failed"
[[ $failed -eq 0 ]]
