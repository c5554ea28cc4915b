#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Takes the screenshots of the AppStream metadata (dist/velmora.metainfo.xml.in) from the game
# itself, with the commands of shots.drive, and writes them here as compressed PNGs.
#   dist/screenshots/take.sh [BUILD]   (BUILD: the build tree, build/ by default)
set -euo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"
BUILD="${1:-$HERE/../../build}"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
(cd "$WORK" && SDL_AUDIODRIVER=dummy VELMORA_MIDI_OUT=record \
  "$BUILD/tools/drive/velmora-drive" <"$HERE/shots.drive" >/dev/null)
for f in title narration conversation place; do
  convert "$WORK/$f.png" -strip -define png:compression-level=9 "$HERE/$f.png"
done
ls -l "$HERE"/*.png
