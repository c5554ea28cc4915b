#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# ./run.sh --web [PORT]: builds the page (scripts/web-build.sh) and serves build-web/site on
# 127.0.0.1 until interrupted; prints the address to open.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
SITE="$("$ROOT/scripts/web-build.sh" | tail -1)"
echo "run.sh: serving $SITE (Ctrl+C ends it)" >&2
exec node "$ROOT/platform/web/serve.mjs" "$SITE" "${1:-8080}"
