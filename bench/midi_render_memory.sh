#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Peak resident size of velmora-midi render against fluidsynth -F on the same song and sound
# font (the peer a user would reach for), each as a whole process, one pair of runs at a time.
#   bench/midi_render_memory.sh [SONG] [RUNS]      defaults: data/files/1.mid (the title song), 5
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
SONG=${1:-$ROOT/data/files/1.mid}
RUNS=${2:-5}
BIN="$ROOT/build/tools/midi/velmora-midi"
FONT=${VELMORA_SOUNDFONT:-/usr/share/sounds/sf2/default-GM.sf2}
[[ -x $BIN ]] || { echo "build first: $BIN is missing" >&2; exit 2; }
[[ -x /usr/bin/time ]] || { echo "needs /usr/bin/time (Debian package time)" >&2; exit 2; }
command -v fluidsynth >/dev/null || { echo "needs fluidsynth" >&2; exit 2; }
OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT

# Prints "wall_s peak_kb" of one run of the command.
measure() {
  /usr/bin/time -o "$OUT/time" -f '%e %M' "$@" >/dev/null 2>&1
  tail -1 "$OUT/time"
}

echo "song: $SONG; sound font: $FONT"
for r in $(seq "$RUNS"); do
  read -r wall kb < <(measure "$BIN" render --soundfont "$FONT" "$SONG" "$OUT/v.wav")
  read -r fwall fkb < <(measure fluidsynth -q -n -i -F "$OUT/f.wav" "$FONT" "$SONG")
  echo "run $r: velmora-midi render ${wall} s, peak ${kb} kB; fluidsynth -F ${fwall} s, peak ${fkb} kB"
done
