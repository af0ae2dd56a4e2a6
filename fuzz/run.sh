#!/usr/bin/env bash
# Builds a fuzzer with clang, ASan and UBSan, and runs it on its seeds: the scene fuzzer
# (fuzz/seeds), or with KELVARO_FUZZER=picture_fuzzer the picture's (fuzz/picture_seeds).
# Arguments after the build folder go to libFuzzer (default: a short run).
set -euo pipefail
source_dir="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${1:-$source_dir/build/fuzz}"
shift || true
fuzzer="${KELVARO_FUZZER:-scene_fuzzer}"
case "$fuzzer" in
  scene_fuzzer) seeds="$source_dir/fuzz/seeds" corpus="$build_dir/corpus" ;;
  picture_fuzzer) seeds="$source_dir/fuzz/picture_seeds" corpus="$build_dir/picture-corpus" ;;
  *) echo "run.sh: no fuzzer $fuzzer" >&2; exit 2 ;;
esac

cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DKELVARO_BUILD_FUZZ=ON -DKELVARO_SANITIZE=ON \
  -DKELVARO_BUILD_UI=OFF -DKELVARO_BUILD_TESTS=OFF >/dev/null
cmake --build "$build_dir" --target "$fuzzer"

mkdir -p "$corpus"
if [ $# -eq 0 ]; then set -- -runs=20000; fi
"$build_dir/fuzz/$fuzzer" "$corpus" "$seeds" "$@"
