#!/usr/bin/env bash
# Remakes the pictures in docs/screenshots: runs the window tests of the
# Debug build (./test.sh builds it) with the real widgets on Qt's offscreen
# platform, each saving the windows it shows.
set -euo pipefail
cd "$(dirname "$0")/.."
export ORVIX_SCREENSHOT_DIR="$PWD/docs/screenshots"
export QT_QPA_PLATFORM=offscreen
mkdir -p "$ORVIX_SCREENSHOT_DIR"
for t in build/debug/tests/test_*; do
  [ -x "$t" ] || continue
  grep -q "ORVIX_SCREENSHOT_DIR" "$t" 2>/dev/null || continue
  "$t" >/dev/null
done
ls "$ORVIX_SCREENSHOT_DIR"
