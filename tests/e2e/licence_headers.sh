#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every source and build file says its licence in its first lines, as one SPDX identifier that
# names the licence the project is under (LICENSE, debian/copyright). Data, fixtures and the
# generated corpus are covered by debian/copyright alone.
source "$(dirname "$0")/lib.sh"
cd "$VELMORA_SOURCE"
grep -q '^MIT License' LICENSE || fail "LICENSE is not the MIT licence"
grep -q '^License: Expat' debian/copyright || grep -q '^License: MIT' debian/copyright ||
  fail "debian/copyright names no MIT licence"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files)
else
  mapfile -t files < <(find . -path './build*' -prune -o -type f -print | sed 's|^\./||')
fi
missing=()
checked=0
for f in "${files[@]}"; do
  case $f in
  data/* | resources/* | debian/* | tests/fixtures/* | tests/faults/corpus/*) continue ;;
  *.cpp | *.h | *.c | *.js | *.cjs | *.mjs | *.h.in | *.sh | *.py | *.cmake | *.supp | */CMakeLists.txt | CMakeLists.txt) ;;
  *) continue ;;
  esac
  [[ -f $f ]] || continue
  checked=$((checked + 1))
  head -n 3 "$f" | grep -qE '^(//|#) SPDX-License-Identifier: MIT$' || missing+=("$f")
done
((checked > 0)) || fail "no source files found under $VELMORA_SOURCE"
((${#missing[@]} == 0)) || fail "no SPDX-License-Identifier line in: ${missing[*]}"
echo "all $checked source and build files name their licence"
