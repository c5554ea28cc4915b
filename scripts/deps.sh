#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages Velmora needs, when any is missing:
#   scripts/deps.sh game   what building and playing the game takes (./run.sh)
#   scripts/deps.sh test   that and the test tool chain: compilers for the sanitizers, GoogleTest,
#                          Google Benchmark, the X tools the end-to-end tests drive the window
#                          with, the packaging and its checkers (./test.sh)
set -euo pipefail
GAME=(cmake g++ make ccache pkg-config gettext libsdl2-dev libsdl2-ttf-dev libjpeg62-turbo-dev
  libpng-dev libfontconfig-dev libfluidsynth-dev libsndfile1-dev libasound2-dev timgm6mb-soundfont
  fonts-ipafont-gothic xvfb xauth)
TEST=(libgtest-dev libgmock-dev libbenchmark-dev xdotool x11-utils imagemagick clang
  libclang-rt-14-dev desktop-file-utils dbus-daemon openbox dpkg-dev debhelper lintian appstream
  graphviz man-db sox locales librsvg2-bin)
case "${1:-}" in
  game) PACKAGES=("${GAME[@]}") ;;
  test) PACKAGES=("${GAME[@]}" "${TEST[@]}") ;;
  *) echo "usage: scripts/deps.sh game|test" >&2; exit 2 ;;
esac
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "deps: installing ${#missing[@]} Debian packages: ${missing[*]}" >&2
  SUDO=""
  [[ $(id -u) -ne 0 ]] && SUDO=sudo
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
# The tests read the programs' Japanese under the Japanese locale, which must exist for that.
if [[ $1 == test ]] && ! locale -a 2>/dev/null | grep -qix 'ja_JP.utf8'; then
  echo "deps: making the locale ja_JP.UTF-8" >&2
  SUDO=""
  [[ $(id -u) -ne 0 ]] && SUDO=sudo
  $SUDO localedef -i ja_JP -f UTF-8 ja_JP.UTF-8
fi
