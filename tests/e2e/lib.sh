# SPDX-License-Identifier: MIT
# Shared helpers for the end-to-end scripts (sourced, not run as a test).
# VELMORA_BUILD and VELMORA_SOURCE come from CTest.
set -euo pipefail
DRIVE="$VELMORA_BUILD/tools/drive/velmora-drive"
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb.sh"

fail() { echo "FAIL: $*" >&2; exit 1; }
expect_eq() { [[ "$1" == "$2" ]] || fail "$3: expected '$2', got '$1'"; }

# at_exit "COMMAND": runs COMMAND when the script ends, the last registered first.
AT_EXIT=()
at_exit() { AT_EXIT+=("$1"); }
run_at_exit() {
  local i
  for ((i = ${#AT_EXIT[@]} - 1; i >= 0; i--)); do eval "${AT_EXIT[i]}" || true; done
}
trap run_at_exit EXIT

# A scratch folder with the game's data, as the working directory; the player's settings and
# saves are kept in it too, so that a test neither reads nor changes those of whoever runs it.
scratch() {
  SCRATCH=$(mktemp -d)
  at_exit 'rm -rf "$SCRATCH"'
  cp -r "$VELMORA_SOURCE/data/." "$SCRATCH/"
  cd "$SCRATCH"
  export XDG_CONFIG_HOME="$SCRATCH/config"
  export XDG_DATA_HOME="$SCRATCH/share"
}

# A private X server for this script, stopped when it ends; DISPLAY names it.
private_display() {
  start_xvfb "$@" || fail "no X server for the test"
  at_exit stop_xvfb
}

# A window manager on the private display, as a desktop has (full screen is asked of it), stopped
# when the script ends. Returns once it has taken the display.
window_manager() {
  openbox --sm-disable >/dev/null 2>&1 &
  local wm=$!
  at_exit "stop_process $wm"
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.1
  done
  fail "the window manager did not start"
}

# shot FILE [WINDOW]: a screenshot of the window (the whole screen without one).
shot() { import -display "$DISPLAY" -window "${2:-root}" "$1"; }

# mixed_blocks FILE X Y W H: how many of the 2 x 2 pixel blocks in that part of the picture hold
# more than one colour (none where a picture was enlarged pixel by pixel).
mixed_blocks() {
  convert "$1" -crop "$4x$5+$2+$3" +repage -depth 8 rgb:- | python3 -c '
import sys
w, h = int(sys.argv[1]), int(sys.argv[2])
d = sys.stdin.buffer.read()
px = lambda x, y: d[3 * (y * w + x):3 * (y * w + x) + 3]
print(sum(1 for y in range(0, h - 1, 2) for x in range(0, w - 1, 2)
          if len({px(x, y), px(x + 1, y), px(x, y + 1), px(x + 1, y + 1)}) > 1))' "$4" "$5"
}

# stop_process PID: asks the process to end (SIGTERM), waits up to 10 s, then kills it. Run it
# for a game before its X server goes, so that the game ends as a player's would.
stop_process() {
  kill "$1" 2>/dev/null || return 0
  for _ in $(seq 100); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  kill -9 "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

# find_window NAME [SECONDS]: prints the id of the viewable window titled NAME (an anchored
# pattern) once it has stayed the same for half a second: SDL may replace the first window it
# makes when it sets up its renderer. Fails after SECONDS (default 30).
find_window() {
  local last="" id
  for _ in $(seq $((${2:-30} * 2))); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)
    if [[ -n $id ]] && xwininfo -id "$id" 2>/dev/null | grep -q 'IsViewable'; then
      [[ $id == "$last" ]] && { echo "$id"; return 0; }
      last=$id
    else
      last=""
    fi
    sleep 0.5
  done
  return 1
}

# window_size: the size of the window $WID, as "W x H".
window_size() { xwininfo -id "$WID" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w " x " h}'; }
# wait_window_size SIZE WHAT: waits up to five seconds for the window $WID to measure SIZE; fails
# naming WHAT (what was done to it) when it does not.
wait_window_size() {
  for _ in $(seq 50); do [[ $(window_size) == "$1" ]] && return 0; sleep 0.1; done
  fail "the window measures $(window_size), not $1, after $2"
}

# expect_full_hd_frame FILE: a 1920 x 1080 screenshot holds the frame at scale 3 between black
# bars of 60 pixels on either side; sets FRAME_COLOURS to the colours of the frame between them.
expect_full_hd_frame() {
  local bars
  bars=$(convert "$1" \( +clone -crop 60x1080+0+0 \) \( -clone 0 -crop 60x1080+1860+0 \) -delete 0 \
    -append -format '%[fx:maxima.intensity]' info:)
  expect_eq "$bars" "0" "brightest pixel of the bars"
  FRAME_COLOURS=$(convert "$1" -crop 1800x1080+60+0 +repage -format '%k' info:)
  ((FRAME_COLOURS > 1000)) || fail "the frame between the bars has only $FRAME_COLOURS colours"
}

# write_script NAME LINE...: a loose script text/NAME.txt holding the lines, in Shift-JIS with
# CRLF line ends, as authors write them.
write_script() {
  mkdir -p text
  python3 -c '
import sys
open("text/%s.txt" % sys.argv[1], "wb").write(("\r\n".join(sys.argv[2:]) + "\r\n").encode("cp932"))' "$@"
}

# open_conversation NAME: the driver's commands that leave the title and open the conversation
# of script NAME.
open_conversation() { printf 'click 300 200\ncall koudouon\nset mesname %s\ncall messagestart\n' "$1"; }

# drive <<< "commands": runs the driver and prints its output.
drive() { "$DRIVE"; }

# json_get JSON EXPR: evaluates a Python expression on the parsed state `s`.
json_get() { python3 -c 'import json,sys; s=json.loads(sys.argv[1]); print(eval(sys.argv[2]))' "$1" "$2"; }

# expect_title STATE WHAT: the drive tool's STATE is the title with its music and no error.
expect_title() {
  expect_eq "$(json_get "$1" 's["mode"]')" "title" "mode of $2"
  expect_eq "$(json_get "$1" 's["errors"]')" "[]" "errors of $2"
  expect_eq "$(json_get "$1" 's["playing"]')" "True" "title music of $2"
}

# expect_game_in PROGRAM START DATA: starts the game PROGRAM in the folder START on a private
# display, waits for its window, and checks that it runs in the folder DATA and is still there a
# second later; then ends it. What the game said is left in $GAME_SAID.
expect_game_in() {
  [[ -n ${DISPLAY_STARTED:-} ]] || { private_display; DISPLAY_STARTED=1; }
  GAME_SAID=$(mktemp)
  at_exit 'rm -f "$GAME_SAID"; [[ -z ${GAME:-} ]] || stop_process "$GAME"'
  (cd "$2" && exec "$1") 2>"$GAME_SAID" &
  GAME=$!
  find_window '^Velmora$' 60 >/dev/null || fail "$1 opened no window ($(cat "$GAME_SAID"))"
  expect_eq "$(readlink "/proc/$GAME/cwd")" "$3" "working folder of $1"
  sleep 1
  kill -0 "$GAME" || fail "$1 ended on its own: $(cat "$GAME_SAID")"
  stop_process "$GAME"
  GAME=""
}
