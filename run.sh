#!/usr/bin/env bash
# Installs what is missing, builds what the emulator needs (the three programs
# and the demonstration library; ./test.sh builds the tests and benchmarks)
# in the Release build and starts the emulator.
set -euo pipefail
cd "$(dirname "$0")"
tools/build/ensure-packages.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build/release --target Orvix orvix-run orvix-asm orvix-tape demo_library
# The runtime folders as the settings' defaults expect them: the programs in
# Bin, the library (filled by the build's demo library) in Files, Output beside.
runtime=build/release/runtime
mkdir -p "$runtime/Files/Scripts" "$runtime/Files/Cards" "$runtime/Files/Tapes" "$runtime/Output"
cd "$runtime/Bin"
exec ./Orvix "$@"
