# Sourced by the bench scripts: sets GAME to the brainteaser binary to measure, building the release
# one in build/run unless GAME is already set. Needs $repo.
if [ -z "${GAME:-}" ]; then
  cmake -S "$repo" -B "$repo/build/run" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBT_TESTS=OFF \
    -DBT_BENCH=OFF >/dev/null
  cmake --build "$repo/build/run" -j 3 --target brainteaser >/dev/null
  GAME=$repo/build/run/brainteaser
fi
