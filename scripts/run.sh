#!/usr/bin/env bash
# Sets up a fresh machine, builds the game and runs it: in a window when there is a display,
# otherwise headless, playing the scripted tour and writing its screenshots to out/tour/.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build/run -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBT_TESTS=OFF -DBT_BENCH=OFF >/dev/null
# Until the game has its start-up scene, the engine demo stands in for it.
program=brainteaser
[ -f assets/Scenes/loading.json ] || program=engine_demo
cmake --build build/run -j "$(nproc)" --target "$program"
exec "./build/run/$program" "$@"
