#!/usr/bin/env bash
# Builds Qt for 64-bit Windows from Debian's own source of qt6-base, cross-compiled
# with MinGW-w64, with only what the window needs: Core, Gui, Widgets, Concurrent,
# Test and the Windows platform plugin. The moc, rcc and uic of Debian's
# qt6-base-dev-tools build it, so the source's version is the installed tools' one.
# The install goes into a cache folder outside the checkout, named after that
# version and this script's contents, and is reused while neither changes.
# Prints the install folder as its last line.
#   --print-prefix: only print the folder it would install into.
#   KELVARO_QT_CACHE: where the cache folder goes (~/.cache/kelvaro by default).
#   KELVARO_QT_JOBS: parallel jobs of the build (the number of cores, at most 8).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

version="$(dpkg-query -W -f='${Version}' qt6-base-dev-tools 2>/dev/null || true)"
if [ -z "$version" ] && [ "${1:-}" != --print-prefix ]; then
  "$here/install-deps.sh" qt6-base-dev-tools >&2
  version="$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)"
fi
key="$(sha256sum "$0" | cut -c1-12)"
cache="${KELVARO_QT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/kelvaro}"
prefix="$cache/qt-${version%%+*}-mingw64-$key"
if [ "${1:-}" = --print-prefix ]; then echo "$prefix"; exit 0; fi
if [ -f "$prefix/.complete" ]; then echo "$prefix"; exit 0; fi

"$here/install-deps.sh" qt6-base-dev-tools g++-mingw-w64-x86-64-posix ccache dpkg-dev >&2
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

# apt-get source needs deb-src entries: the same URIs, suites and components as
# the machine's own deb entries, in a file of their own.
sources=/etc/apt/sources.list.d/kelvaro-deb-src.sources
if ! apt-cache showsrc qt6-base 2>/dev/null | grep -q "^Version: $version\$"; then
  {
    for file in /etc/apt/sources.list.d/*.sources; do
      [ -f "$file" ] && [ "$file" != "$sources" ] || continue
      # deb822 stanzas: keep those of type deb, as deb-src.
      awk 'BEGIN { RS = ""; ORS = "\n\n" } /(^|\n)Types:[^\n]*deb([ \n]|$)/ {
             sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$file"
    done
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
      [ -f "$file" ] || continue
      sed -n -E 's/^[[:space:]]*deb[[:space:]]+(\[[^]]*\][[:space:]]+)?([^[:space:]]+)[[:space:]]+([^[:space:]]+)[[:space:]]+(.*)$/Types: deb-src\nURIs: \2\nSuites: \3\nComponents: \4\n/p' "$file"
    done
  } | "${sudo_cmd[@]}" tee "$sources" >/dev/null
  "${sudo_cmd[@]}" apt-get update >&2
fi

work="$cache/qt-work-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work"
(cd "$work" && apt-get source --download-only "qt6-base=$version" >&2 &&
   dpkg-source --no-check -x ./*.dsc source >&2)

jobs="${KELVARO_QT_JOBS:-$(nproc)}"
[ "$jobs" -le 8 ] || jobs=8
export CCACHE_DIR="${CCACHE_DIR:-$cache/ccache}"
# The source's folder changes with the key: ccache must see the same paths. Qt's
# precompiled headers are off, as ccache cannot reuse what is compiled with them.
export CCACHE_BASEDIR="$work" CCACHE_NOHASHDIR=1
# What the window does not use is left out. The +dfsg source has no wintab, so no
# tablet events; qwindows.dll only links without Direct2D when DirectWrite 3 is off
# too (the GDI font database, the default, stays). Third-party code is the bundled one.
cmake -S "$work/source" -B "$work/build" -G Ninja \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DCMAKE_SYSTEM_NAME=Windows -DCMAKE_SYSTEM_PROCESSOR=AMD64 \
  -DCMAKE_C_COMPILER=x86_64-w64-mingw32-gcc-posix -DCMAKE_CXX_COMPILER=x86_64-w64-mingw32-g++-posix \
  -DCMAKE_RC_COMPILER=x86_64-w64-mingw32-windres \
  -DCMAKE_FIND_ROOT_PATH=/usr/x86_64-w64-mingw32 -DCMAKE_FIND_ROOT_PATH_MODE_PROGRAM=NEVER \
  -DCMAKE_FIND_ROOT_PATH_MODE_LIBRARY=ONLY -DCMAKE_FIND_ROOT_PATH_MODE_INCLUDE=ONLY \
  -DCMAKE_FIND_ROOT_PATH_MODE_PACKAGE=ONLY \
  -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(gcc -dumpmachine)/cmake" -DQT_QMAKE_TARGET_MKSPEC=win32-g++ -DBUILD_SHARED_LIBS=ON \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF -DBUILD_WITH_PCH=OFF \
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF \
  -DFEATURE_printsupport=OFF -DFEATURE_opengl=OFF -DINPUT_opengl=no -DFEATURE_vulkan=OFF \
  -DFEATURE_jpeg=OFF -DFEATURE_icu=OFF -DFEATURE_zstd=OFF \
  -DFEATURE_tabletevent=OFF -DFEATURE_direct2d=OFF -DFEATURE_directwrite3=OFF \
  -DFEATURE_system_pcre2=OFF -DFEATURE_system_zlib=OFF -DFEATURE_system_harfbuzz=OFF \
  -DFEATURE_system_freetype=OFF -DFEATURE_system_png=OFF -DFEATURE_system_textmarkdownreader=OFF \
  -DFEATURE_system_doubleconversion=OFF >&2
cmake --build "$work/build" -j"$jobs" >&2
cmake --install "$work/build" >&2
# The licence texts go with every copy of the DLLs; Debian's copyright file says
# which of them covers which part, the bundled third-party code included.
mkdir -p "$prefix/licenses"
cp "$work/source/LICENSES/"*.txt "$work/source/debian/copyright" "$prefix/licenses/"
rm -rf "$work"
touch "$prefix/.complete"
echo "$prefix"
