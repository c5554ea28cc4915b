#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The manual pages the build makes: man renders each without a warning, its NAME line gives
# the whatis entry, the compressed copy holds the same page, and the page names every option
# the program's --help names (both come from one table; this keeps them so).
source "$(dirname "$0")/lib.sh"
WORK=$(mktemp -d)
at_exit 'rm -rf "$WORK"'
MAN="$VELMORA_BUILD/man"
declare -A BIN=(
  [velmora.6]=game/velmora [velmora-drive.1]=tools/drive/velmora-drive
  [velmora-midi.1]=tools/midi/velmora-midi [velmora-check.1]=tools/check/velmora-check
  [velmora-assetgen.1]=tools/assetgen/velmora-assetgen
)
for page in "${!BIN[@]}"; do
  name=${page%.*}
  f="$MAN/$page"
  [[ -f $f ]] || fail "no manual page $page"
  warnings=$(MANWIDTH=80 man --warnings -l "$f" 2>&1 >"$WORK/page.txt")
  [[ -z $warnings ]] || fail "man warns about $page: $warnings"
  whatis=$(lexgrog "$f") || fail "no whatis entry in $page"
  [[ $whatis == *"\"$name - "* ]] || fail "whatis entry of $page: $whatis"
  cmp -s <(gzip -dc "$f.gz") "$f" || fail "$page.gz differs from $page"
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS; do
    grep -q "^$section" "$WORK/page.txt" || fail "$page has no $section"
  done
  help_options=$("$VELMORA_BUILD/${BIN[$page]}" --help | grep -o -- '--[a-z][a-z-]*' | sort -u)
  page_options=$(grep -o -- '--[a-z][a-z-]*' "$WORK/page.txt" | sort -u)
  missing=$(comm -23 <(echo "$help_options") <(echo "$page_options"))
  [[ -z $missing ]] || fail "$page lacks what --help names: $missing"
done
# The Japanese pages render without a warning too (roff breaks Japanese only where told).
for f in "$MAN"/ja/*.gz; do
  warnings=$(LANG=ja_JP.UTF-8 MANWIDTH=80 man --warnings -l "$f" 2>&1 >/dev/null)
  [[ -z $warnings ]] || fail "man warns about ja/$(basename "$f"): $warnings"
done
echo "man_pages: ${#BIN[@]} pages: ok"
