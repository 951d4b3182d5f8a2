#!/usr/bin/env bash
# Sets up everything (packages, build) and runs the whole default test suite.
# Soak tests (label "soak") are skipped; run them with: ctest --test-dir build -L soak
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
BUILD_DIR=${BUILD_DIR:-build}
jobs=$(nproc)
# Tests that start servers or child processes share the machine: keep some headroom.
[ "$jobs" -gt 8 ] && jobs=8
ctest --test-dir "$BUILD_DIR" --output-on-failure --label-exclude soak -j "$jobs" --timeout 900
