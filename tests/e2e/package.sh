#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Debian packages as Debian builds them: dpkg-buildpackage makes velmora and velmora-tools
# (and their -dbgsym packages) from a copy of the source; dpkg-deb shows what they declare and
# hold; their programs are hardened, stripped and share one engine library; `lintian -I
# --pedantic` says nothing that the README does not explain; apt installs them, the installed
# game and tools play, and apt purges them without a trace. Where apt may not be used (not
# root, or Velmora already installed on this machine) the packages are unpacked into a scratch
# root instead.
source "$(dirname "$0")/lib.sh"
# A package is made from the plain build; one of a sanitizer build would be nobody's package.
if [[ -n ${VELMORA_SANITIZE:-} ]]; then
  echo "package: skipped in a build with sanitizers ($VELMORA_SANITIZE)"
  exit 77
fi
WORK=$(mktemp -d)
at_exit 'rm -rf "$WORK"'
VERSION=$(sed -n 's/^project(velmora VERSION \([0-9.]*\).*/\1/p' "$VELMORA_SOURCE/CMakeLists.txt")
ARCH=$(dpkg --print-architecture)
MA=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
expect_eq "$(dpkg-parsechangelog -l "$VELMORA_SOURCE/debian/changelog" -S Version)" "$VERSION" \
  "debian/changelog's version (CMakeLists.txt has $VERSION)"

# The build, once, in a copy of the source (dpkg-buildpackage writes into its tree and beside
# it) that always lies in the same folder, so that ccache knows it again the next time.
PKG="$VELMORA_BUILD/package"
rm -rf "$PKG"
# The source as git has it, work in progress included, into the folder $1.
copy_source() {
  mkdir -p "$1"
  (cd "$VELMORA_SOURCE" && git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do [[ -e $f ]] && printf '%s\0' "$f"; done |
    xargs -0 cp --parents -t "$1") || fail "cannot copy the source tree"
}
copy_source "$PKG/src"
(cd "$PKG/src" && dpkg-buildpackage -us -uc -b) >"$PKG/build.log" 2>&1 ||
  fail "dpkg-buildpackage failed: $(tail -30 "$PKG/build.log")"
DEB="$PKG/velmora_${VERSION}_$ARCH.deb"
TOOLS="$PKG/velmora-tools_${VERSION}_$ARCH.deb"
for f in "$DEB" "$TOOLS" "$PKG/velmora-dbgsym_${VERSION}_$ARCH.deb" \
  "$PKG/velmora-tools-dbgsym_${VERSION}_$ARCH.deb" "$PKG/velmora_${VERSION}_$ARCH.changes"; do
  [[ -f $f ]] || fail "dpkg-buildpackage made no $(basename "$f"): $(ls "$PKG")"
done
# Debian's flags reached the compiler.
grep -q -- '-D_FORTIFY_SOURCE=2.*-fstack-protector-strong\|-fstack-protector-strong.*-D_FORTIFY_SOURCE=2' \
  "$PKG/build.log" || fail "the build did not get dpkg-buildflags' hardening flags"

# What the packages declare.
field() { dpkg-deb --field "$1" "$2"; }
expect_eq "$(field "$DEB" Section)" "games" "velmora's Section"
expect_eq "$(field "$DEB" Version)" "$VERSION" "velmora's Version"
depends=$(field "$DEB" Depends)
for d in "fonts-ipafont-gothic | fonts-japanese-gothic" "timgm6mb-soundfont | sf2-soundfont-gm" \
  "libsdl2-2.0-0 (>=" "libsdl2-ttf-2.0-0 (>=" "libfluidsynth3 (>=" "libasound2 (>=" "libc6 (>="; do
  [[ $depends == *"$d"* ]] || fail "velmora's Depends lacks '$d': $depends"
done
[[ $(field "$TOOLS" Depends) == *"velmora (= $VERSION)"* ]] ||
  fail "velmora-tools does not depend on its own velmora: $(field "$TOOLS" Depends)"

# What they hold.
contents() { dpkg-deb --contents "$1" | awk '$1 !~ /^d/ {print $NF}' | sed 's|^\./|/|'; }
contents "$DEB" >"$WORK/velmora.txt"
contents "$TOOLS" >"$WORK/tools.txt"
ENGINE=/usr/lib/$MA/velmora/libvelmora-engine.so
for f in /usr/games/velmora "$ENGINE" /usr/share/velmora/files/1.mid /usr/share/velmora/files/se_move.wav \
  /usr/share/applications/org.example.velmora.desktop /usr/share/icons/hicolor/scalable/apps/velmora.svg \
  /usr/share/icons/hicolor/128x128/apps/velmora.png /usr/share/icons/hicolor/256x256/apps/velmora.png \
  /usr/share/metainfo/org.example.velmora.metainfo.xml /usr/share/man/man6/velmora.6.gz \
  /usr/share/man/ja/man6/velmora.6.gz /usr/share/locale/ja/LC_MESSAGES/velmora.mo \
  /usr/share/doc/velmora/copyright /usr/share/doc/velmora/changelog.gz; do
  grep -qx -- "$f" "$WORK/velmora.txt" || fail "velmora lacks $f"
done
for p in drive midi check assetgen; do
  for f in /usr/bin/velmora-$p /usr/share/man/man1/velmora-$p.1.gz /usr/share/man/ja/man1/velmora-$p.1.gz; do
    grep -qx -- "$f" "$WORK/tools.txt" || fail "velmora-tools lacks $f"
  done
done
grep -qx /usr/share/doc/velmora-tools/copyright "$WORK/tools.txt" || fail "velmora-tools has no copyright file"

# Unpacked: the programs are stripped, hardened, and load the one engine from their package.
U="$WORK/unpacked"
dpkg -x "$DEB" "$U"
dpkg -x "$TOOLS" "$U"
for prog in /usr/games/velmora /usr/bin/velmora-drive /usr/bin/velmora-midi /usr/bin/velmora-check \
  /usr/bin/velmora-assetgen "$ENGINE"; do
  # (Each output whole before grep -q, which would stop reading it early.)
  dyn=$(readelf -d "$U$prog")
  ! grep -q '\.debug_info' <<<"$(readelf -S "$U$prog")" || fail "$prog is not stripped"
  grep -q GNU_RELRO <<<"$(readelf -l "$U$prog")" || fail "$prog has no read-only relocations"
  grep -q 'BIND_NOW\|FLAGS_1.*NOW' <<<"$dyn" || fail "$prog is not linked with -z now"
  [[ $prog == "$ENGINE" ]] && continue
  grep -q 'Type:.*DYN' <<<"$(readelf -h "$U$prog")" || fail "$prog is not a position-independent executable"
  grep -q 'NEEDED.*\[libvelmora-engine\.so\]' <<<"$dyn" || fail "$prog does not load the engine: $dyn"
  grep -q "RUNPATH.*\[\$ORIGIN/\.\./lib/$MA/velmora\]" <<<"$dyn" || fail "$prog's RUNPATH: $(grep PATH <<<"$dyn")"
done
grep -q '__[a-z]*printf_chk' <<<"$(readelf -W --dyn-syms "$U$ENGINE")" || fail "the engine uses no fortified functions"
# The debugging symbols went to the -dbgsym packages.
grep -q '/usr/lib/debug/\.build-id/.*\.debug$' <<<"$(dpkg-deb --contents "$PKG/velmora-dbgsym_${VERSION}_$ARCH.deb")" ||
  fail "velmora-dbgsym holds no debugging symbols"

# lintian, with every tag it knows: each one it reports is explained in the README.
command -v lintian >/dev/null || fail "lintian is not installed"
lintian -I --pedantic "$PKG/velmora_${VERSION}_$ARCH.changes" >"$WORK/lintian.txt" 2>&1 ||
  fail "lintian failed: $(cat "$WORK/lintian.txt")"
cat "$WORK/lintian.txt"
for tag in $(sed -n 's/^[EWIPX]: [^ ]*: \([a-z0-9-]*\).*/\1/p' "$WORK/lintian.txt" | sort -u); do
  grep -q -- "\`$tag\`" "$VELMORA_SOURCE/README.md" || fail "lintian reports $tag, which the README does not explain"
done

# Installed: with apt into this machine, when that is ours to do; one test at a time.
R=""
exec 9>/tmp/velmora-package-test.lock
flock -w 600 9 || fail "another package test holds the lock"
status=$(dpkg-query -W -f='${Status}\n' velmora velmora-tools 2>/dev/null || true)
if [[ $(id -u) -eq 0 ]] && ! grep -q ' installed$\| config-files$' <<<"$status"; then
  at_exit 'apt-get purge -y -qq -o DPkg::Lock::Timeout=300 velmora velmora-tools >/dev/null 2>&1'
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq -o DPkg::Lock::Timeout=300 --no-install-recommends "$DEB" "$TOOLS" >"$WORK/apt.txt" 2>&1 ||
    fail "apt could not install the packages: $(cat "$WORK/apt.txt")"
  INSTALLED=1
else
  echo "package: not installing with apt (not root, or Velmora is already installed); unpacked instead"
  R="$U"
fi

expect_eq "$("$R/usr/games/velmora" --version | sed -n '1p;3p' | tr '\n' '|')" \
  "velmora (Velmora) $VERSION|License MIT: <https://spdx.org/licenses/MIT.html>|" "the installed game's version and licence"
help=$(LANG=ja_JP.UTF-8 "$R/usr/bin/velmora-midi" --help)
[[ $help == "使い方: "* ]] || fail "the installed velmora-midi does not find its Japanese: $help"
for page in $(grep -h '^/usr/share/man/.*\.gz$' "$WORK/velmora.txt" "$WORK/tools.txt"); do
  warnings=$(MANWIDTH=80 man --warnings -l "$R$page" 2>&1 >/dev/null)
  [[ -z $warnings ]] || fail "man warns about $(basename "$page"): $warnings"
done
out=$(appstreamcli validate --no-net "$R/usr/share/metainfo/org.example.velmora.metainfo.xml" 2>&1) ||
  fail "appstreamcli: $out"
entry="$R/usr/share/applications/org.example.velmora.desktop"
out=$(desktop-file-validate "$entry" 2>&1) || fail "desktop entry: $out"
expect_eq "$(sed -n 's/^Exec=//p' "$entry")" "/usr/games/velmora" "Exec"

# The installed drive tool, started in another folder, plays in the installed data folder.
mkdir "$WORK/elsewhere"
export SDL_AUDIODRIVER=dummy VELMORA_MIDI_OUT=record XDG_CONFIG_HOME="$WORK/config"
state=$(cd "$WORK/elsewhere" && printf 'wait 3000\nstate\n' | "$R/usr/bin/velmora-drive" 2>"$WORK/drive.txt")
expect_title "$state" "the installed game"

# The installed game itself, under a private X server.
expect_game_in "$R/usr/games/velmora" "$WORK/elsewhere" "$R/usr/share/velmora"

if [[ -n ${INSTALLED:-} ]]; then
  DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq -o DPkg::Lock::Timeout=300 velmora velmora-tools >"$WORK/apt.txt" 2>&1 ||
    fail "apt could not purge the packages: $(cat "$WORK/apt.txt")"
  ! dpkg-query -W velmora velmora-tools >/dev/null 2>&1 || fail "dpkg still knows the packages after the purge"
  for f in /usr/games/velmora /usr/bin/velmora-midi "/usr/lib/$MA/velmora" /usr/share/velmora /usr/share/doc/velmora; do
    [[ ! -e $f ]] || fail "$f is left after the purge"
  done
fi
# The same bytes again: a second build from another folder, with no compiler cache, in another
# time zone, locale and umask, makes the very same packages (SOURCE_DATE_EPOCH comes from the
# changelog, the build folder is mapped away).
AGAIN="$VELMORA_BUILD/package-again/a/longer/path"
rm -rf "$VELMORA_BUILD/package-again"
copy_source "$AGAIN/velmora-src"
(cd "$AGAIN/velmora-src" && umask 0002 && CCACHE_DISABLE=1 TZ=Asia/Tokyo LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 \
    dpkg-buildpackage -us -uc -b) >"$AGAIN/build.log" 2>&1 ||
  fail "the second dpkg-buildpackage failed: $(tail -30 "$AGAIN/build.log")"
for deb in "$DEB" "$TOOLS" "$PKG/velmora-dbgsym_${VERSION}_$ARCH.deb" "$PKG/velmora-tools-dbgsym_${VERSION}_$ARCH.deb"; do
  other="$AGAIN/$(basename "$deb")"
  [[ -f $other ]] || fail "the second build made no $(basename "$deb")"
  if ! cmp -s "$deb" "$other"; then
    dpkg-deb -R "$deb" "$WORK/first" && dpkg-deb -R "$other" "$WORK/second"
    fail "$(basename "$deb") differs between the two builds: $(diff -rq "$WORK/first" "$WORK/second" | head -20)"
  fi
done
rm -rf "$VELMORA_BUILD/package-again"
echo "package: the second build, elsewhere and without the cache, gave the same bytes"
echo "package: $(basename "$DEB") and $(basename "$TOOLS"): ok"
