#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into
# ./build-san (or $ZELK_SAN_BUILD_DIR) and runs the whole test suite offscreen.
# Any report stops the process that made it; reports of every process, the
# programs the tests start included, are also written to build-san/reports, and
# the script fails when that folder holds any.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/clang.sh
dir="${ZELK_SAN_BUILD_DIR:-build-san}"
flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
# -O1 with line tables only: quicker to build than the normal build's -O2 -g,
# and reports still name file and line. Warnings of this
# compiler do not stop the build (ZELK_WERROR=OFF).
ZELK_BUILD_DIR="$dir" bash scripts/build.sh \
  -DZELK_WERROR=OFF -DZELK_WITH_BENCH=OFF \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" -DCMAKE_SHARED_LINKER_FLAGS="$flags"

reports="$(cd "$dir" && pwd)/reports"
rm -rf "$reports"
mkdir -p "$reports"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1:suppressions=$PWD/scripts/sanitize-asan.supp:log_path=$reports/asan"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:log_path=$reports/ubsan"
export LSAN_OPTIONS="suppressions=$PWD/scripts/sanitize-leaks.supp:print_suppressions=0"
status=0
ctest --test-dir "$dir" -j "$(nproc)" --output-on-failure --timeout 1800 || status=$?
if compgen -G "$reports/*" >/dev/null; then
  for f in "$reports"/*; do
    echo "=== $f"
    cat "$f"
  done
  echo "sanitize.sh: the sanitizers reported faults (above; kept in $reports)" >&2
  exit 1
fi
exit "$status"
