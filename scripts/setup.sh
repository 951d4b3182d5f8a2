#!/usr/bin/env bash
# Installs the Debian packages the project needs (only those missing) and configures and builds
# the project out of tree in build/. Safe to run again: it skips what is already there.
#   scripts/setup.sh [--no-build] [extra cmake args...]
# BUILD_DIR (default build), BUILD_TYPE (default RelWithDebInfo) and JOBS (default: every core)
# choose where and how it builds.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  build-essential cmake pkg-config ccache git
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev librsvg2-common
  libbox2d-dev nlohmann-json3-dev libspdlog-dev libfmt-dev libsqlite3-dev
  libcpp-httplib-dev libssl-dev libpq-dev libboost-dev libicu-dev
  libavcodec-dev libavformat-dev libavutil-dev libswscale-dev libx264-dev
  libstb-dev libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev
  fonts-quicksand fonts-dejavu-core tzdata
  postgresql redis-server redis-tools
  xvfb xauth x11-utils imagemagick xdg-utils sox python3
  libglib2.0-dev libglib2.0-bin dbus-daemon
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${#missing[@]} missing packages: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
else
  echo "setup: all packages present"
fi

if [ "${1:-}" = "--no-build" ]; then exit 0; fi

BUILD_DIR=${BUILD_DIR:-build}
BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo}
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE="$BUILD_TYPE" "${launcher[@]}" "$@"
cmake --build "$BUILD_DIR" -j "${JOBS:-$(nproc)}"
