#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A conversation page is typed into the message window with its portrait, the lines after an
# opening quote indented, and a click asks for the next page.
source "$(dirname "$0")/lib.sh"
scratch
export VELMORA_MIDI_OUT=record
write_script ppl99 "ch002「砂の向こうから来たのかい」kg0老人はそう言って笑った。" "二頁目" "endcl"

out=$({ open_conversation ppl99; cat <<'CMDS'; } | drive
state
shot page.png
click 300 200
state
quit
CMDS
)
mapfile -t s <<<"$out"
(( ${#s[@]} == 2 )) || fail "expected 2 states, got: $out"
expect_eq "$(json_get "${s[0]}" '[c for c in s["controls"] if c["name"]=="Meswin"][0]["caption"]')" \
  "$(printf '「砂の向こうから来たのかい」\r\n  老人はそう言って笑った。\r\n  \r\n  \r\n  \r\n  \r\n  \r\n  ')" "the typed page"
expect_eq "$(json_get "${s[0]}" '[c for c in s["controls"] if c["name"]=="Chara"][0]["picture"]')" "ch002" "portrait"
expect_eq "$(json_get "${s[0]}" 's["mesline"]')" "1" "page 1"
expect_eq "$(json_get "${s[1]}" 's["mesline"]')" "2" "page 2 after a click"
[[ -s page.png ]] || fail "no screenshot"
echo "script typing: ok"
