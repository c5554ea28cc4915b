#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The browser stage of ./test.sh: builds the page (scripts/web-build.sh) and plays it in
# headless Chromium beside velmora-drive (tests/web/browser_test.cjs). Needs the desktop build
# in build/ for velmora-drive.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
SITE="$("$ROOT/scripts/web-build.sh" | tail -1)"
NPM="$("$ROOT/scripts/web-npm.sh")"
SCRATCH="$(mktemp -d)"
trap 'rm -rf "$SCRATCH"' EXIT
cmake --build "$ROOT/build" -j"${VELMORA_JOBS:-2}" --target velmora-drive --target velmora-midi >/dev/null
# velmora-drive runs in the data folder, as the page's program does.
cd "$ROOT/data"
NODE_PATH="$NPM/node_modules" node "$ROOT/tests/web/browser_test.cjs" "$SITE" "$ROOT/build/tools/drive/velmora-drive" \
  "${VELMORA_WEB_SCRATCH:-$SCRATCH}"
