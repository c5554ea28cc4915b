#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# velmora-drive plays as a player of today's story games would: auto-advance takes a
# conversation's pages by itself and stops in the place; Tab and Enter open the same
# conversation as a click on the person; a controller's A takes a page; the message window hides
# with h and comes back with any key; the pointer is a hand over a person; saving over a used
# slot asks first; タイトルへ gives the title back as at start-up, from where w goes on from the
# latest save; the history credits Mina's own words at the gate to nobody, not to the guardian.
source "$(dirname "$0")/lib.sh"
scratch
export SDL_AUDIODRIVER=dummy VELMORA_MIDI_OUT=record

to_place() { echo "click 300 200"; for _ in $(seq 59); do echo "key q"; done; echo "wait 500"; }
states() { grep '^{' <<<"$1"; }

# Auto-advance through the traveller's conversation at place 1.
out=$(drive <<IN
$(open_conversation ppl11)
wait 100
auto on
state
wait 30000
state
quit
IN
)
mapfile -t lines < <(states "$out")
((${#lines[@]} == 2)) || fail "expected two states: $out"
expect_eq "$(json_get "${lines[0]}" 's["status"]')" "オート" "the status while auto is on"
expect_eq "$(json_get "${lines[1]}" 's["mode"]')" "koudou" "mode after the conversation went by itself"
expect_eq "$(json_get "${lines[1]}" 's["auto"]["on"]')" "False" "auto after reaching the place"
expect_eq "$(json_get "${lines[1]}" 's["history"]["count"]')" "6" "pages taken by auto-advance"
expect_eq "$(json_get "${lines[1]}" 's["status"]')" "" "the status once auto stopped"

# A click on the person, or Tab and Enter: the same conversation, the same page.
page='(s["mode"], s["mesname"], s["mesline"], [c["caption"] for c in s["controls"] if c["name"] == "Meswin"][0])'
out=$(drive <<IN
$(to_place)
move 400 241
state
click 400 241
wait 3000
state
quit
IN
)
mapfile -t clicked < <(states "$out")
expect_eq "$(json_get "${clicked[0]}" 's["pointer"]')" "hand" "the pointer over the person"
out=$(drive <<IN
$(to_place)
key tab
state
key enter
wait 3000
state
pad a
wait 3000
state
key h
state
key x
state
quit
IN
)
mapfile -t keyed < <(states "$out")
((${#keyed[@]} == 5)) || fail "expected five states: $out"
expect_eq "$(json_get "${keyed[0]}" 's["focus"]')" "ppl1" "the focus after Tab"
expect_eq "$(json_get "${keyed[1]}" "$page")" "$(json_get "${clicked[1]}" "$page")" "the page opened by Tab and Enter"
expect_eq "$(json_get "${keyed[1]}" 's["mesname"]')" "ppl11" "the conversation opened by Tab and Enter"
expect_eq "$(json_get "${keyed[2]}" 's["mesline"]')" "2" "the page after the controller's A"
expect_eq "$(json_get "${keyed[3]}" 's["message_window_hidden"]')" "True" "the window after h"
expect_eq "$(json_get "${keyed[4]}" 's["message_window_hidden"]')" "False" "the window after a key"
expect_eq "$(json_get "${keyed[4]}" 's["mesline"]')" "2" "the page after the key that showed the window"

# Saving over a used slot asks, いいえ chosen; タイトルへ asks too, then gives the title back.
out=$(drive <<IN
state
$(to_place)
save 1
key esc
choose セーブ
choose 1
state
choose いいえ
key esc
key esc
key esc
choose タイトルへ
state
choose はい
wait 10
state
key w
state
quit
IN
)
mapfile -t lines < <(states "$out")
((${#lines[@]} == 5)) || fail "expected five states: $out"
expect_eq "$(json_get "${lines[1]}" 's["menu"]["screen"]')" "confirm" "saving over slot 1"
expect_eq "$(json_get "${lines[1]}" 's["menu"]["selected"]')" "いいえ" "the answer chosen at first"
expect_eq "$(json_get "${lines[2]}" 's["menu"]["selected"]')" "いいえ" "the answer chosen at first for タイトルへ"
expect_title "${lines[3]}" "タイトルへ"
at_start='(s["mode"], s["storyno"], s["mesname"], s["mesline"], s["flags"], s["history"]["count"])'
expect_eq "$(json_get "${lines[3]}" "$at_start")" "$(json_get "${lines[0]}" "$at_start")" "the title as at start-up"
expect_eq "$(json_get "${lines[4]}" 's["mode"]')" "koudou" "w on the title after タイトルへ"
expect_eq "$(json_get "${lines[4]}" 's["saves"]["last"]')" "loaded from slot 1" "what w went on from"

# At the gate, Mina gives her name between the guardian's lines (ppl21, line 8).
out=$(drive <<IN
click 300 200
call koudouon
set flag 11 3
set placeno 2
set mesname ppl21
call messagestart
auto on
wait 40000
state
quit
IN
)
state=$(states "$out")
expect_eq "$(json_get "$state" '[p["speaker"] for p in s["history"]["last"] if p["page"] == "ppl21:8"]')" "['']" "who ppl21:8 is credited to"
expect_eq "$(json_get "$state" '[p["speaker"] for p in s["history"]["last"] if p["page"] == "ppl21:9"]')" "['門の番人']" "who ppl21:9 is credited to"
echo "play_drive: ok"
