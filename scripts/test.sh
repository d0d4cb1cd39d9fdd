#!/usr/bin/env bash
# Sets up a fresh machine, builds everything with AddressSanitizer and UndefinedBehaviorSanitizer,
# runs the whole test suite, then runs every fuzz target for a few seconds on its corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
jobs=$(nproc)
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_UNITY_BUILD=ON -DBT_SANITIZE=ON -DBT_BENCH=OFF >/dev/null
cmake --build build/test -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1
ctest --test-dir build/test -j "$jobs" --output-on-failure --timeout 600
# Each fuzz target replays its corpus (seeds and every input that once crashed it) and fuzzes a little.
BT_JOBS="$jobs" ./scripts/fuzz.sh 3
