#!/usr/bin/env bash
# Prints what the sanitizer suite costs to build and run: the slowest build steps, the CPU time of
# compiling, linking and testing, and an estimate of CI's wall time on a machine with 2 cores.
#
#   scripts/build-cost.sh            read build/test (after ./scripts/test.sh)
#   scripts/build-cost.sh --fresh    build the suite from nothing in build/cost first (no compiler cache)
#   scripts/build-cost.sh --per-file the same, without unity batches, so each source file shows its own cost
#
# The estimate assumes the steps' CPU time spreads evenly over 2 cores (compiling dominates and
# parallelises well); it is an estimate, not a measurement of CI.
set -euo pipefail
cd "$(dirname "$0")/.."

dir=build/test
mode=${1:-}
if [ "$mode" = "--fresh" ] || [ "$mode" = "--per-file" ]; then
  ./scripts/setup.sh
  dir=build/cost
  unity=ON
  [ "$mode" = "--per-file" ] && unity=OFF
  rm -rf "$dir"
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_UNITY_BUILD=$unity -DBT_SANITIZE=ON \
    -DBT_BENCH=OFF >/dev/null
  # Fewer jobs than cores keeps each step's time close to its CPU time.
  jobs=$(( $(nproc) > 2 ? $(nproc) - 1 : 1 ))
  CCACHE_DISABLE=1 cmake --build "$dir" -j "$jobs" >/dev/null
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1
  ctest --test-dir "$dir" -j "$jobs" --timeout 600 >/dev/null || echo "build-cost: some tests failed" >&2
fi

log=$dir/.ninja_log
[ -f "$log" ] || { echo "build-cost: no $log; run ./scripts/test.sh or use --fresh" >&2; exit 1; }

# .ninja_log: start_ms end_ms mtime output hash; keep the newest entry of each output that the
# build still has (the log keeps steps of earlier configurations).
ninja -C "$dir" -t targets all | sed 's/: .*//' > "$dir/.build_cost_outputs"
awk -F'\t' 'FNR == NR { keep[$1] = 1; next } FNR > 1 && ($4 in keep) { dur[$4] = ($2 - $1) / 1000.0 }
  END { for (o in dur) printf "%.1f\t%s\n", dur[o], o }' "$dir/.build_cost_outputs" "$log" \
  | sort -rn > "$dir/.build_cost_steps"

echo "Slowest build steps (seconds):"
head -15 "$dir/.build_cost_steps" | awk -F'\t' '{ printf "  %7.1f  %s\n", $1, $2 }'

read -r compile link count < <(awk -F'\t' '
  { if ($2 ~ /\.o$/) c += $1; else l += $1; n++ } END { printf "%.0f %.0f %d\n", c, l, n }' \
  "$dir/.build_cost_steps")

tests=0
cost=$dir/Testing/Temporary/CTestCostData.txt
if [ -f "$cost" ]; then
  # name runs cost-per-run; the list ends at a line of dashes (failed tests follow it).
  tests=$(awk '/^---/ { exit } NF >= 3 { t += $3 } END { printf "%.0f", t }' "$cost")
fi

echo
echo "Build steps: $count; compiling ${compile} s, linking ${link} s of CPU; tests ${tests} s"
configure=30  # set-up check and CMake's configure, measured on a fresh clone
estimate=$(( (compile + link + tests) / 2 + configure ))
printf 'CI estimate on 2 cores: about %d min %02d s (limit 90 min; aim under 15 min)\n' \
  $((estimate / 60)) $((estimate % 60))
