#!/usr/bin/env bash
# `cmake --install` into a scratch prefix gives a game that starts: the game, the desktop entry
# and the menu icon are in place, the installed driver reaches the title in the installed data
# folder, and the game (from a moved prefix, started elsewhere) opens the window there.
source "$(dirname "$0")/lib.sh"
WORK=$(mktemp -d)
P="$WORK/prefix"
at_exit 'rm -rf "$WORK"'
export XDG_CONFIG_HOME="$WORK/config"  # the settings stay in the scratch folder

cmake --install "$VELMORA_BUILD" --prefix "$P" >"$WORK/install.log" || fail "install failed: $(cat "$WORK/install.log")"

for f in bin/velmora bin/velmora-drive bin/velmora-midi bin/velmora-check bin/velmora-assetgen; do
  [[ -x $P/$f ]] || fail "$f is not installed as a program"
done
for f in 1.mid se_sand.wav se_memory.wav se_book.wav se_walk.wav se_move.wav; do
  cmp -s "$VELMORA_SOURCE/data/files/$f" "$P/share/velmora/files/$f" || fail "share/velmora/files/$f differs or is missing"
done

entry="$P/share/applications/org.example.velmora.desktop"
[[ -f $entry ]] || fail "no desktop entry"
if command -v desktop-file-validate >/dev/null; then
  out=$(desktop-file-validate "$entry" 2>&1) || fail "desktop entry is not valid: $out"
fi
grep -qx 'Categories=Game;AdventureGame;' "$entry" || fail "desktop entry categories: $(grep Categories "$entry")"
grep -qx 'Icon=velmora' "$entry" || fail "desktop entry icon: $(grep Icon= "$entry")"
expect_eq "$(sed -n 's/^Exec=//p' "$entry")" "$P/bin/velmora" "desktop entry Exec"

icon="$P/share/icons/hicolor/64x64/apps/velmora.png"
[[ -f $icon ]] || fail "no menu icon"
size=$(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); assert d[:8]==b"\x89PNG\r\n\x1a\n" and d[12:16]==b"IHDR"; print("%dx%d" % struct.unpack(">II", d[16:24]))' "$icon") \
  || fail "the menu icon is not a PNG"
expect_eq "$size" "64x64" "icon size"

# The installed driver, started elsewhere, in the installed data folder: the title comes up with
# its music.
state=$(cd / && printf 'wait 3000\nstate\n' | "$P/bin/velmora-drive" 2>"$WORK/drive.txt")
expect_title "$state" "the installed game"

# The game finds its data folder from its own place: move the tree, start it from /.
mv "$P" "$WORK/moved"
P="$WORK/moved"
private_display
at_exit '[[ -z ${GAME:-} ]] || stop_process "$GAME"'
export SDL_AUDIODRIVER=dummy VELMORA_MIDI_OUT=record VELMORA_MIDI_RECORD="$WORK/midi.log"
(cd / && exec "$P/bin/velmora") 2>"$WORK/stderr.txt" &
GAME=$!
# Up to 60 s: the sanitizer build starts slowly.
WID=$(find_window '^Velmora$' 60) || fail "the game opened no window ($(cat "$WORK/stderr.txt"))"
expect_eq "$(readlink "/proc/$GAME/cwd")" "$P/share/velmora" "working folder of the launched game"
expect_eq "$(readlink "/proc/$GAME/exe")" "$P/bin/velmora" "program started"
# The menu entry's StartupWMClass names the window's class.
xprop -id "$WID" WM_CLASS | grep -q '"velmora"' || fail "window class: $(xprop -id "$WID" WM_CLASS)"
sleep 2
kill -0 "$GAME" || fail "the installed game ended on its own: $(cat "$WORK/stderr.txt")"
kill -TERM "$GAME"
wait "$GAME" || fail "the installed game exited with an error: $(cat "$WORK/stderr.txt")"
GAME=""
echo "install: ok"
