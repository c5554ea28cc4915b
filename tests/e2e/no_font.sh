#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real game on a desktop without a Japanese font: it says what is missing and how to
# install it, and ends with status 1 (no abort, no core dump, no window left waiting).
source "$(dirname "$0")/lib.sh"
scratch
mkdir -p "$SCRATCH/no-fonts"
cat >"$SCRATCH/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>$SCRATCH/no-fonts</dir>
  <cachedir>$SCRATCH/font-cache</cachedir>
</fontconfig>
CONF
export FONTCONFIG_FILE="$SCRATCH/fonts.conf"
if command -v fc-list >/dev/null && fc-list | grep -q .; then fail "the test's fontconfig still finds fonts: $(fc-list | head -3)"; fi
export SDL_AUDIODRIVER=dummy VELMORA_MIDI_OUT=record VELMORA_MIDI_RECORD="$SCRATCH/midi.log"
private_display

rc=0
timeout 60 "$VELMORA_BUILD/game/velmora" 2>"$SCRATCH/stderr.txt" || rc=$?
err=$(cat "$SCRATCH/stderr.txt")
[[ $rc != 124 ]] || fail "the game kept running without its font"
expect_eq "$rc" "1" "exit status without a Japanese font ($err)"
[[ $err == *"No Japanese Gothic font found"* ]] || fail "the message does not say what is missing: $err"
[[ $err == *"apt-get install fonts-ipafont-gothic"* ]] || fail "the message does not say how to install it: $err"
[[ $err != *"terminate called"* ]] || fail "the game aborted: $err"
echo "no_font: ok"
