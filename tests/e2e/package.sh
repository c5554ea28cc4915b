#!/usr/bin/env bash
# The Debian package as a user gets it: cpack makes it from the build; dpkg-deb shows what it
# declares and holds; lintian finds no error in it; unpacked into a scratch root (dpkg -x) its
# programs answer, its manual pages, menu entry and AppStream metadata pass their checkers, and
# the installed game and its drive tool, started elsewhere, find their data there.
source "$(dirname "$0")/lib.sh"
# A package is made from the plain build; one of a sanitizer build would be nobody's package.
if [[ -n ${VELMORA_SANITIZE:-} ]]; then
  echo "package: skipped in a build with sanitizers ($VELMORA_SANITIZE)"
  exit 77
fi
WORK=$(mktemp -d)
at_exit 'rm -rf "$WORK"'
VERSION=$(sed -n 's/^project(velmora VERSION \([0-9.]*\).*/\1/p' "$VELMORA_SOURCE/CMakeLists.txt")

cpack --config "$VELMORA_BUILD/CPackConfig.cmake" -G DEB -B "$WORK/out" >"$WORK/cpack.log" 2>&1 ||
  fail "cpack failed: $(tail -20 "$WORK/cpack.log")"
debs=("$WORK"/out/velmora_*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || fail "cpack made no single package: $(ls "$WORK/out")"
DEB=${debs[0]}
expect_eq "$(basename "$DEB")" "velmora_${VERSION}_$(dpkg --print-architecture).deb" "package file name"

# What the package declares.
field() { dpkg-deb --field "$DEB" "$1"; }
expect_eq "$(field Package)" "velmora" "Package"
expect_eq "$(field Version)" "$VERSION" "Version"
expect_eq "$(field Section)" "games" "Section"
depends=$(field Depends)
for d in "fonts-ipafont-gothic | fonts-japanese-gothic" "timgm6mb-soundfont | sf2-soundfont-gm" "libsdl2-2.0-0 (>=" \
  "libsdl2-ttf-2.0-0 (>=" "libfluidsynth3 (>=" "libasound2 (>=" "libjpeg62-turbo (>=" "libc6 (>="; do
  [[ $depends == *"$d"* ]] || fail "Depends lacks '$d': $depends"
done

# What it holds.
dpkg-deb --contents "$DEB" | awk '{print $NF}' | sed 's|^\./|/|' >"$WORK/contents.txt"
for f in /usr/games/velmora /usr/bin/velmora-drive /usr/bin/velmora-midi /usr/bin/velmora-check \
  /usr/bin/velmora-assetgen /usr/share/velmora/files/1.mid /usr/share/velmora/files/se_move.wav \
  /usr/share/applications/org.example.velmora.desktop /usr/share/icons/hicolor/64x64/apps/velmora.png \
  /usr/share/man/man6/velmora.6.gz /usr/share/man/man1/velmora-drive.1.gz \
  /usr/share/man/man1/velmora-midi.1.gz /usr/share/man/man1/velmora-check.1.gz \
  /usr/share/man/man1/velmora-assetgen.1.gz /usr/share/doc/velmora/copyright \
  /usr/share/doc/velmora/changelog.gz /usr/share/man/ja/man1/velmora-midi.1.gz \
  /usr/share/man/ja/man6/velmora.6.gz /usr/share/locale/ja/LC_MESSAGES/velmora.mo; do
  grep -qx -- "$f" "$WORK/contents.txt" || fail "the package lacks $f"
done
metainfo=$(grep '^/usr/share/metainfo/.*\.metainfo\.xml$' "$WORK/contents.txt") || fail "no AppStream metadata"
! grep -v '^/usr/' "$WORK/contents.txt" | grep -q . || fail "files outside /usr: $(grep -v '^/usr/' "$WORK/contents.txt")"

# lintian: no errors. What else it says is printed for the log.
command -v lintian >/dev/null || fail "lintian is not installed"
rc=0
lintian --fail-on error --info "$DEB" >"$WORK/lintian.txt" 2>&1 || rc=$?
cat "$WORK/lintian.txt"
[[ $rc -eq 0 ]] && ! grep -q '^E: ' "$WORK/lintian.txt" || fail "lintian reports errors (status $rc)"

# Unpacked into a scratch root.
R="$WORK/root"
dpkg -x "$DEB" "$R"
expect_eq "$("$R/usr/games/velmora" --version | head -1)" "velmora (Velmora) $VERSION" "the installed game's version"
help=$(LANG=ja_JP.UTF-8 "$R/usr/bin/velmora-midi" --help)
[[ $help == "使い方: "* ]] || fail "the installed velmora-midi does not find its Japanese: $help"
for page in "$R"/usr/share/man/man*/*.gz; do
  warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [[ -z $warnings ]] || fail "man warns about $(basename "$page"): $warnings"
done
out=$(appstreamcli validate --no-net "$R$metainfo" 2>&1) || fail "appstreamcli: $out"
out=$(desktop-file-validate "$R/usr/share/applications/org.example.velmora.desktop" 2>&1) || fail "desktop entry: $out"
expect_eq "$(sed -n 's/^Exec=//p' "$R/usr/share/applications/org.example.velmora.desktop")" "/usr/games/velmora" "Exec"
grep -q "<launchable type=\"desktop-id\">org.example.velmora.desktop</launchable>" "$R$metainfo" ||
  fail "the metadata does not name the menu entry"

# The installed drive tool, started in another folder, plays in the installed data folder.
mkdir "$WORK/elsewhere"
export SDL_AUDIODRIVER=dummy VELMORA_MIDI_OUT=record
state=$(cd "$WORK/elsewhere" && printf 'wait 3000\nstate\n' | "$R/usr/bin/velmora-drive" 2>"$WORK/drive.txt")
expect_title "$state" "the installed game"

# The installed game itself, under a private X server.
expect_game_in "$R/usr/games/velmora" "$WORK/elsewhere" "$R/usr/share/velmora"
echo "package: $(basename "$DEB"): ok"
