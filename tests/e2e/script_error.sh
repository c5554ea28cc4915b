#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A broken line in a conversation is reported with the script, the line number and the line;
# the next click goes on with the next line and the conversation still ends.
source "$(dirname "$0")/lib.sh"
scratch
export VELMORA_MIDI_OUT=record
write_script ppl99 "最初の頁" "flag2=abc.壊れた行" "三番目の頁" "endcl"

out=$({ open_conversation ppl99; cat <<'CMDS'; } | drive
state
click 300 200
state
click 300 200
state
click 300 200
state
quit
CMDS
)
mapfile -t s <<<"$out"
(( ${#s[@]} == 4 )) || fail "expected 4 states, got: $out"
meswin() { json_get "$1" '[c for c in s["controls"] if c["name"]=="Meswin"][0]["caption"].split("\r\n")[0]'; }

expect_eq "$(meswin "${s[0]}")" "最初の頁" "the first page"
err=$(json_get "${s[1]}" 's["errors"][0] if s["errors"] else ""')
[[ $err == *ppl99*"line 2"*"flag2=abc."*"not a valid integer"* ]] || fail "the error does not say where: '$err'"
expect_eq "$(json_get "${s[1]}" 's["mesbusy"]')" "False" "mesbusy after the error"
expect_eq "$(json_get "${s[1]}" '[c for c in s["controls"] if c["name"]=="Pagecursor"][0]["visible"]')" "True" "page cursor after the error"
expect_eq "$(json_get "${s[1]}" 's["flags"][1]')" "0" "the broken flag command changed nothing"
expect_eq "$(meswin "${s[2]}")" "三番目の頁" "the next click goes on with the next line"
expect_eq "$(json_get "${s[3]}" 's["mode"]')" "koudou" "the conversation still ends"
echo "script error: ok"
