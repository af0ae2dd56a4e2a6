#!/usr/bin/env bash
# Builds for another platform with Debian's cross compiler and runs the tests under
# an emulator. Argument: the target.
#   aarch64: the engine, the file rules, kelvaro-convert and their tests, run under
#     qemu-user; then the converter must write the same bytes as the build machine's
#     on every scene of ../shared/corpus (when it is there) and on generated scenes,
#     apart from the date and time in the header line "0 Generated from POV-file: ".
#   mingw: 64-bit Windows, the engine and its tests only (the file and platform
#     layers for Windows are still to come), run under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."

target="${1:-}"
case "$target" in
  aarch64) packages=(g++-aarch64-linux-gnu qemu-user) toolchain=aarch64-linux-gnu engine_only=OFF ;;
  mingw) packages=(g++-mingw-w64-x86-64-posix wine64) toolchain=x86_64-w64-mingw32 engine_only=ON ;;
  *) echo "usage: scripts/test-cross.sh aarch64|mingw" >&2; exit 2 ;;
esac
scripts/install-deps.sh "${packages[@]}"

cross="build/cross-$target"
export WINEPREFIX="$PWD/$cross/wine" WINEDEBUG=-all
cmake -S . -B "$cross" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELVARO_BUILD_UI=OFF -DKELVARO_ENGINE_ONLY="$engine_only" \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchains/$toolchain.cmake"
cmake --build "$cross" -j2
# qemu-user does not pass the address-space limit that this test sets on to the
# emulated program, so the allocation it expects to fail succeeds.
ctest --test-dir "$cross" -j2 --output-on-failure -E '^LoadSourceFileTest\.OutOfMemoryLeavesTheListAsItWas$'
if [ "$engine_only" = ON ]; then exit 0; fi

native=build/cross-native
cmake -S . -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELVARO_BUILD_UI=OFF -DKELVARO_BUILD_TESTS=OFF
cmake --build "$native" -j2 --target kelvaro-convert

# The converter's result, status and messages for one scene, with the date and
# time (what follows the last two blanks of the "Generated from" header line) taken out.
scenes="$cross/scenes"
mkdir -p "$scenes"
# Arguments: native or cross, the scene, the output's path without extension.
convert() {
  local converter=("$native/src/cli/kelvaro-convert") scene="$2" out="$3" status=0
  if [ "$1" = cross ]; then converter=("qemu-$target" -L "/usr/$target-linux-gnu" "$cross/src/cli/kelvaro-convert"); fi
  LC_ALL=C TZ=UTC "${converter[@]}" "$scene" -o "$out.dat" 2>"$out.err" || status=$?
  echo "status $status" >>"$out.err"
  if [ -f "$out.dat" ]; then sed -i -E 's/^(0 Generated from POV-file: .*)  .*$/\1/' "$out.dat"; fi
}

python3 bench/generate_scene.py "$scenes/generated.pov"
python3 bench/generate_scene.py "$scenes/generated-numbers.pov" --lines 200000 --objects 100000 --any-numbers
list=("$scenes/generated.pov" "$scenes/generated-numbers.pov")
if [ -d ../shared/corpus ]; then
  while IFS= read -r -d '' scene; do list+=("$scene"); done < <(find ../shared/corpus -name '*.pov' -print0 | sort -z)
else
  echo "../shared/corpus is absent: only generated scenes are compared"
fi

different=0
for scene in "${list[@]}"; do
  rm -f "$scenes/native".* "$scenes/cross".*
  convert native "$scene" "$scenes/native"
  convert cross "$scene" "$scenes/cross"
  if cmp -s "$scenes/native.err" "$scenes/cross.err" &&
     { [ ! -f "$scenes/native.dat" ] && [ ! -f "$scenes/cross.dat" ] ||
       cmp -s "$scenes/native.dat" "$scenes/cross.dat"; }; then
    echo "same: $scene"
  else
    echo "DIFFERENT: $scene"
    different=$((different + 1))
  fi
done
echo "${#list[@]} scenes compared, $different different"
[ "$different" -eq 0 ]
