#!/usr/bin/env bash
# Installs what is missing, builds the Debug build with the sanitizers and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
tools/build/ensure-packages.sh
cmake -S . -B build/debug -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVIX_SANITIZE=ON -DORVIX_BUILD_BENCH=ON
cmake --build build/debug
cd build/debug
ctest --output-on-failure -j"$(nproc)"
