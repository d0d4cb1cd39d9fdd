#!/usr/bin/env bash
# The game's headless start to the main menu beside the floor of its stack (floor.cpp: SDL2 dummy
# video and software renderer, SDL_ttf with the CJK font, SQLite in WAL, one frame), and beside
# Godot 3's headless start when godot3-server is installed. Whole processes, run in interleaved
# rounds, on a fresh data folder and on a second start; prints the medians and the ratios, and how
# many shared libraries each start opens.
#
# Usage: bench/side_by_side.sh [ROUNDS]        (default 15)
#   ANCHORS  folder holding floor.cpp and godot-menu/ (default: ../shared/anchors beside the checkout)
#   GAME     the brainteaser binary to measure (default: built here in build/run)
#   BASELINE another brainteaser binary (an older build) measured in the same rounds, for before/after
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-15}
anchors=${ANCHORS:-$repo/../shared/anchors}
if [ ! -f "$anchors/floor.cpp" ]; then
  echo "side-by-side: no floor.cpp in $anchors (set ANCHORS)" >&2
  exit 1
fi
work=$(mktemp -d /tmp/bt-side-XXXXXX)
trap 'rm -rf "$work"' EXIT

# shellcheck disable=SC2046
g++ -O2 -std=c++20 "$anchors/floor.cpp" $(sdl2-config --cflags --libs) -lSDL2_ttf -lsqlite3 -o "$work/floor"
# shellcheck source=bench/game_binary.sh
source "$repo/bench/game_binary.sh"
script=$repo/bench/main_menu.txt
load=$(cut -d " " -f 1-3 /proc/loadavg)
godot=$(command -v godot3-server || true)

# One whole process: wall microseconds and peak resident KiB appended to $work/<name>.
measure() {
  local name=$1
  shift
  local t0 t1
  t0=$(date +%s%N)
  if ! /usr/bin/time -f %M -o "$work/rss" "$@" >"$work/out" 2>&1; then
    echo "side-by-side: $name failed: $*" >&2
    cat "$work/out" >&2
    exit 1
  fi
  t1=$(date +%s%N)
  echo "$(((t1 - t0) / 1000)) $(tail -n 1 "$work/rss")" >>"$work/$name"
}

for _ in $(seq "$rounds"); do
  rm -rf "$work/floor-data" "$work/game-data"
  mkdir -p "$work/floor-data"
  FLOOR_DB=$work/floor-data/store.db measure floor-fresh "$work/floor"
  measure game-fresh "$GAME" --headless --data-dir "$work/game-data" --script "$script"
  FLOOR_DB=$work/floor-data/store.db measure floor-second "$work/floor"
  measure game-second "$GAME" --headless --data-dir "$work/game-data" --script "$script"
  if [ -n "${BASELINE:-}" ]; then
    rm -rf "$work/base-data"
    measure base-fresh "$BASELINE" --headless --data-dir "$work/base-data" --script "$script"
    measure base-second "$BASELINE" --headless --data-dir "$work/base-data" --script "$script"
  fi
  if [ -n "$godot" ]; then
    FRAMES=1 measure godot "$godot" --path "$anchors/godot-menu"
  fi
done

# Shared libraries the dynamic loader opens in one start, those opened at run time included.
libraries() { LD_DEBUG=files "$@" 2>&1 >/dev/null | grep -o 'file=[^ ]*' | sort -u | wc -l; }
libs_floor=$(FLOOR_DB=$work/floor-data/store.db libraries "$work/floor")
libs_game=$(libraries "$GAME" --headless --data-dir "$work/game-data" --script "$script")
if [ -n "${BASELINE:-}" ]; then
  libs_base=$(libraries "$BASELINE" --headless --data-dir "$work/base-data" --script "$script")
fi

# Median of column $2 (1 = microseconds, 2 = KiB) of file $1.
median() { sort -n -k "$2" "$work/$1" | awk -v c="$2" '{v[NR] = $c} END {print v[int((NR + 1) / 2)]}'; }

printf 'load average before: %s; %s rounds, medians\n' "$load" "$rounds"
printf '%-14s %10s %10s\n' "" "start ms" "peak MiB"
for name in floor-fresh game-fresh floor-second game-second ${BASELINE:+base-fresh base-second} ${godot:+godot}; do
  printf '%-14s %10.1f %10.1f\n' "$name" "$(echo "$(median "$name" 1) / 1000" | bc -l)" \
    "$(echo "$(median "$name" 2) / 1024" | bc -l)"
done
ratio() { echo "$(median "$1" "$3") / $(median "$2" "$3")" | bc -l; }
printf '%-14s %10.2f %10.2f\n' "fresh ratio" "$(ratio game-fresh floor-fresh 1)" "$(ratio game-fresh floor-fresh 2)"
printf '%-14s %10.2f %10.2f\n' "second ratio" "$(ratio game-second floor-second 1)" \
  "$(ratio game-second floor-second 2)"
if [ -n "${BASELINE:-}" ]; then
  printf '%-14s %10.2f %10.2f\n' "base fresh" "$(ratio base-fresh floor-fresh 1)" "$(ratio base-fresh floor-fresh 2)"
  printf '%-14s %10.2f %10.2f\n' "base second" "$(ratio base-second floor-second 1)" \
    "$(ratio base-second floor-second 2)"
fi
printf 'libraries opened at start: floor %s, game %s%s\n' "$libs_floor" "$libs_game" \
  "${BASELINE:+, base ${libs_base:-}}"
if [ -n "$godot" ]; then
  printf '%-14s %10.2f %10.2f\n' "game/godot" "$(ratio game-fresh godot 1)" "$(ratio game-fresh godot 2)"
fi
printf 'load average after: %s\n' "$(cut -d ' ' -f 1-3 /proc/loadavg)"
