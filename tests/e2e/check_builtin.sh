#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# velmora-check on the built-in story: nothing wrong, and the ending is reached.
source "$(dirname "$0")/lib.sh"
CHECK="$VELMORA_BUILD/tools/check/velmora-check"
scratch
set +e
out=$("$CHECK" "$SCRATCH" 2>/dev/null)
rc=$?
set -e
echo "$out"
expect_eq "$rc" 0 "exit status"
grep -q "^story: the ending (gameover) is reached in [0-9]* actions: command button (chapter 2) ×59, " <<<"$out" ||
  fail "no path to the ending"
grep -q "^story: no dead ends; the ending can be reached from every state$" <<<"$out" || fail "dead ends reported"
grep -q "^velmora-check: no problems$" <<<"$out" || fail "problems reported"
