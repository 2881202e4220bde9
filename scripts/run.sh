#!/usr/bin/env bash
# Builds the program and what it starts (not the tests and benchmarks:
# scripts/test.sh builds those) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
ZELK_BUILD_TARGET=zelk3d_program bash scripts/build.sh
exec "${ZELK_BUILD_DIR:-build}/src/zelk3d" "$@"
