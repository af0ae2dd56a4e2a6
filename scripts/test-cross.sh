#!/usr/bin/env bash
# Builds the engine, the file rules, the platform layer, kelvaro-convert and their
# tests for another platform with Debian's cross compiler and runs the tests under
# an emulator; then the converter must write the same bytes as the build machine's
# on every scene of ../shared/corpus (when it is there) and on generated scenes,
# apart from the date and time in the header line "0 Generated from POV-file: ".
# Argument: the target.
#   aarch64: 64-bit ARM Linux, run under qemu-user.
#   mingw: 64-bit Windows, run under Wine, with the window and its tests, built
#     against the Qt that scripts/build-qt-windows.sh builds; then the real
#     Kelvaro.exe is used as a person does (scripts/try-windows-window.sh, which
#     needs the dev build of scripts/test.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

target="${1:-}"
case "$target" in
  aarch64) packages=(g++-aarch64-linux-gnu qemu-user zlib1g-dev:arm64) preset=aarch64 cross=build/cross-aarch64 ;;
  mingw)
    packages=(g++-mingw-w64-x86-64-posix wine64 libz-mingw-w64-dev librsvg2-bin fonts-wine xdotool imagemagick)
    preset=mingw-window cross=build/cross-mingw-window
    ;;
  *) echo "usage: scripts/test-cross.sh aarch64|mingw" >&2; exit 2 ;;
esac
# zlib's arm64 build comes through Debian's multiarch.
if [ "$target" = aarch64 ] && ! dpkg --print-foreign-architectures | grep -qx arm64; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" dpkg --add-architecture arm64
  "${sudo_cmd[@]}" apt-get update
fi
scripts/install-deps.sh "${packages[@]}"

started=$SECONDS
if [ "$target" = mingw ]; then
  KELVARO_QT_WINDOWS="$(scripts/build-qt-windows.sh | tail -n 1)"
  export KELVARO_QT_WINDOWS
  echo "Qt for Windows: $KELVARO_QT_WINDOWS, ready after $((SECONDS - started)) s"
  # A Wine prefix of its own, made before the first test so that no program sees
  # its creation; no window, no installer of Wine's .NET or HTML parts, no log.
  export WINEPREFIX="$PWD/$cross/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  unset DISPLAY WAYLAND_DISPLAY
  mkdir -p "$WINEPREFIX"
  /usr/lib/wine/wine64 wineboot --init </dev/null
  /usr/lib/wine/wineserver -w
  # One server for every test and scene: when each program started its own, one
  # could connect just as the last one shut down, and Wine failed it with
  # "recvmsg: Connection reset by peer" before it ran. Wine's own services start
  # with the first program and live as long as the server; that program must not
  # be a test, or they would hold its output open and the test would never end.
  /usr/lib/wine/wineserver -p
  trap '/usr/lib/wine/wineserver -k 2>/dev/null || true' EXIT
  /usr/lib/wine/wine64 wineboot </dev/null >/dev/null 2>&1
fi
# The presets (CMakePresets.json) hold the toolchain and options; aarch64's leaves
# out the one test that qemu-user cannot run, as it does not pass the address-space
# limit the test sets on to the emulated program. mingw-window's tries a failed test
# once more, as Wine itself now and then fails a program before it starts; the
# native builds run the same tests with no second try.
cmake --preset "$preset"
cmake --build --preset "$preset" -j2
ctest --preset "$preset"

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
  if [ "$1" = cross ] && [ "$target" = mingw ]; then
    converter=(/usr/lib/wine/wine64 "$cross/src/cli/kelvaro-convert.exe")
  elif [ "$1" = cross ]; then
    # The converter under the emulator as the toolchain file starts it.
    converter=("$cross/tests/cli/kelvaro-convert-emulated")
  fi
  # The generated scenes go through standard output, the real ones to a file.
  if [ "$(dirname "$scene")" = "$scenes" ]; then
    LC_ALL=C.UTF-8 TZ=UTC "${converter[@]}" "$scene" >"$out.dat" 2>"$out.err" || status=$?
  else
    LC_ALL=C.UTF-8 TZ=UTC "${converter[@]}" "$scene" -o "$out.dat" 2>"$out.err" || status=$?
  fi
  # Messages are text, whose lines end in CR LF on Windows.
  sed -i 's/\r$//' "$out.err"
  echo "status $status" >>"$out.err"
  if [ -f "$out.dat" ]; then sed -i -E 's/^(0 Generated from POV-file: .*)  .*$/\1/' "$out.dat"; fi
}

python3 bench/generate_scene.py "$scenes/generated.pov"
python3 bench/generate_scene.py "$scenes/generated-numbers.pov" --lines 200000 --objects 100000 --any-numbers
# A scene that fails at its third line: the messages must match as well.
printf '// Input file: b.dat\n#declare b_dot_dat = union {\nobject { x matrix <1,0,0,0,1,0,0,0,1,0,1.5.3,0> }\n}\n' \
  >"$scenes/failing.pov"
# A name beyond any ANSI code page, which header line 1 carries (Wine reads names
# in the locale's character set, hence UTF-8 above).
cp tests/data/slopes_l3p.pov "$scenes/Zoë Ωmega.pov"
list=("$scenes/generated.pov" "$scenes/generated-numbers.pov" "$scenes/failing.pov" "$scenes/Zoë Ωmega.pov")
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
echo "${#list[@]} scenes compared, $different different; $target took $(((SECONDS - started) / 60)) min $(((SECONDS - started) % 60)) s"
[ "$different" -eq 0 ]
if [ "$target" = mingw ]; then scripts/try-windows-window.sh; fi
