#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A game controller in the real game: the test program attaches SDL's virtual joystick to the
# process that runs the real window (on a private X server) and plays with its buttons.
source "$(dirname "$0")/lib.sh"
scratch
export SDL_AUDIODRIVER=dummy VELMORA_MIDI_OUT=record
private_display 800x600x24
VELMORA_TEST_DISPLAY=1 "$VELMORA_BUILD/tests/test_gui" --gtest_filter='Gamepad.*' \
  >"$SCRATCH/out.txt" 2>&1 || fail "the controller test failed: $(cat "$SCRATCH/out.txt")"
grep -q '^\[  PASSED  \] 1 test' "$SCRATCH/out.txt" || fail "the controller test did not run: $(cat "$SCRATCH/out.txt")"
echo "gamepad: ok"
