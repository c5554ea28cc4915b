#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The font the page serves: IPA P Gothic with the glyphs of every character that CP932 text can
hold, which is all the game ever shows (its scripts are CP932, its own captions are within it),
and nothing else; outlines, hinting and metrics as they are, so that text draws as on the
desktop. The characters come from the page's own CP932 table (cp932_table_gen). A changed font
takes a name of its own under the IPA Font License (3.1 (4)): "Velmora Gothic"; the page
serves the licence beside it, and replacing the file by ipagp.ttf gives the original back.

    font_subset.py CP932_TABLE.cpp FONT.ttf OUT.ttf COPYRIGHT LICENCE.txt

COPYRIGHT is the font package's Debian copyright file; its IPA-1 licence text goes to LICENCE.txt.
"""
import re
import sys

from fontTools import subset

table, font, out, copyright, licence = sys.argv[1:6]

# The licence, as the copyright file's stand-alone "License: IPA-1" paragraph holds it.
lines = open(copyright, encoding="utf-8").read().split("\n")
start = next((i + 1 for i, line in enumerate(lines[:-1])
              if line == "License: IPA-1" and lines[i + 1].startswith(" ")), None)
if start is None:
    sys.exit(f"font_subset.py: {copyright}: no IPA-1 licence paragraph")
body_lines = []
for line in lines[start:]:
    if not line.startswith(" "):
        break
    body_lines.append("" if line.strip() == "." else line[1:])
with open(licence, "w", encoding="utf-8") as f:
    f.write("velmora-gothic.ttf is IPA P Gothic (fonts-ipafont-gothic) with only the characters\n"
            "of CP932, renamed as the licence below asks of a changed font. To go back to the\n"
            "original, put ipagp.ttf from fonts-ipafont-gothic in its place under this name.\n\n")
    f.write("\n".join(body_lines).rstrip() + "\n")
text = open(table, encoding="utf-8").read()
body = re.search(r"kToUnicode\[\d+\] = \{(.*?)\};", text, re.S)
if not body:
    sys.exit(f"font_subset.py: {table}: no kToUnicode table")
codes = {int(v, 16) for v in re.findall(r"0x([0-9A-Fa-f]+)", body.group(1))}
codes = sorted(c for c in codes if c >= 0x20)
if len(codes) < 7000:
    sys.exit(f"font_subset.py: {table}: only {len(codes)} characters")

options = subset.Options()
options.layout_features = ["*"]
options.name_IDs = ["*"]
options.name_languages = ["*"]
options.glyph_names = True
options.legacy_kern = True
options.notdef_glyph = True
options.notdef_outline = True
options.recalc_bounds = False
options.recalc_timestamp = False
f = subset.load_font(font, options)
s = subset.Subsetter(options)
s.populate(unicodes=codes)
s.subset(f)
# The names the font goes by; its copyright, licence and version stay.
names = {1: "Velmora Gothic", 3: "Velmora Gothic (CP932 subset)", 4: "Velmora Gothic",
         6: "VelmoraGothic", 16: "Velmora Gothic"}
for rec in f["name"].names:
    if rec.nameID in names:
        rec.string = names[rec.nameID]
subset.save_font(f, out, options)
