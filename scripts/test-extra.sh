#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The slower half of ./test.sh: the whole suite again under AddressSanitizer with
# UndefinedBehaviorSanitizer (build-asan), the threaded MIDI and platform tests under
# ThreadSanitizer (build-tsan), a short run of every fuzz target (build-fuzz), and the game in a
# web page played in headless Chromium beside velmora-drive (build-web; scripts/test-web.sh).
#   scripts/test-extra.sh [asan] [tsan] [fuzz] [web]   only the stages named (all when none is)
#   FUZZ_SECONDS=N                               seconds per fuzz target (default in fuzz/run.sh)
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
JOBS=$(nproc)
SUP="$ROOT/tests/sanitizers"
STAGES=("$@")
((${#STAGES[@]})) || STAGES=(asan tsan fuzz web)

# Leaks are failures, UB stops the program, and only third-party findings are suppressed.
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
export LSAN_OPTIONS="suppressions=$SUP/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$SUP/ubsan.supp"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$SUP/tsan.supp"

stage() { printf '\n==== %s (%s)\n' "$1" "$(date +%T)"; }

for s in "${STAGES[@]}"; do
  case $s in
  asan)
    stage "AddressSanitizer + UndefinedBehaviorSanitizer: the whole suite in build-asan"
    cmake -S "$ROOT" -B "$ROOT/build-asan" -DVELMORA_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug \
      -DVELMORA_SANITIZE=address,undefined \
      "-DCMAKE_CXX_FLAGS=-O1 -fno-sanitize-recover=all" "-DCMAKE_C_FLAGS=-O1 -fno-sanitize-recover=all" \
      -DCMAKE_EXE_LINKER_FLAGS= >/dev/null
    cmake --build "$ROOT/build-asan" -j"$JOBS"
    # The real window draws with SDL's software renderer here: Mesa, which SDL would otherwise
    # load, is unloaded before the leak report and leaves leaks that no suppression can name.
    # A session bus, as on a desktop, keeps SDL's D-Bus support from leaking on its failure.
    (cd "$ROOT/build-asan" &&
      SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 \
        dbus-run-session -- ctest --output-on-failure -j"$JOBS" --timeout 900)
    ;;
  tsan)
    stage "ThreadSanitizer: test_midi and test_platform in build-tsan"
    cmake -S "$ROOT" -B "$ROOT/build-tsan" -DVELMORA_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug \
      -DVELMORA_SANITIZE=thread "-DCMAKE_CXX_FLAGS=-O1" "-DCMAKE_C_FLAGS=-O1" >/dev/null
    targets=()
    for t in test_midi test_platform; do [[ -d $ROOT/tests/${t#test_} ]] && targets+=(--target "$t"); done
    cmake --build "$ROOT/build-tsan" -j"$JOBS" "${targets[@]}"
    # Only those two programs are built here; their tests are the ones CTest discovered.
    (cd "$ROOT/build-tsan" && ctest --output-on-failure -j"$JOBS" --timeout 900 -E '^e2e\.|_NOT_BUILT$')
    ;;
  fuzz)
    stage "libFuzzer: a short run of every fuzz target in build-fuzz"
    "$ROOT/fuzz/run.sh"
    ;;
  web)
    stage "The web page: built with emscripten in build-web, played in headless Chromium"
    "$ROOT/scripts/test-web.sh"
    ;;
  *) echo "test-extra.sh: unknown stage '$s' (asan, tsan, fuzz, web)" >&2; exit 2 ;;
  esac
done
