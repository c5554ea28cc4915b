#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the game's web page into build-web/site (incrementally): the libraries from
# scripts/web-deps.sh, js-synthesizer from the npm registry, then the page with emscripten.
#   VELMORA_WEB_BUILD   the build folder (default: build-web beside this script's folder)
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${VELMORA_WEB_BUILD:-$ROOT/build-web}"
DEPS="$("$ROOT/scripts/web-deps.sh")"
NPM="$("$ROOT/scripts/web-npm.sh")"
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
# Debian's python for emscripten's every step, not whichever python3 comes first in PATH (a
# version manager's shim costs seconds per compiler call).
[[ -x /usr/bin/python3 ]] && export EMSDK_PYTHON=/usr/bin/python3
if [[ ! -f $BUILD/CMakeCache.txt ]] || ! grep -q "^VELMORA_WEB_DEPS:PATH=$DEPS\$" "$BUILD/CMakeCache.txt"; then
  emcmake cmake -S "$ROOT/platform/web" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release \
    "-DCMAKE_CROSSCOMPILING_EMULATOR=$(command -v node);--no-experimental-fetch" \
    -DVELMORA_WEB_DEPS="$DEPS" -DVELMORA_WEB_NPM="$NPM/node_modules" >/dev/null
fi
cmake --build "$BUILD" -j"${VELMORA_JOBS:-2}"
echo "$BUILD/site"
