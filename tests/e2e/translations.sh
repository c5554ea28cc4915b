#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The programs speak Japanese under a Japanese locale and English elsewhere: --help, --version,
# the messages of a failure, and the manual pages the build writes for share/man/ja/.
source "$(dirname "$0")/lib.sh"
scratch
MIDI="$VELMORA_BUILD/tools/midi/velmora-midi"
locale -a 2>/dev/null | grep -qix 'ja_JP.utf8' || { echo "translations: no ja_JP.UTF-8 locale"; exit 77; }
unset LANGUAGE LC_ALL LC_MESSAGES

LANG=ja_JP.UTF-8 "$MIDI" --help >ja.txt
LANG=C.UTF-8 "$MIDI" --help >en.txt
grep -q '^使い方: velmora-midi dump FILE$' ja.txt || fail "the Japanese help: $(head -3 ja.txt)"
grep -q 'スタンダード MIDI ファイル' ja.txt || fail "the Japanese help's description: $(head -8 ja.txt)"
grep -q '^Usage: velmora-midi dump FILE$' en.txt || fail "the English help: $(head -3 en.txt)"
# Japanese lines are wrapped by their width on a terminal (two columns a character) too.
wide=$(python3 -c '
import sys, unicodedata
for line in open(sys.argv[1], encoding="utf-8"):
    line = line.rstrip("\n")
    if sum(2 if unicodedata.east_asian_width(c) in "WF" else 1 for c in line) > 79: print(line)
' ja.txt)
[[ -z $wide ]] || fail "Japanese help lines wider than 79 columns: $wide"
for prog in game/velmora tools/check/velmora-check tools/assetgen/velmora-assetgen tools/drive/velmora-drive; do
  help=$(LANG=ja_JP.UTF-8 "$VELMORA_BUILD/$prog" --help)
  [[ $help == "使い方: "* ]] || fail "$prog --help is not in Japanese: $(head -2 <<<"$help")"
done

version=$(LANG=ja_JP.UTF-8 "$MIDI" --version)
[[ $version == *$'\n'"ライセンス MIT"* ]] || fail "the Japanese --version: $version"
version=$("$MIDI" --version)
[[ $version == *$'\n'"License MIT"* ]] || fail "the English --version: $version"

rc=0
LANG=ja_JP.UTF-8 "$MIDI" dump missing.mid 2>err.txt || rc=$?
expect_eq "$rc" "1" "exit status of dump of a missing file"
expect_eq "$(cat err.txt)" "velmora-midi: missing.mid: そのようなファイルやディレクトリはありません" "the Japanese reason"
rc=0
LANG=ja_JP.UTF-8 "$MIDI" play --from soon missing.mid 2>err.txt || rc=$?
expect_eq "$rc" "2" "exit status of a wrong --from"
grep -q "'velmora-midi --help' を参照してください$" err.txt || fail "the Japanese usage error: $(cat err.txt)"

# A representative failure of each program, in Japanese under a Japanese locale and in English
# under C: PROGRAM | ARGUMENTS | STANDARD INPUT | JAPANESE | ENGLISH (each a part of standard
# error). velmora-drive's rows are the game's own: its error box when a load fails, its warnings
# on a damaged settings file, and the driver's report of a command it does not know.
mkdir -p "$XDG_CONFIG_HOME/velmora"
printf 'scale = 9\ntext_speed\n' >"$XDG_CONFIG_HOME/velmora/settings.ini"
while IFS='|' read -r prog argv input ja en; do
  for lang in ja_JP.UTF-8 C; do
    want=$en
    [[ $lang == C ]] || want=$ja
    # shellcheck disable=SC2086 # the arguments are words of the table
    said=$(LANG=$lang "$VELMORA_BUILD/$prog" $argv <<<"$input" 2>&1 >/dev/null) || true
    [[ $said == *"$want"* ]] || fail "$prog $argv under LANG=$lang: wanted '$want' in: $said"
  done
done <<'EOF'
tools/midi/velmora-midi|dump --bogus x.mid||velmora-midi: 不明なオプション '--bogus'; 'velmora-midi --help' を参照してください|velmora-midi: unknown option '--bogus'; see 'velmora-midi --help'
game/velmora|--scale 9||velmora: --scale は 1 から 4 までの整数をとります ('9' ではありません)|velmora: --scale takes a whole number from 1 to 4, not '9'
tools/check/velmora-check|nowhere||velmora-check: nowhere はフォルダーではありません|velmora-check: nowhere is not a folder
tools/assetgen/velmora-assetgen|--only nosuch out||velmora-assetgen: --only の名前はカタログにありません: 'nosuch'|velmora-assetgen: --only names no picture of the catalogue: 'nosuch'
tools/drive/velmora-drive||bogus|velmora-drive: 1 行目: bogus: 不明なコマンド: bogus|velmora-drive: line 1: bogus: unknown command: bogus
tools/drive/velmora-drive||load 3|velmora-drive: エラー: ロードしませんでした: |velmora-drive: error: Not loaded: 
tools/drive/velmora-drive||load 3|このスロットにはセーブがありません|there is no save in this slot
tools/drive/velmora-drive||quit|settings.ini:1: scale 9 は範囲 1 から 4 の外です。4 を使います|settings.ini:1: scale 9 is out of range 1 to 4; 4 is used
tools/drive/velmora-drive||quit|settings.ini:2: KEY = VALUE ではありません: "text_speed"。読み飛ばします|settings.ini:2: not KEY = VALUE: "text_speed"; skipped
EOF

# The manual pages in Japanese, beside the English ones.
for page in velmora.6 velmora-midi.1 velmora-check.1; do
  [[ $(zcat "$VELMORA_BUILD/man/ja/$page.gz") == *$'\n.SH 説明\n'* ]] || fail "man/ja/$page is not in Japanese"
  [[ $(zcat "$VELMORA_BUILD/man/$page.gz") == *$'\n.SH DESCRIPTION\n'* ]] || fail "man/$page is not in English"
done
echo "translations: ok"
