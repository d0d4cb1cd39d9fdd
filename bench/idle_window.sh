#!/usr/bin/env bash
# CPU of the real game idling on its main menu in a window (SDL's dummy video driver: no display
# needed; its renderer is the software one), with the menu's animations running: the share of one
# core over a number of wall-clock seconds, start-up excluded (a short run is measured too and taken
# off). Two cases: a first start (the privacy dialog over the animated menu) and a second start
# (the menu alone, its logo and start button animating).
#
# Usage: bench/idle_window.sh [SECONDS]        (default 10)
#   GAME  the brainteaser binary to measure (default: built here in build/run)
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-10}
work=$(mktemp -d /tmp/bt-idle-XXXXXX)
trap 'rm -rf "$work"' EXIT
# shellcheck source=bench/game_binary.sh
source "$repo/bench/game_binary.sh"

# CPU seconds (user + system) of the game in a window for $2 seconds on a copy of data folder $1.
cpu_seconds() {
  local data="$work/run"
  rm -rf "$data" && cp -r "$1" "$data"
  DISPLAY=${DISPLAY:-:bench} SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    /usr/bin/time -f "%U %S" -o "$work/time" timeout -s INT "$2" "$GAME" --data-dir "$data" >/dev/null 2>&1 || true
  tail -1 "$work/time" | awk '{ print $1 + $2 }'
}

mkdir -p "$work/first" "$work/second"
# The second start's folder: the privacy answer given once, headless, through the dialog.
printf 'frames 2\nwait 1\ntap PanelPrivacy/Body/SelectRow\ntap PanelPrivacy/Body/Buttons/BtnAgree\nwait 1\n' >"$work/agree.txt"
"$GAME" --headless --data-dir "$work/second" --script "$work/agree.txt" >/dev/null 2>&1

for case in first second; do
  short=$(cpu_seconds "$work/$case" 3)
  long=$(cpu_seconds "$work/$case" $((seconds + 3)))
  awk -v s="$short" -v l="$long" -v n="$seconds" -v c="$case" \
    'BEGIN { printf "%s start, idle main menu in a window: %.1f %% of a core\n", c, (l - s) / n * 100 }'
done
