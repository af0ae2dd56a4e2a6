#!/usr/bin/env bash
# Builds Kelvaro for 64-bit Windows into build/windows/: a folder that runs from any
# place with nothing else installed (Kelvaro.exe, kelvaro-convert.exe, the Qt DLLs
# and plugins the window needs, the MinGW runtime, the README and the licence
# texts), zipped as kelvaro-VERSION-windows-x64.zip, and the installer
# kelvaro-VERSION-setup.exe, made with NSIS. Qt comes from scripts/build-qt-windows.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh g++-mingw-w64-x86-64-posix libz-mingw-w64-dev librsvg2-bin nsis zip
qt="$(scripts/build-qt-windows.sh | tail -n 1)"
# The build of scripts/test-cross.sh mingw, whose tests CI runs; only the programs
# are built here.
build=build/cross-mingw-window
KELVARO_QT_WINDOWS="$qt" cmake --preset mingw-window >/dev/null
cmake --build --preset mingw-window -j"${KELVARO_JOBS:-2}" --target kelvaro kelvaro-convert
out=build/windows

version="$(sed -n -E 's/^project\(Kelvaro VERSION ([^ ]+) .*/\1/p' CMakeLists.txt)"
name="kelvaro-$version-windows-x64"
folder="$out/$name"
rm -rf "$folder" "$out/$name.zip" "$out/kelvaro-$version-setup.exe"
mkdir -p "$folder/platforms" "$folder/styles" "$folder/licenses/qt" "$folder/licenses/mingw-w64"
cp "$build/src/ui/Kelvaro.exe" "$build/src/cli/kelvaro-convert.exe" "$folder/"
x86_64-w64-mingw32-strip "$folder/"*.exe
for dll in Qt6Core Qt6Gui Qt6Widgets Qt6Concurrent; do cp "$qt/bin/$dll.dll" "$folder/"; done
# Qt looks for its plugins in these folders beside the program.
cp "$qt/plugins/platforms/qwindows.dll" "$folder/platforms/"
cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$folder/styles/"
for dll in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
  cp "$(x86_64-w64-mingw32-g++-posix -print-file-name="$dll")" "$folder/"
done
# The copies lose their symbols: the runtime's alone would be most of the zip.
x86_64-w64-mingw32-strip --strip-unneeded "$folder/"*.dll "$folder/platforms/"*.dll "$folder/styles/"*.dll
cp README.md "$folder/README.md"
cp packaging/copyright "$folder/licenses/kelvaro.txt"
cp "$qt/licenses/"* "$folder/licenses/qt/"
cp /usr/share/doc/mingw-w64-common/copyright "$folder/licenses/mingw-w64/mingw-w64.txt"
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$folder/licenses/mingw-w64/gcc-runtime.txt"
(cd "$out" && zip -qr "$name.zip" "$name")

# What the uninstaller removes: each file, then each folder, deepest first.
files="$out/uninstall-files.nsh"
(cd "$folder" && find . -type f | sort | sed -e 's|^\./||' -e 's|/|\\|g' -e 's|.*|  Delete "$INSTDIR\\&"|'
 find . -mindepth 1 -type d | sort -r | sed -e 's|^\./||' -e 's|/|\\|g' -e 's|.*|  RMDir "$INSTDIR\\&"|') >"$files"
makensis -V2 -DVERSION="$version" -DFOLDER="$PWD/$folder" -DFILES="$PWD/$files" -DICON="$PWD/$build/src/ui/icon/kelvaro.ico" \
  -DOUTFILE="$PWD/$out/kelvaro-$version-setup.exe" packaging/windows/kelvaro.nsi
ls -l "$out/$name.zip" "$out/kelvaro-$version-setup.exe"
