#!/usr/bin/env bash
# Installs what is missing, builds the Release build and starts the emulator.
set -euo pipefail
cd "$(dirname "$0")"
tools/build/ensure-packages.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build/release
if [ -x build/release/runtime/Bin/Orvix ]; then
  exec build/release/runtime/Bin/Orvix "$@"
fi
# No desktop program yet: measure the processor instead.
exec build/release/bench/bench_cpu
