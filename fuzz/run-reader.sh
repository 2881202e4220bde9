#!/usr/bin/env bash
# Sanitizer build of the reader's fuzz target with clang (installed when
# missing), then a bounded run (default 60 seconds) seeded with
# fuzz/corpus/reader. New inputs go to build-fuzz/corpus-reader, so the kept
# corpus changes only by hand.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
dir="${ZELK_FUZZ_BUILD_DIR:-build-fuzz}"
source scripts/clang.sh
if [ ! -f "$dir/build.ninja" ]; then
  # Warnings of this compiler do not stop the fuzz build (ZELK_WERROR=OFF).
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZELK_FUZZ=ON -DZELK_WITH_QT=OFF -DZELK_WITH_BENCH=OFF -DZELK_WERROR=OFF \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
fi
cmake --build "$dir" --target fuzz_reader -j "${ZELK_JOBS:-4}"
mkdir -p "$dir/corpus-reader"
"$dir/fuzz/fuzz_reader" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
  "$dir/corpus-reader" fuzz/corpus/reader
