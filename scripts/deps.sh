#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, when any is missing.
set -euo pipefail
PACKAGES=(cmake g++ make ccache pkg-config libsdl2-dev libsdl2-ttf-dev libjpeg62-turbo-dev libfontconfig-dev
  libfluidsynth-dev timgm6mb-soundfont fonts-ipafont-gothic libasound2-dev
  libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool x11-utils imagemagick clang
  libclang-rt-14-dev desktop-file-utils dbus-daemon openbox dpkg-dev lintian appstream graphviz man-db)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "deps: installing ${missing[*]}" >&2
  SUDO=""
  [[ $(id -u) -ne 0 ]] && SUDO=sudo
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
