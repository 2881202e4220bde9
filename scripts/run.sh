#!/usr/bin/env bash
# Builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
exec "${ZELK_BUILD_DIR:-build}/src/zelk3d" "$@"
