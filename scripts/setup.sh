#!/usr/bin/env bash
# Installs the Debian packages the build needs, only when one is missing. Quiet and idempotent.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache lld clang-format
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-wqy-microhei
  libbox2d-dev libsqlite3-dev libcurl4-openssl-dev libssl-dev zlib1g-dev
  nlohmann-json3-dev libspdlog-dev libcli11-dev libcpp-httplib-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  openjdk-17-jdk-headless  # the JNI host's tests run against a desktop JVM
  clang libclang-rt-14-dev  # the fuzz targets: clang and its libFuzzer and sanitizer runtimes
  bc time  # the side-by-side benchmark
  xdg-utils  # opens web addresses in the desktop build
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "setup: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  sudo_cmd=(sudo)
fi
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq >/dev/null
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
