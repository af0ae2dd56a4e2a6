#!/usr/bin/env bash
# Installs what is missing, builds and runs every test. Argument: a preset of
# CMakePresets.json: dev (the default), asan for the AddressSanitizer + UBSan
# build, or long-double-64 for the build where long double is a plain double.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-dev}"

scripts/install-deps.sh
cmake --preset "$preset"
cmake --build --preset "$preset"
QT_QPA_PLATFORM=offscreen ctest --preset "$preset" -j2
