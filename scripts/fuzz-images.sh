#!/usr/bin/env bash
# Builds the image decoder's libFuzzer target with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer) and fuzzes it for the given seconds (default 300), starting from the
# test images. Extra arguments go to libFuzzer.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}
shift || true
build=build/fuzz
cmake -S tools/fuzz -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j 4
corpus="$build/corpus"
mkdir -p "$corpus"
find tests/data/images -type f \( -name '*.png' -o -name '*.jpg' \) -exec cp {} "$corpus" \;
"$build/fuzz_image_decoder" "$corpus" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=4096 \
  -malloc_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$build/" "$@"
