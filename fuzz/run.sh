#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the fuzz targets with clang in build-fuzz and runs each for a while, seeded from the
# game's own files. A crash, a leak, a hang (10 s on one input) or a broken property fails the
# run; the input that caused it is left in build-fuzz/artifacts/ for tests/faults/corpus/.
#   fuzz/run.sh [SECONDS] [TARGET...]     SECONDS per target (default $FUZZ_SECONDS or 20)
#   FUZZ_SEED=N    the fuzzer's seed (default 1, so that a run from the same corpus repeats;
#                  0 picks a new one each run, for a search beyond what the suite checks)
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
B="$ROOT/build-fuzz"
SECONDS_EACH=${1:-${FUZZ_SECONDS:-20}}
SEED=${FUZZ_SEED:-1}
shift || true
TARGETS=("$@")
((${#TARGETS[@]})) || TARGETS=(fuzz_midi_file fuzz_script fuzz_page_select fuzz_jpeg fuzz_bmp fuzz_wave fuzz_save fuzz_settings fuzz_read_pages fuzz_thumbnail)

cmake -S "$ROOT" -B "$B" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
  -DVELMORA_FUZZ=ON -DVELMORA_BENCH=OFF -DBUILD_TESTING=OFF -DVELMORA_SANITIZE=fuzzer-no-link,address,undefined \
  "-DCMAKE_CXX_FLAGS=-O1 -fno-sanitize-recover=all -Wno-unknown-warning-option" \
  "-DCMAKE_C_FLAGS=-O1 -fno-sanitize-recover=all" >/dev/null
cmake --build "$B" -j"$(nproc)" --target "${TARGETS[@]}"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$ROOT/tests/sanitizers/lsan.supp:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export SDL_AUDIODRIVER=dummy VELMORA_MIDI_OUT=record

# The seeds: the game's own files of each kind, the variants of a kind that the game's files do
# not show (fuzz/seeds/KIND), and the inputs that once broke a target.
seeds() {
  case $1 in
  fuzz_midi_file) echo "$ROOT/data/files" ;;
  fuzz_script | fuzz_page_select) echo "$ROOT/resources/text" ;;
  fuzz_jpeg) echo "$ROOT/resources/jpeg" ;;
  fuzz_bmp) echo "$ROOT/resources/bitmap $ROOT/resources/icon $ROOT/fuzz/seeds/bmp" ;;
  fuzz_wave) echo "$ROOT/data/files" ;;
  fuzz_save) echo "$ROOT/fuzz/seeds/save" ;;
  fuzz_settings) echo "$ROOT/fuzz/seeds/settings" ;;
  fuzz_read_pages) echo "$ROOT/fuzz/seeds/read_pages" ;;
  fuzz_thumbnail) echo "$ROOT/fuzz/seeds/thumbnail" ;;
  esac
  local regress="$ROOT/tests/faults/corpus/${1#fuzz_}"
  [[ -d $regress ]] && echo "$regress"
  return 0
}

status=0
for t in "${TARGETS[@]}"; do
  corpus="$B/corpus/$t" artifacts="$B/artifacts/$t"
  mkdir -p "$corpus" "$artifacts"
  # shellcheck disable=SC2046
  if "$B/fuzz/$t" -max_total_time="$SECONDS_EACH" -seed="$SEED" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="$artifacts/" "$corpus" $(seeds "$t") >"$B/$t.log" 2>&1; then
    echo "fuzz: $t: $(grep -a -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$B/$t.log" | grep -o '[0-9]*$') inputs, no fault in ${SECONDS_EACH}s"
  else
    echo "fuzz: $t FAILED; log: $B/$t.log, inputs: $artifacts/" >&2
    tail -40 "$B/$t.log" >&2
    status=1
  fi
done
exit $status
