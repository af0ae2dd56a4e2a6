#!/usr/bin/env bash
# Installs what is missing, builds and runs every test. Argument: a preset
# (dev, the default, or asan for the AddressSanitizer + UBSan build).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-dev}"

scripts/install-deps.sh
cmake --preset "$preset"
cmake --build --preset "$preset"
QT_QPA_PLATFORM=offscreen ctest --preset "$preset" -j2
