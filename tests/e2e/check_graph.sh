#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# velmora-check --graph draws the story it explored with Graphviz: an SVG (named from where the
# checker was started) that names every place the story reaches, the chapters and the ending; without Graphviz,
# or for a file dot cannot write, a clear error before any search.
source "$(dirname "$0")/lib.sh"
CHECK="$VELMORA_BUILD/tools/check/velmora-check"
scratch
mkdir "$SCRATCH/out"
cd "$SCRATCH/out"

rc=0
"$CHECK" --graph story.svg "$SCRATCH" >stdout.txt 2>/dev/null || rc=$?
expect_eq "$rc" 0 "exit status ($(tail -3 stdout.txt))"
[[ -s story.svg ]] || fail "no story.svg where the checker was started"
[[ ! -e $SCRATCH/story.svg ]] || fail "story.svg was written into the checked folder"
grep -q "^story: drawn in $SCRATCH/out/story.svg: [0-9]* nodes, [0-9]* edges$" stdout.txt ||
  fail "no line about the picture: $(grep drawn stdout.txt)"
python3 - story.svg <<'PY' || fail "the SVG does not name the story"
import sys
import xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
texts = {t.text for t in root.iter("{http://www.w3.org/2000/svg}text")}
# Places 9 and 10 are in the place table, but no way of the built-in story leads there.
want = {"place %d" % n for n in (1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 14)} | {"chapter %d" % n for n in range(2, 6)} | {"the end"}
missing = sorted(want - texts)
if missing:
    sys.exit("missing: %s" % missing)
if texts & {"place 9", "place 10", "(dead end)"}:
    sys.exit("drawn: %s" % (texts & {"place 9", "place 10", "(dead end)"}))
PY

# Without Graphviz: said at once, before the model check.
rc=0
out=$(PATH=/nonexistent "$CHECK" --graph story.svg "$SCRATCH" 2>&1) || rc=$?
expect_eq "$rc" 2 "exit status without dot"
expect_eq "$out" "velmora-check: cannot draw story.svg: Graphviz's dot is not installed (it is in the package graphviz)" "message without dot"
# Graphviz's own text needs no Graphviz.
PATH=/nonexistent "$CHECK" --graph story.dot "$SCRATCH" >/dev/null 2>&1 || fail "--graph story.dot without dot"
grep -q '^digraph story {$' story.dot || fail "story.dot is not Graphviz text"

# A folder that is not there: said at once.
rc=0
out=$("$CHECK" --graph no/such/story.svg "$SCRATCH" 2>&1) || rc=$?
expect_eq "$rc" 2 "exit status for a missing folder"
expect_eq "$out" "velmora-check: cannot draw no/such/story.svg: there is no folder $SCRATCH/out/no/such" "message for a missing folder"
# dot failing says why (here the file is a folder); a short search is enough to get there.
mkdir taken.svg
rc=0
"$CHECK" --max-states 10 --graph taken.svg "$SCRATCH" >/dev/null 2>err.txt || rc=$?
expect_eq "$rc" 2 "exit status when dot fails"
out=$(tail -1 err.txt)
[[ $out == "velmora-check: the check could not run: dot could not draw $SCRATCH/out/taken.svg: "*"taken.svg"* ]] ||
  fail "message when dot fails: $out"
echo "check_graph: ok"
