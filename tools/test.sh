#!/usr/bin/env bash
# Installs what is needed, builds and runs every test through CTest.
#   tools/test.sh             Release build in build/
#   tools/test.sh --sanitize  AddressSanitizer + UBSan build in build-asan/
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh

# Tests run without a screen or a sound card.
export SDL_VIDEODRIVER=offscreen
export SDL_AUDIODRIVER=dummy

if [ "${1:-}" = "--sanitize" ]; then
  dir=build-asan
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Debug -DRUNCHASE_SANITIZE=ON -DRUNCHASE_BENCH=OFF
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
else
  dir=build
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release
fi
cmake --build "$dir" -j"$(nproc)"
cd "$dir"
ctest --output-on-failure -j"$(nproc)"
