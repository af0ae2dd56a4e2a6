#!/usr/bin/env bash
# Builds the scene fuzzer with clang, ASan and UBSan, and runs it on the seeds.
# Arguments after the build folder go to libFuzzer (default: a short run).
set -euo pipefail
source_dir="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${1:-$source_dir/build/fuzz}"
shift || true

cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DKELVARO_BUILD_FUZZ=ON -DKELVARO_SANITIZE=ON \
  -DKELVARO_BUILD_UI=OFF -DKELVARO_BUILD_TESTS=OFF >/dev/null
cmake --build "$build_dir" --target scene_fuzzer

corpus="$build_dir/corpus"
mkdir -p "$corpus"
if [ $# -eq 0 ]; then set -- -runs=20000; fi
"$build_dir/fuzz/scene_fuzzer" "$corpus" "$source_dir/fuzz/seeds" "$@"
