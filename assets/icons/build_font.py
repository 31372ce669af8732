#!/usr/bin/python3
"""Builds assets/fonts/ChoralinkIcons.ttf from the SVG glyph sources.

Each file assets/icons/glyphs/eNNN-name.svg becomes the glyph at code point U+ENNN.
The sources are drawn on a 1000-unit square, which is mapped onto the em square
(ascent 800, descent 200), so every glyph is one em wide and vertically centred.

Needs FontForge's Python module (Debian: apt-get install python3-fontforge) and
therefore the system interpreter:

    /usr/bin/python3 assets/icons/build_font.py
"""

import os
import re
import sys
import tempfile
import xml.etree.ElementTree as ET

# keep the build reproducible: FontForge takes its time stamps from here
os.environ.setdefault("SOURCE_DATE_EPOCH", "0")

import fontforge  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
GLYPH_DIR = os.path.join(HERE, "glyphs")
OUT = os.path.join(HERE, "..", "fonts", "ChoralinkIcons.ttf")

FAMILY = "ChoralinkIcons"
FIRST, LAST = 0xE800, 0xE822


def import_glyph(font, glyph, path):
    """Imports the SVG shapes one by one and merges them.

    Each shape is first given the standard contour direction on its own (outer
    contours one way, holes the other), so that the final overlap removal
    unites filled shapes with stroked ones instead of cancelling them out.
    """
    ET.register_namespace("", "http://www.w3.org/2000/svg")
    root = ET.parse(path).getroot()
    shapes = list(root)
    scratch = font.createChar(-1, "scratch")
    with tempfile.TemporaryDirectory() as tmp:
        for index, shape in enumerate(shapes):
            for other in list(root):
                root.remove(other)
            root.append(shape)
            part = os.path.join(tmp, f"{index}.svg")
            ET.ElementTree(root).write(part)
            scratch.clear()
            scratch.importOutlines(part)
            scratch.removeOverlap()
            scratch.correctDirection()
            layer = glyph.foreground
            for contour in scratch.foreground:
                layer += contour
            glyph.foreground = layer
    font.removeGlyph(scratch)


def main():
    font = fontforge.font()
    font.encoding = "UnicodeBmp"
    font.em = 1000
    font.ascent = 800
    font.descent = 200
    font.fontname = FAMILY
    font.familyname = FAMILY
    font.fullname = FAMILY
    font.weight = "Regular"
    font.version = "1.0"
    font.copyright = "Choralink client icons"
    # fixed vertical metrics (not derived from the outlines): one em, 800 up, 200 down
    font.os2_winascent_add = False
    font.os2_windescent_add = False
    font.os2_typoascent_add = False
    font.os2_typodescent_add = False
    font.hhea_ascent_add = False
    font.hhea_descent_add = False
    font.os2_winascent = 800
    font.os2_windescent = 200
    font.os2_typoascent = 800
    font.os2_typodescent = -200
    font.os2_typolinegap = 0
    font.hhea_ascent = 800
    font.hhea_descent = -200
    font.hhea_linegap = 0

    notdef = font.createChar(-1, ".notdef")
    notdef.width = 1000
    space = font.createChar(0x20, "space")
    space.width = 1000

    seen = set()
    pattern = re.compile(r"^(e8[0-9a-f]{2})-[a-z0-9-]+\.svg$")
    for name in sorted(os.listdir(GLYPH_DIR)):
        m = pattern.match(name)
        if not m:
            continue
        cp = int(m.group(1), 16)
        glyph = font.createChar(cp, f"uni{cp:04X}")
        import_glyph(font, glyph, os.path.join(GLYPH_DIR, name))
        glyph.removeOverlap()
        glyph.correctDirection()
        glyph.addExtrema()
        glyph.round()
        glyph.width = 1000
        if glyph.boundingBox() == (0, 0, 0, 0):
            sys.exit(f"{name}: no outline")
        seen.add(cp)

    missing = [f"U+{cp:04X}" for cp in range(FIRST, LAST + 1) if cp not in seen]
    if missing:
        sys.exit("missing glyph sources: " + ", ".join(missing))

    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    font.generate(os.path.normpath(OUT))
    print(f"wrote {os.path.normpath(OUT)} with {len(seen)} glyphs")


if __name__ == "__main__":
    main()
