#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The web page's figures (bench/web_figures.cjs) after building it, then the desktop game's CPU
# on the same screens in the same run (bench/window_cpu.sh, the build in build/), to set beside
# the page's.
#   bench/web_figures.sh [SECONDS]
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
SITE="$("$ROOT/scripts/web-build.sh" | tail -1)"
NPM="$("$ROOT/scripts/web-npm.sh")"
NODE_PATH="$NPM/node_modules" node "$ROOT/bench/web_figures.cjs" "$SITE" "${1:-10}"
echo "the desktop game, for comparison:"
"$ROOT/bench/window_cpu.sh" "${1:-10}"
