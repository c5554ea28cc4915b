#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Loads a generated song of N events as a whole process (start, read, parse, order, exit) and
# reports its time and peak resident size per item, beside midicsv (Debian's midicsv, a C
# reader that builds no song and writes to /dev/null) when that is installed.
#   bench/midi_load_process.sh [EVENTS] [RUNS]      defaults: 5000000 events, 3 runs
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
EVENTS=${1:-5000000}
RUNS=${2:-3}
BIN="$ROOT/build/bench/bench_midi_load"
[[ -x $BIN ]] || { echo "build first: $BIN is missing" >&2; exit 2; }
[[ -x /usr/bin/time ]] || { echo "needs /usr/bin/time (Debian package time)" >&2; exit 2; }
SONG=$(mktemp --suffix=.mid)
TIMES=$(mktemp)
trap 'rm -f "$SONG" "$TIMES"' EXIT
"$BIN" --write-song "$EVENTS" "$SONG"

# Prints "wall_s peak_kb" of one run of the command.
measure() {
  /usr/bin/time -o "$TIMES" -f '%e %M' "$@" >/dev/null 2>&1
  tail -1 "$TIMES"
}

ITEMS=$("$BIN" --load "$SONG" 2>/dev/null | sed -n 's/^items=\([0-9]*\).*/\1/p')
echo "song: $EVENTS events asked, $ITEMS items loaded, $(stat -c %s "$SONG") bytes"
for r in $(seq "$RUNS"); do
  read -r wall kb < <(measure "$BIN" --load "$SONG")
  line="run $r: velmora load ${wall} s, peak $((kb / 1024)) MiB, $((kb * 1024 / ITEMS)) B per item"
  if command -v midicsv >/dev/null; then
    read -r cwall ckb < <(measure midicsv "$SONG" /dev/null)
    line+="; midicsv ${cwall} s, peak $((ckb / 1024)) MiB"
  fi
  echo "$line"
done
