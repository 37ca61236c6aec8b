#!/usr/bin/env bash
# Installs what is missing, builds the game in release mode and runs it from assets/.
# With --editor it runs the game under the editor instead.
set -euo pipefail
cd "$(dirname "$0")"
target=kethra
if [[ "${1:-}" == "--editor" ]]; then
  target=vorrel-editor
  shift
fi
./scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DVORREL_TESTS=OFF -DVORREL_BENCH=OFF >/dev/null
cmake --build build/release --target "$target" -j "$(nproc)"
cd assets
exec "../build/release/$target" "$@"
