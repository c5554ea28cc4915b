#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# velmora-drive saves and loads with a private XDG_DATA_HOME: F5, a change, F9 gives back the
# same state and picture, each said by a notice for a moment; a save file of garbage is refused
# with its name and the game goes on.
source "$(dirname "$0")/lib.sh"
scratch
export SDL_AUDIODRIVER=dummy VELMORA_MIDI_OUT=record
SAVES="$XDG_DATA_HOME/velmora/saves"

# The whole state but what a load leaves on purpose: the errors, the saves' own report, the
# notice that says it, where the pointer is, and how many pages were ever read (a page read
# stays read, across loads and games).
game_state='{k: ({**v, "read_pages": None} if k == "history" else v) for k, v in s.items() if k not in ("errors", "saves", "notice", "pointer")}'

out=$(drive <<IN
click 300 200
$(for _ in $(seq 59); do echo "key q"; done)
wait 100
key f5
state
wait 1600
shot $SCRATCH/saved.png
set flag 4 9
key q
click 400 240
wait 500
state
key f9
state
wait 1600
shot $SCRATCH/loaded.png
quit
IN
)
mapfile -t lines < <(grep '^{' <<<"$out")
((${#lines[@]} == 3)) || fail "expected three states: $out"
expect_eq "$(json_get "${lines[0]}" 's["mode"]')" "koudou" "mode when saved"
[[ -f $SAVES/quick.sav && -f $SAVES/quick.png ]] || fail "no quick save in $SAVES"
head -1 "$SAVES/quick.sav" | grep -qx 'velmora-save 2' || fail "the save's first line"
[[ "$(json_get "${lines[1]}" "$game_state")" != "$(json_get "${lines[0]}" "$game_state")" ]] ||
  fail "the change changed nothing"
expect_eq "$(json_get "${lines[2]}" "$game_state")" "$(json_get "${lines[0]}" "$game_state")" "state after F9"
expect_eq "$(json_get "${lines[2]}" 's["errors"]')" "[]" "errors after F9"
expect_eq "$(json_get "${lines[0]}" 's["notice"]')" "セーブしました" "the notice after F5"
expect_eq "$(json_get "${lines[2]}" 's["notice"]')" "ロードしました" "the notice after F9"
cmp -s "$SCRATCH/saved.png" "$SCRATCH/loaded.png" || fail "the picture after F9 differs"

# A new game loads the quick save while the title's music is still fading out: the music stands
# as saved (stopped, and at the volume it had), not where the fade was.
loaded=$(drive <<'IN' | grep '^{'
wait 1500
click 300 200
wait 300
key f9
state
quit
IN
)
expect_eq "$(json_get "$loaded" 's["notice"]')" "ロードしました" "the notice of F9 during the fade"
expect_eq "$(json_get "$loaded" '[s["volume"], s["playing"]]')" \
  "$(json_get "${lines[0]}" '[s["volume"], s["playing"]]')" "the music after F9 during the fade"

# Garbage in slot 3: refused, naming the file; the game stands as it was and goes on.
head -c 3000 /dev/urandom >"$SAVES/slot03.sav"
out=$(drive <<'IN' 2>"$SCRATCH/stderr.txt"
click 300 200
key q
state
load 3
state
key q
state
quit
IN
)
mapfile -t lines < <(grep '^{' <<<"$out")
((${#lines[@]} == 3)) || fail "expected three states: $out"
json_get "${lines[1]}" 's["errors"][0]' | grep -q "$SAVES/slot03.sav: " || fail "the refusal does not name the file: ${lines[1]}"
grep -q "Not loaded: $SAVES/slot03.sav" "$SCRATCH/stderr.txt" || fail "nothing said on stderr"
expect_eq "$(json_get "${lines[1]}" "$game_state")" "$(json_get "${lines[0]}" "$game_state")" "state after the refused load"
expect_eq "$(json_get "${lines[2]}" 's["storystep"]')" "2" "the game goes on"
echo "PASS"
