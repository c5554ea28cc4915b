#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The window closed (call gameclose) at every phase, through velmora-drive: on the title, while
# a caption rises, in a chapter, while the music fades, during a conversation and in a place.
# Input after the close changes nothing, nothing is reported, and the program ends cleanly.
source "$(dirname "$0")/lib.sh"
scratch

declare -A PHASES=(
  [title]="wait 300"
  [caption]="wait 9000"
  [chapter]=$'wait 500\nclick 300 180\nwait 1500'
  [fade]=$'wait 500\nkey q\nwait 100'
  [conversation]=$'wait 500\nclick 300 180\nset storyno 2\nset placeno 1\nset flag 1 1\ncall koudouon\nclick 400 241\nwait 30'
  [place]=$'wait 500\nclick 300 180\nset placeno 1\ncall koudouon\nwait 100'
)
for phase in "${!PHASES[@]}"; do
  out=$(printf '%s\nstate\ncall gameclose\nwait 3000\nclick 300 180\nkey q\nstate\nquit\n' "${PHASES[$phase]}" |
    "$DRIVE" 2>"$SCRATCH/stderr.txt") || fail "$phase: velmora-drive failed: $(cat "$SCRATCH/stderr.txt")"
  before=$(grep '^{' <<<"$out" | sed -n 1p)
  after=$(grep '^{' <<<"$out" | sed -n 2p)
  [[ -n $after ]] || fail "$phase: no state after the close: $out"
  expect_eq "$(json_get "$after" 's["closed"]')" "True" "$phase: closed"
  expect_eq "$(json_get "$after" 's["errors"]')" "[]" "$phase: errors after the close"
  for field in mode mesline titletick captiontop midifade storystep; do
    expect_eq "$(json_get "$after" "s['$field']")" "$(json_get "$before" "s['$field']")" "$phase: $field after the close"
  done
  if grep -q "ERROR: \(Address\|Leak\)Sanitizer\|runtime error" "$SCRATCH/stderr.txt"; then
    fail "$phase: $(cat "$SCRATCH/stderr.txt")"
  fi
done
echo "faults_close: ok (${!PHASES[*]})"
