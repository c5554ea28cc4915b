#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# velmora-drive drives the menu and the settings: Escape opens the menu over a rising caption,
# which then does not rise; the state says what the menu shows; settings are set by name, kept
# in settings.ini and read back by the next run; a damaged line gives a warning naming the file
# and the line, and the file's other values are kept.
source "$(dirname "$0")/lib.sh"
scratch
export SDL_AUDIODRIVER=dummy VELMORA_MIDI_OUT=record

caption_top='[c["top"] for c in s["controls"] if c["name"] == "scrollcaption"][0]'
out=$(drive <<'IN'
click 300 200
key q
key q
key q
key q
key q
key q
key q
key q
wait 200
key esc
state
wait 2000
state
key up
key up
key up
key enter
key left
setting text_speed 5
setting scale 9
state
key esc
key esc
wait 200
state
quit
IN
)
mapfile -t lines < <(grep '^{' <<<"$out")
((${#lines[@]} == 4)) || fail "expected four states: $out"
expect_eq "$(json_get "${lines[0]}" 's["menu"]["screen"]')" "menu" "screen after Escape"
expect_eq "$(json_get "${lines[0]}" 's["menu"]["selected"]')" "再開" "entry chosen at first"
top=$(json_get "${lines[0]}" "$caption_top")
((top > 88 && top < 360)) || fail "the caption was not rising when the menu opened (top $top)"
expect_eq "$(json_get "${lines[1]}" "$caption_top")" "$top" "caption top two seconds later, menu open"
expect_eq "$(json_get "${lines[1]}" 's["paused"]')" "True" "the game's pause"
expect_eq "$(json_get "${lines[2]}" 's["menu"]["screen"]')" "settings" "screen after 設定"
expect_eq "$(json_get "${lines[2]}" 's["settings"]')" \
  "{'music_volume': 90, 'effects_volume': 100, 'text_speed': 5, 'scale': 4, 'fullscreen': 'off', 'picture_scaling': 'sharp', 'skip_read': 'off', 'auto_speed': 3, 'auto_stop_in_place': 'on'}" \
  "settings"
expect_eq "$(json_get "${lines[2]}" 's["menu"]["entries"][0]["value"]')" "90" "music volume shown"
grep -q "^warning: scale 9 is out of range 1 to 4; 4 is used$" <<<"$out" || fail "no warning for scale 9: $out"
expect_eq "$(json_get "${lines[3]}" 's["menu"]["open"]')" "False" "menu after Escape twice"
now=$(json_get "${lines[3]}" "$caption_top")
((now < top)) || fail "the caption did not go on rising after the menu closed ($top, then $now)"
grep -q "^text_speed = 5$" "$XDG_CONFIG_HOME/velmora/settings.ini" || fail "text speed not kept"

# The next run reads them back; then a damaged line: a warning naming it, and the other lines.
state=$(printf 'state\n' | drive)
expect_eq "$(json_get "$state" 's["settings"]["music_volume"]')" "90" "music volume read back"
printf 'music_volume = 40\nvolume = 2\n\x00\x01garbage\n' >"$XDG_CONFIG_HOME/velmora/settings.ini"
state=$(printf 'state\n' | drive 2>"$SCRATCH/stderr.txt")
grep -q "warning: $XDG_CONFIG_HOME/velmora/settings.ini:3: damaged" "$SCRATCH/stderr.txt" \
  || fail "no warning naming the damaged line: $(cat "$SCRATCH/stderr.txt")"
expect_eq "$(json_get "$state" 's["settings"]["music_volume"]')" "40" "music volume beside a damaged line"
expect_eq "$(json_get "$state" 's["errors"]')" "[]" "errors"
echo "menu_drive: ok"
