#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Skipping what was read, through velmora-drive with a private XDG_DATA_HOME: chapter 2 played
# twice. The first play needs a click for each of its steps; the second, with Ctrl held, reaches
# action mode with far fewer, since every page of it is in read.dat. Then the wheel shows the
# history of it.
source "$(dirname "$0")/lib.sh"
scratch
export SDL_AUDIODRIVER=dummy VELMORA_MIDI_OUT=record XDG_DATA_HOME="$SCRATCH/share"

# One play of chapter 2 from the title. The player clicks the command button whenever the game
# waits for it: the button is shown and the chapter did not move on by itself for 200 ms.
play() {
  local ctrl=$1 clicks=0 last=-1 state mode step shown
  coproc DRIVE_PROC { "$DRIVE" 2>/dev/null; }
  ask() { echo "$1" >&"${DRIVE_PROC[1]}"; }
  ask "click 300 200"
  [[ $ctrl == yes ]] && ask "hold ctrl"
  for _ in $(seq 400); do
    ask "wait 200"
    ask "state"
    read -r state <&"${DRIVE_PROC[0]}"
    # Read with bash alone: a python per look would make the script slow.
    [[ $state =~ \"mode\":\"([a-z]*)\" ]] && mode=${BASH_REMATCH[1]}
    [[ $state =~ \"storystep\":(-?[0-9]+) ]] && step=${BASH_REMATCH[1]}
    [[ $state =~ \"name\":\"Com1\",\"visible\":(true|false) ]] && shown=${BASH_REMATCH[1]}
    [[ $mode == koudou ]] && break
    if [[ $shown == true && $step == "$last" ]]; then
      ask "click 60 338"
      clicks=$((clicks + 1))
    fi
    last=$step
  done
  ask "wheel up"
  ask "state"
  read -r state <&"${DRIVE_PROC[0]}"
  ask "quit"
  wait "$DRIVE_PROC_PID" 2>/dev/null || true
  [[ $mode == koudou ]] || fail "chapter 2 did not reach action mode (ctrl $ctrl)"
  echo "$clicks"
  echo "$state" >"$SCRATCH/state_$ctrl.json"
}

first=$(play no)
[[ -f $XDG_DATA_HOME/velmora/read.dat ]] || fail "no read.dat after the first play"
second=$(play yes)
echo "chapter 2 to action mode: first play $first clicks, second play with Ctrl held $second clicks"
((first >= 59)) || fail "the first play took $first clicks, fewer than its 59 steps"
((second * 10 <= first)) || fail "the second play took $second clicks, not far fewer than $first"

# The history of the second play, over the game: the six narration lines of chapter 2.
state=$(cat "$SCRATCH/state_yes.json")
expect_eq "$(json_get "$state" 's["menu"]["screen"]')" "history" "screen after the wheel up"
expect_eq "$(json_get "$state" 's["history"]["count"]')" "6" "pages in the history"
expect_eq "$(json_get "$state" 's["history"]["last"][-1]["page"]')" "story2:6" "last page"
expect_eq "$(json_get "$state" 's["skip"]["skipping"]')" "True" "skipping with Ctrl held"
expect_eq "$(json_get "$state" 's["errors"]')" "[]" "errors"
echo "skip_read: ok"
