#!/usr/bin/env bash
# Builds and runs every test: a Release build and its tests, every benchmark once at its
# smallest size (each checks its project against its baseline), then a build with
# AddressSanitizer and UndefinedBehaviorSanitizer and its tests, then each fuzz target for 30
# seconds. Fails on any failed test, benchmark check or sanitizer report. CMAKE_BUILD_PARALLEL_LEVEL
# sets the jobs of the builds and tests (default: every processor).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
scripts/deps.sh
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

echo "== Release build and tests"
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DQUILLET_BENCH=ON >/dev/null
cmake --build build/release -j"$jobs"
summaries=$(mktemp)
trap 'rm -f "$summaries"' EXIT
ctest --test-dir build/release --output-on-failure -j"$jobs" | tee -a "$summaries"

echo "== Benchmarks at their smallest size, once (each checks its project against its baseline)"
for bench in build/release/bench/*_bench; do
    echo "-- $(basename "$bench")"
    "$bench" --smoke > "$bench.smoke.log" 2>&1 || { tail -50 "$bench.smoke.log"; exit 1; }
done

echo "== AddressSanitizer and UndefinedBehaviorSanitizer build and tests"
cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLET_SANITIZE=ON >/dev/null
cmake --build build/sanitize -j"$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:suppressions=$root/tests/ubsan.supp
ctest --test-dir build/sanitize --output-on-failure -j"$jobs" | tee -a "$summaries"

if compgen -G "fuzz/*_fuzz.cpp" >/dev/null; then
    echo "== Fuzz targets (30 seconds each)"
    CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLET_SANITIZE=ON \
        -DQUILLET_TESTS=OFF -DQUILLET_FUZZ=ON >/dev/null
    cmake --build build/fuzz -j"$jobs"
    for target in build/fuzz/fuzz/*_fuzz; do
        name=$(basename "$target")
        corpus=build/fuzz/corpus/$name
        mkdir -p "$corpus"
        seeds=()
        [ -d "fuzz/seeds/$name" ] && seeds=("fuzz/seeds/$name")
        echo "-- $name"
        "$target" -max_total_time=30 -timeout=10 -rss_limit_mb=4096 -print_final_stats=0 "$corpus" "${seeds[@]}" \
            > "build/fuzz/$name.log" 2>&1 || { tail -50 "build/fuzz/$name.log"; exit 1; }
    done
fi
# ctest's summaries of both builds, added up: "N% tests passed, F tests failed out of T".
awk '/tests passed, [0-9]+ tests? failed out of/ { failed += $4; total += $NF }
     END { printf "tests: %d passed, %d failed\n", total - failed, failed }' "$summaries"
