#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every program's command line as a user meets it: --help and --version answer on standard
# output with status 0 (and do nothing else: the game opens no window, the asset generator
# writes no file); the version is the project's; a wrong command line gets one line on standard
# error and status 2.
source "$(dirname "$0")/lib.sh"
WORK=$(mktemp -d)
at_exit 'rm -rf "$WORK"'
cd "$WORK"
# No display: a game that started instead of answering would fail on it.
unset DISPLAY WAYLAND_DISPLAY
VERSION=$(sed -n 's/^project(velmora VERSION \([0-9.]*\).*/\1/p' "$VELMORA_SOURCE/CMakeLists.txt")
[[ -n $VERSION ]] || fail "no version in CMakeLists.txt"

declare -A BIN=(
  [velmora]=game/velmora [velmora-drive]=tools/drive/velmora-drive
  [velmora-midi]=tools/midi/velmora-midi [velmora-check]=tools/check/velmora-check
  [velmora-assetgen]=tools/assetgen/velmora-assetgen
)

# program | arguments | status | stdout: first line (a pattern) | stderr: the whole (a pattern)
cases=$(cat <<EOF_CASES
velmora|--help|0|Usage: velmora \[OPTION\]\.\.\.|
velmora|-h|0|Usage: velmora \[OPTION\]\.\.\.|
velmora|--version|0|velmora \(Velmora\) $VERSION|
velmora|--scale-to-fit|2||velmora: unknown option '--scale-to-fit'; see 'velmora --help'
velmora|extra|2||velmora: unexpected operand 'extra'; see 'velmora --help'
velmora|--scale 5|2||velmora: --scale takes a whole number from 1 to 4, not '5'; see 'velmora --help'
velmora-drive|--help|0|Usage: velmora-drive \[OPTION\]\.\.\.|
velmora-drive|--version|0|velmora-drive \(Velmora\) $VERSION|
velmora-drive|-x|2||velmora-drive: unknown option '-x'; see 'velmora-drive --help'
velmora-midi|--help|0|Usage: velmora-midi dump FILE|
velmora-midi|play --help|0|Usage: velmora-midi dump FILE|
velmora-midi|--version|0|velmora-midi \(Velmora\) $VERSION|
velmora-midi||2||velmora-midi: no command given \(dump, devices, play or render\); see 'velmora-midi --help'
velmora-midi|stop|2||velmora-midi: unknown command 'stop' \(dump, devices, play or render\); see 'velmora-midi --help'
velmora-midi|play|2||velmora-midi: play needs FILE; see 'velmora-midi --help'
velmora-midi|play song.mid --volume 300|2||velmora-midi: --volume takes a whole number from 0 to 255, not '300'; see 'velmora-midi --help'
velmora-midi|render song.mid --loop|2||velmora-midi: option '--loop' belongs to the command 'play'; see 'velmora-midi --help'
velmora-check|--help|0|Usage: velmora-check \[OPTION\]\.\.\. \[DIR\]|
velmora-check|--version|0|velmora-check \(Velmora\) $VERSION|
velmora-check|--max-states many|2||velmora-check: --max-states takes a whole number from 1 to 1000000000, not 'many'; see 'velmora-check --help'
velmora-check|--graph|2||velmora-check: option '--graph' needs a value \(FILE\); see 'velmora-check --help'
velmora-assetgen|--help|0|Usage: velmora-assetgen \[OPTION\]\.\.\. OUTROOT|
velmora-assetgen|--version|0|velmora-assetgen \(Velmora\) $VERSION|
velmora-assetgen||2||velmora-assetgen: needs OUTROOT; see 'velmora-assetgen --help'
velmora-assetgen|--only BG001 --only BG999 out|2||velmora-assetgen: --only names no picture of the catalogue: 'BG999'; see 'velmora-assetgen --help'
velmora-assetgen|--only|2||velmora-assetgen: option '--only' needs a value \(NAME\); see 'velmora-assetgen --help'
EOF_CASES
)

n=0
while IFS='|' read -r prog args status out err; do
  rc=0
  # shellcheck disable=SC2086  # the arguments are words
  "$VELMORA_BUILD/${BIN[$prog]}" $args >stdout.txt 2>stderr.txt </dev/null || rc=$?
  what="$prog $args"
  expect_eq "$rc" "$status" "exit status of '$what' (stderr: $(cat stderr.txt))"
  if [[ -n $out ]]; then
    [[ $(head -1 stdout.txt) =~ ^$out$ ]] || fail "'$what' printed: $(head -3 stdout.txt)"
  else
    [[ ! -s stdout.txt ]] || fail "'$what' printed on standard output: $(head -3 stdout.txt)"
  fi
  if [[ -n $err ]]; then
    [[ $(wc -l <stderr.txt) -eq 1 && $(cat stderr.txt) =~ ^$err$ ]] || fail "'$what' said: $(cat stderr.txt)"
  else
    [[ ! -s stderr.txt ]] || fail "'$what' said on standard error: $(cat stderr.txt)"
  fi
  rm -f stdout.txt stderr.txt
  [[ -z $(ls -A) ]] || fail "'$what' left files behind: $(ls -A)"
  n=$((n + 1))
done <<<"$cases"

# No line of any help is wider than a terminal.
for prog in "${!BIN[@]}"; do
  "$VELMORA_BUILD/${BIN[$prog]}" --help >help.txt
  wide=$(awk 'length > 79' help.txt)
  [[ -z $wide ]] || fail "$prog --help has lines wider than 79 columns: $wide"
  rm help.txt
done
# velmora-drive goes on after a command of its input that it cannot do, answers it on standard
# output, names it on standard error and ends with status 1; input it could do ends with 0.
rc=0
printf 'wait 10\nbogus 3\nwait\nstate\n' | "$VELMORA_BUILD/tools/drive/velmora-drive" >stdout.txt 2>stderr.txt || rc=$?
expect_eq "$rc" 1 "velmora-drive's status after commands it could not do"
# (Standard error may also hold the sound system's own notes.)
expect_eq "$(grep '^velmora-drive: ' stderr.txt)" "velmora-drive: line 2: bogus: unknown command: bogus
velmora-drive: line 3: wait: usage: wait MS" "velmora-drive's standard error"
expect_eq "$(sed -n 1,2p stdout.txt)" "error: unknown command: bogus
error: usage: wait MS" "velmora-drive's answers"
[[ $(sed -n 3p stdout.txt) == '{"mode":"title"'* ]] || fail "velmora-drive stopped at a bad command: $(cat stdout.txt)"
rc=0
printf 'wait 10\nquit\n' | "$VELMORA_BUILD/tools/drive/velmora-drive" >stdout.txt 2>stderr.txt || rc=$?
expect_eq "$rc" 0 "velmora-drive's status after good input (stderr: $(cat stderr.txt))"
[[ -z $(grep '^velmora-drive: ' stderr.txt) ]] || fail "velmora-drive named a failure of good input: $(cat stderr.txt)"
rm -f stdout.txt stderr.txt
echo "command_line: $n command lines: ok"
