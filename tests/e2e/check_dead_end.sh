#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# velmora-check on a story whose first conversation leaves place 1 empty: the dead end is
# found, the ending is lost, the exit status says so; a folder that is not there gives 2.
source "$(dirname "$0")/lib.sh"
CHECK="$VELMORA_BUILD/tools/check/velmora-check"
scratch
# The fixture is kept in UTF-8; the game reads Shift-JIS.
mkdir -p text
for f in "$VELMORA_SOURCE"/tests/fixtures/check/dead_end/text/*.txt; do
  iconv -f UTF-8 -t CP932 "$f" | sed 's/$/\r/' >"text/$(basename "$f")"
done
set +e
out=$("$CHECK" "$SCRATCH" 2>"$SCRATCH/progress")
rc=$?
set -e
echo "$out"
expect_eq "$rc" 1 "exit status"
grep -q "^story: the ending (gameover) cannot be reached$" <<<"$out" || fail "ending not reported lost"
grep -q "^story: dead end: exploring place 1 (background bg106), flags 1=2; nothing the player does changes it; reached by: command button (chapter 2) ×59, person 1 at place 1 (ppl11), next page (ppl11) ×3$" <<<"$out" ||
  fail "dead end not found"
grep -q "^story: 64 states from which the ending cannot be reached$" <<<"$out" || fail "lost states not counted"
grep -q "^velmora-check: 3 problems$" <<<"$out" || fail "problem count"
grep -q "states explored" "$SCRATCH/progress" || fail "no progress line on standard error"

set +e
"$CHECK" "$SCRATCH/no-such-folder" >/dev/null 2>&1
rc=$?
set -e
expect_eq "$rc" 2 "exit status for a missing folder"
