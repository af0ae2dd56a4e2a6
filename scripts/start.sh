#!/usr/bin/env bash
# Installs what is missing, builds and starts the window.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset dev
cmake --build --preset dev
exec build/dev/src/ui/kelvaro
