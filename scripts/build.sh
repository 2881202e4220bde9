#!/usr/bin/env bash
# Configures and builds everything into ./build (or $ZELK_BUILD_DIR), or only
# the target named by $ZELK_BUILD_TARGET. Arguments are passed to CMake when
# the build folder is first configured.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
dir="${ZELK_BUILD_DIR:-build}"
launcher=()
if command -v ccache >/dev/null 2>&1; then
  # Several work trees of one machine share compiled objects.
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(cd .. && pwd)}" CCACHE_NOHASHDIR=1
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "$@"
fi
cmake --build "$dir" -j "$(nproc)" ${ZELK_BUILD_TARGET:+--target "$ZELK_BUILD_TARGET"}
