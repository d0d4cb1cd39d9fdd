#!/usr/bin/env bash
# CPU of the real game idling on its main menu in a window (SDL's dummy video driver: no display
# needed; its renderer is the software one), with the menu's animations running: the share of one
# core over a number of wall-clock seconds. Start-up is left out: the game runs a few seconds first,
# then the CPU time of all its threads (the kernel's per-thread run time, in nanoseconds) is read at
# the start and at the end of the measured span. Two cases: a first start (the privacy dialog over the
# animated menu) and a second start (the menu alone, its logo and start button animating). Each case
# runs ROUNDS times and prints every round and the median.
#
# Usage: bench/idle_window.sh [SECONDS] [ROUNDS]      (defaults 20 and 3)
#   GAME  the brainteaser binary to measure (default: built here in build/run)
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-20}
rounds=${2:-3}
settle=4
work=$(mktemp -d /tmp/bt-idle-XXXXXX)
trap 'rm -rf "$work"' EXIT
# shellcheck source=bench/game_binary.sh
source "$repo/bench/game_binary.sh"

# Run time in nanoseconds of every thread of process $1 so far.
run_time() {
  cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f\n", s }'
}

# Share of a core (percent) the game takes over $seconds idle seconds in a window on a copy of data
# folder $1.
idle_share() {
  local data="$work/run"
  rm -rf "$data" && cp -r "$1" "$data"
  # timeout ends it as the back key's quit would (a background job of a script ignores SIGINT).
  DISPLAY=${DISPLAY:-:bench} SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    timeout -s INT $((settle + seconds + 2)) "$GAME" --data-dir "$data" >/dev/null 2>&1 &
  local job=$! pid=""
  while [ -z "$pid" ]; do
    sleep 0.1
    pid=$(pgrep -P "$job" || true)
  done
  sleep "$settle"
  local before after
  before=$(run_time "$pid")
  sleep "$seconds"
  after=$(run_time "$pid")
  wait "$job" 2>/dev/null || true
  awk -v a="$before" -v b="$after" -v n="$seconds" 'BEGIN { printf "%.2f\n", (b - a) / (n * 1e7) }'
}

mkdir -p "$work/first" "$work/second"
# The second start's folder: the privacy answer given once, headless, through the dialog.
printf 'frames 2\nwait 1\ntap PanelPrivacy/Body/SelectRow\ntap PanelPrivacy/Body/Buttons/BtnAgree\nwait 1\n' >"$work/agree.txt"
"$GAME" --headless --data-dir "$work/second" --script "$work/agree.txt" >/dev/null 2>&1

for case in first second; do
  shares=()
  for ((r = 0; r < rounds; ++r)); do shares+=("$(idle_share "$work/$case")"); done
  printf '%s\n' "${shares[@]}" | sort -g | awk -v c="$case" -v all="${shares[*]}" \
    '{ v[NR] = $1 } END { printf "%s start, idle main menu in a window: %.1f %% of a core (median; rounds: %s)\n", c, v[int((NR + 1) / 2)], all }'
done
