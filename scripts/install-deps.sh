#!/usr/bin/env bash
# Installs the Debian 12 packages the project needs, only those that are missing.
# Arguments: more packages, for builds that need them (scripts/test-cross.sh).
set -euo pipefail

packages=(
  cmake ninja-build g++ clang clang-format libclang-rt-14-dev
  libgtest-dev libbenchmark-dev
  qt6-base-dev qt6-svg-dev libgl-dev zlib1g-dev desktop-file-utils
  locales xvfb xauth leocad libgl1-mesa-dri python3
  "$@"
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The locale tests run the converter under these; numbers must not change with them.
for wanted in de_DE.UTF-8 fr_FR.UTF-8; do
  if ! locale -a 2>/dev/null | grep -qi "^${wanted%%.*}\.utf-\?8$"; then
    "${sudo_cmd[@]}" sed -i "s/^# *\(${wanted} UTF-8\)/\1/" /etc/locale.gen
    need_locale_gen=1
  fi
done
if [ -n "${need_locale_gen:-}" ]; then "${sudo_cmd[@]}" locale-gen; fi
