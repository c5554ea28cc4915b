#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the page's and the browser test's packages from the npm registry into a cache folder
# (once per version list) and prints the folder: js-synthesizer (FluidSynth as WebAssembly; 1.11.0
# is the last for Node 20) and puppeteer-core (drives Debian's chromium).
set -euo pipefail
PACKAGES=(js-synthesizer@1.11.0 puppeteer-core@24.43.1)
CACHE="${VELMORA_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/velmora/web}"
DIR="$CACHE/npm-$(echo "${PACKAGES[*]}" | sha1sum | cut -c1-10)"
if [[ ! -f $DIR/.complete ]]; then
  echo "web-npm: installing ${PACKAGES[*]}" >&2
  mkdir -p "$DIR"
  (cd "$DIR" && npm install --no-audit --no-fund --no-save --loglevel=error --prefix "$DIR" "${PACKAGES[@]}" >&2)
  touch "$DIR/.complete"
fi
echo "$DIR"
