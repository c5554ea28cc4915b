#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The game finds its data folder wherever it is started: a folder that holds the data is used
# as it is (its loose files apply); from any other folder the build tree's programs run in
# data/ of the source tree; a program that finds no data folder says where it looked and goes
# on without its sounds and music.
source "$(dirname "$0")/lib.sh"
WORK=$(mktemp -d)
at_exit 'rm -rf "$WORK"'
export SDL_AUDIODRIVER=dummy VELMORA_MIDI_OUT=record
mkdir "$WORK/elsewhere"
data=$(cd "$VELMORA_SOURCE/data" && pwd -P)

# From a folder without data, the drive tool of the build tree runs in the source's data/.
state=$(cd "$WORK/elsewhere" && printf 'wait 3000\nstate\n' | "$DRIVE" 2>"$WORK/err.txt")
expect_title "$state" "the drive tool away from the data folder"
! grep -q "data folder" "$WORK/err.txt" || fail "said: $(cat "$WORK/err.txt")"

# A folder that holds the data is used as it is: its broken sound effect is the one read.
cp -r "$VELMORA_SOURCE/data" "$WORK/mine"
echo "not a sound" >"$WORK/mine/files/se_move.wav"
state=$(cd "$WORK/mine" && printf 'wait 100\nstate\n' | "$DRIVE" 2>/dev/null)
[[ $(json_get "$state" 's["errors"]') == *se_move.wav* ]] || fail "the loose sound was not read: $state"
# ... and a picture asked for by a relative path is written where the tool was started.
(cd "$WORK/elsewhere" && printf 'shot title.png\n' | "$DRIVE" >/dev/null 2>&1)
[[ -f $WORK/elsewhere/title.png ]] || fail "shot title.png did not land in the start folder"

# A program outside its build tree, with no data folder installed beside it.
mkdir -p "$WORK/loose/bin"
cp "$DRIVE" "$WORK/loose/bin/"
state=$(cd "$WORK/elsewhere" && printf 'wait 100\nstate\n' | "$WORK/loose/bin/velmora-drive" 2>"$WORK/err.txt")
expect_eq "$(grep "data folder" "$WORK/err.txt")" \
  "velmora-drive: found no data folder (one whose files/ holds 1.mid and the sound effects); looked in $WORK/elsewhere, $WORK/loose/share/velmora. Going on without the sounds and the music." \
  "what the program says"
expect_eq "$(json_get "$state" 's["mode"]')" "title" "mode without data"
# ... until one is installed beside it.
mkdir -p "$WORK/loose/share"
cp -r "$VELMORA_SOURCE/data" "$WORK/loose/share/velmora"
state=$(cd "$WORK/elsewhere" && printf 'wait 100\nstate\n' | "$WORK/loose/bin/velmora-drive" 2>"$WORK/err.txt")
expect_eq "$(json_get "$state" 's["errors"]')" "[]" "errors with the data folder beside the program"

# The game itself, started from another folder, opens its window in the source's data/.
expect_game_in "$VELMORA_BUILD/game/velmora" "$WORK/elsewhere" "$data"
! grep -q "data folder" "$GAME_SAID" || fail "the game said: $(cat "$GAME_SAID")"
echo "data_folder: ok"
