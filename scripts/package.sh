#!/usr/bin/env bash
# Builds the Debian package (an optimised build of its own in build/package), installs it with apt-get, converts a
# scene with the installed converter, validates the desktop entry, the AppStream
# description and the package (lintian), prints the contents and the verdicts, and
# removes the package again. Fails on any error of the validators.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh lintian appstream dpkg-dev fakeroot

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

build=build/package
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELVARO_BUILD_TESTS=OFF
cmake --build "$build" -j2
rm -f "$build"/kelvaro_*.deb
(cd "$build" && cpack -G DEB)
package=$(ls "$build"/kelvaro_*_amd64.deb)
echo "== Package: $package"
dpkg-deb --info "$package"
echo "== Contents"
dpkg-deb --contents "$package"

DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y "./$package"
trap 'DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get remove -y kelvaro >/dev/null' EXIT

echo "== The installed converter on a fixture scene"
[ "$(command -v kelvaro-convert)" = /usr/bin/kelvaro-convert ]
converted=$(mktemp)
kelvaro-convert -v tests/data/racer_ldview.pov -o "$converted"
grep '^1 ' "$converted"
rm -f "$converted"
man -w kelvaro kelvaro-convert

echo "== desktop-file-validate"
desktop-file-validate /usr/share/applications/kelvaro.desktop && echo "desktop entry: valid"
echo "== appstreamcli validate"
appstreamcli validate --no-net /usr/share/metainfo/io.github.kelvaro.Kelvaro.metainfo.xml
echo "== lintian"
lintian --fail-on error "$package" && echo "lintian: no error"
