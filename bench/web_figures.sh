#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The web page's figures (bench/web_figures.cjs) after building it; for the desktop game's CPU
# beside them, bench/window_cpu.sh.
#   bench/web_figures.sh [SECONDS]
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
SITE="$("$ROOT/scripts/web-build.sh" | tail -1)"
NPM="$("$ROOT/scripts/web-npm.sh")"
NODE_PATH="$NPM/node_modules" exec node "$ROOT/bench/web_figures.cjs" "$SITE" "${1:-10}"
