#!/usr/bin/env bash
# Peak resident memory of the real game playing every level of the order in one headless process,
# with a screenshot after each win (taken twice: a steady screen gets its exact-size pictures the
# second time), against the same play without drawing. The play is written from the order
# (assets/Data/cn-sort.json) and each level's solution (assets/Level/Solutions/Game<name>.txt), so
# it stays right when levels are added. The bound for a whole session is 60 MB.
#
# Usage: bench/every_level_memory.sh [RUNS]        (default 3; the median is printed)
#   GAME  the brainteaser binary to measure (default: built here in build/run)
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-3}
work=$(mktemp -d /tmp/bt-levels-XXXXXX)
trap 'rm -rf "$work"' EXIT
# shellcheck source=bench/game_binary.sh
source "$repo/bench/game_binary.sh"

# The level names of the order, one a line: the strings of the "norSort" array.
names=$(tr -d '\r' <"$repo/assets/Data/cn-sort.json" |
  awk '/"norSort"/ { on = 1; next } on && /\]/ { exit } on' | sed -n 's/^[[:space:]]*"\([^"]*\)".*/\1/p')
{
  echo "# Every level of the order won by its solution, a screenshot of each win panel."
  echo "ad none"
  level=0
  for name in $names; do
    level=$((level + 1))
    solution="$repo/assets/Level/Solutions/Game$name.txt"
    [ -f "$solution" ] || { echo "no solution for level $level (Game$name): $solution" >&2; exit 1; }
    echo "level $level"
    cat "$solution"
    printf '\nscreenshot win.png\nexpect active PanelWin\nscreenshot win.png\n'
  done
} >"$work/shots.txt"
grep -v '^screenshot ' "$work/shots.txt" >"$work/plain.txt"

# Peak resident KB of one run of script $1 (screenshots, if any, into $work/shots).
peak_kb() {
  rm -rf "$work/data" "$work/shots" && mkdir -p "$work/shots"
  /usr/bin/time -f "%M" -o "$work/time" "$GAME" --headless --data-dir "$work/data" --script "$1" \
    --screenshots "$work/shots" >"$work/log" 2>&1 || { tail -5 "$work/log" >&2; exit 1; }
  tail -1 "$work/time"
}

median_mb() {
  local values=()
  for _ in $(seq "$runs"); do values+=("$(peak_kb "$1")"); done
  printf '%s\n' "${values[@]}" | sort -n | awk '{ v[NR] = $1 } END { printf "%.1f", v[int((NR + 1) / 2)] / 1024 }'
}

echo "levels: $level, load: $(uptime | sed 's/.*load average: //')"
echo "every level with screenshots: peak $(median_mb "$work/shots.txt") MB (bound 60 MB)"
echo "every level without drawing:  peak $(median_mb "$work/plain.txt") MB"
