#!/usr/bin/env bash
# Builds the fuzz targets, then fuzzes each target for SECONDS (default 60),
# starting from its seed corpus; with 0 it only runs each seed once. Exits non-zero on
# any crash, hang or sanitizer report; the input that caused it is left in
# $FUZZ_BUILD/artifacts (default build-fuzz/artifacts).
# Needs clang with libFuzzer (Debian: apt-get install clang libclang-rt-14-dev);
# FUZZ_CXX names another clang++, FUZZ_BUILD another build directory.
set -euo pipefail

seconds=${1:-60}
fuzz=$(cd "$(dirname "$0")" && pwd)
build=${FUZZ_BUILD:-$fuzz/../build-fuzz}
targets=(fuzz_reader fuzz_writer fuzz_run fuzz_formats fuzz_public)
declare -A max_len=([fuzz_reader]=4096 [fuzz_writer]=16 [fuzz_run]=8192 [fuzz_formats]=8192 [fuzz_public]=8192)

cmake -S "$fuzz" -B "$build" -DCMAKE_CXX_COMPILER="${FUZZ_CXX:-clang++}" >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"
build=$(cd "$build" && pwd)

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
for t in "${targets[@]}"; do
    if [ "$seconds" -eq 0 ]; then
        echo "== $t: seed inputs"
        "$build/$t" "$fuzz"/corpus/"$t"/*
        continue
    fi
    # New inputs go to a working corpus in the build tree; the seeds stay as they are.
    mkdir -p "$build/corpus/$t" "$build/artifacts"
    echo "== $t: fuzzing for ${seconds}s"
    "$build/$t" "$build/corpus/$t" "$fuzz/corpus/$t" \
        -max_total_time="$seconds" -max_len="${max_len[$t]}" -timeout=10 \
        -artifact_prefix="$build/artifacts/$t-" -print_final_stats=1
done
