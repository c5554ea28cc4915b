#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The title left alone: the narration of story1 rises line by line, and the game starts by
# itself 8834 ticks after start-up, in chapter 2.
source "$(dirname "$0")/lib.sh"
scratch
export VELMORA_MIDI_OUT=record

out=$(drive <<'CMDS'
wait 4890
state
wait 10
state
wait 83430
state
wait 10
state
quit
CMDS
)
mapfile -t s <<<"$out"
(( ${#s[@]} == 4 )) || fail "expected 4 states, got: $out"
caption() { json_get "$1" '[c for c in s["controls"] if c["name"]=="scrollcaption"][0]["caption"]'; }

expect_eq "$(json_get "${s[0]}" 's["mesline"]')" "0" "before tick 490 no narration"
expect_eq "$(caption "${s[0]}")" "Velmora" "the game's name stands first"
expect_eq "$(json_get "${s[1]}" 's["mesline"]')" "1" "line 1 at tick 490"
first=$(caption "${s[1]}")
[[ $first == 遠い昔* ]] || fail "the first narration line is not shown: $first"

expect_eq "$(json_get "${s[2]}" 's["mode"]')" "title" "still the title at tick 8833"
expect_eq "$(json_get "${s[2]}" 's["mesline"]')" "16" "all of story1 asked for"
expect_eq "$(json_get "${s[2]}" '[c for c in s["controls"] if c["name"]=="Bg"][0]["top"]')" "0" "the picture slid to its top"

expect_eq "$(json_get "${s[3]}" 's["mode"]')" "story" "the game starts at tick 8834"
expect_eq "$(json_get "${s[3]}" 's["storyno"]')" "2" "chapter 2"
for st in "${s[@]}"; do
  expect_eq "$(json_get "$st" 'len(s["errors"])')" "0" "errors during the title: $(json_get "$st" 's["errors"]')"
done
echo "title sequence: ok"
