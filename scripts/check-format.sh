#!/usr/bin/env bash
# Fails, naming each file and line, when a C++ file of the project differs from
# what clang-format makes of it (.clang-format). Fix with: clang-format -i FILE
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
echo "Every C++ file is formatted."
