#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what the browser build needs and builds its libraries for WebAssembly, once.
#
# Debian's emscripten ships its system libraries prebuilt, and its ports of SDL2 and friends
# download from the internet. So SDL2, freetype, SDL2_ttf, libjpeg-turbo, zlib and libpng are
# built here from Debian's own source packages (apt-get source, after a deb-src entry for the
# release in use) into a cache folder keyed by the compiler's and the sources' versions; a later
# build, in any worktree, finds them there. Prints the folder (the prefix to build against) on stdout.
#
#   VELMORA_WEB_CACHE   where the cache lives (default: ~/.cache/velmora/web)
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
CACHE="${VELMORA_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/velmora/web}"
JOBS="${VELMORA_JOBS:-2}"

SUDO=""
[[ $(id -u) -ne 0 ]] && SUDO=sudo
export DEBIAN_FRONTEND=noninteractive

PACKAGES=(emscripten cmake make dpkg-dev chromium fonts-ipafont-gothic timgm6mb-soundfont python3-fonttools npm)
# Node itself may come from elsewhere (nodesource); npm ships with it there.
command -v npm >/dev/null && PACKAGES=("${PACKAGES[@]/npm}")
missing=()
for p in "${PACKAGES[@]}"; do
  [[ -z $p ]] && continue
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "web-deps: installing ${missing[*]}" >&2
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# Debian's emscripten finds its JavaScript modules (acorn, ...) only through NODE_PATH when the
# node in use is not Debian's own.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
# Debian's python for emscripten's every step, not whichever python3 comes first in PATH (a
# version manager's shim costs seconds per compiler call).
[[ -x /usr/bin/python3 ]] && export EMSDK_PYTHON=/usr/bin/python3
EMULATOR="$(command -v node);--no-experimental-fetch"

SOURCES=(libsdl2 freetype libsdl2-ttf libjpeg-turbo zlib libpng1.6)
# A source entry for the same release as the binary packages, when there is none yet.
if ! apt-get source --print-uris libsdl2 >/dev/null 2>&1; then
  list=/etc/apt/sources.list.d/debian.sources
  if [[ -f $list ]]; then
    sed 's/^Types: deb$/Types: deb-src/' "$list" | $SUDO tee /etc/apt/sources.list.d/velmora-deb-src.sources >/dev/null
  else
    grep -h '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
      $SUDO tee /etc/apt/sources.list.d/velmora-deb-src.list >/dev/null
  fi
  $SUDO apt-get update -qq
fi

srcVersion() { apt-cache showsrc "$1" | awk '/^Version:/{print $2}' | sort -V | tail -1; }
key="emscripten-$(dpkg-query -W -f='${Version}' emscripten)"
for s in "${SOURCES[@]}"; do key+="_${s}-$(srcVersion "$s")"; done
# The flags of the recipe below are part of what was built.
key+="_$(sed -n '/^# build-recipe/,/^# end-recipe/p' "$0" | sha1sum | cut -c1-10)"
key="${key//[~:+]/-}"
PREFIX="$CACHE/$key"
if [[ -f $PREFIX/.complete ]]; then
  echo "$PREFIX"
  exit 0
fi

echo "web-deps: building ${SOURCES[*]} for WebAssembly into $PREFIX (once)" >&2
WORK="$CACHE/src-$key"
mkdir -p "$WORK" "$PREFIX"
COMMON=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX"
  -DCMAKE_PREFIX_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF "-DCMAKE_CROSSCOMPILING_EMULATOR=$EMULATOR"
  -DCMAKE_POLICY_DEFAULT_CMP0074=NEW)
# Source package $1 into the current folder: the newest version the archive gives, going back
# through the older ones when a mirror lacks it (a security update's source may be missing).
fetch() {
  apt-get source -qq "$1" && return 0
  local v
  for v in $(apt-cache showsrc "$1" | awk '/^Version:/{print $2}' | sort -uVr); do
    find . -mindepth 1 -delete
    apt-get source -qq "$1=$v" && return 0
  done
  return 1
}
# Source package $1, unpacked (with Debian's patches) into $WORK/$1.
unpack() {
  local pkg="$1" dir="$WORK/$1"
  [[ -d $dir/src ]] && return 0
  rm -rf "$dir" && mkdir -p "$dir/get"
  (cd "$dir/get" && fetch "$pkg" >"$dir/fetch.log" 2>&1) || { cat "$dir/fetch.log" >&2; return 1; }
  mv "$(find "$dir/get" -mindepth 1 -maxdepth 1 -type d | head -1)" "$dir/src"
  rm -rf "$dir/get"
}
# Source package $1 built with CMake options $2... (or, after --configure, with its own configure
# script and those options), installed into the prefix; a library built before (its stamp) is
# kept, and a tree configured before keeps its configure checks, which are most of the time on a
# busy machine.
build() {
  local pkg="$1"
  shift
  [[ -f $PREFIX/.built-$pkg ]] && return 0
  local dir="$WORK/$pkg"
  unpack "$pkg"
  if [[ ${1:-} == --configure ]]; then
    shift
    (cd "$dir/src" && emconfigure ./configure --prefix="$PREFIX" "$@" && emmake make -j"$JOBS" &&
      emmake make install) >"$dir/build.log" 2>&1 || { tail -30 "$dir/build.log" >&2; return 1; }
  else
    emcmake cmake -S "$dir/src" -B "$dir/build" "${COMMON[@]}" "$@" >"$dir/configure.log" 2>&1 ||
      { tail -30 "$dir/configure.log" >&2; return 1; }
    cmake --build "$dir/build" -j"$JOBS" >"$dir/build.log" 2>&1 || { tail -30 "$dir/build.log" >&2; return 1; }
    cmake --install "$dir/build" >/dev/null
  fi
  touch "$PREFIX/.built-$pkg"
}
# build-recipe: what decides the cache's contents (the key above hashes these lines).
sdl2() { build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF; }
freetype() {
  build freetype -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$PREFIX" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BROTLI=ON
}
jpeg() { build libjpeg-turbo -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF; }
# zlib through its own configure script: its CMake file needs the Windows resources that
# Debian's source leaves out.
zlib() { build zlib --configure --static; }
png() {
  build libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_ROOT="$PREFIX"
}
ttf() { build libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_INSTALL=ON; }
# (and COMMON: Release, static, the prefix)
# end-recipe
if [[ -n ${VELMORA_WEB_DEPS_ONLY:-} ]]; then  # one library alone (by hand, or to mend one)
  "$VELMORA_WEB_DEPS_ONLY"
  exit
fi
# Configuring is mostly waiting for the compiler to start, so the independent libraries are
# configured side by side; freetype and libpng need zlib (one copy of it in the program),
# SDL2_ttf needs SDL2 and freetype.
zlib
sdl2 & a=$!
freetype & b=$!
jpeg & c=$!
ok=1
wait $a || ok=0
wait $b || ok=0
wait $c || ok=0
((ok)) || { echo "web-deps: a library did not build (logs in $WORK)" >&2; exit 1; }
ttf
png
rm -rf "$WORK"
touch "$PREFIX/.complete"
echo "$PREFIX"
