#!/usr/bin/env python3
"""Writes the SVG sources of the ChoralinkIcons glyphs into assets/icons/glyphs/.

Every glyph is drawn on a 1000 x 1000 unit square (y grows downwards, as in SVG),
mostly with round-capped strokes of one common weight so that the set looks
consistent. build_font.py turns the SVG files into the TrueType font.

Usage: python3 assets/icons/make_glyphs.py
"""

import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "glyphs")

W = 80  # common stroke weight


def stroke(d, w=W):
    return (f'<path d="{d}" fill="none" stroke="#000" stroke-width="{w}" '
            f'stroke-linecap="round" stroke-linejoin="round"/>')


def fill(d):
    return f'<path d="{d}" fill="#000"/>'


def pts(points, close=False):
    d = "M " + " L ".join(f"{x:g} {y:g}" for x, y in points)
    return d + (" Z" if close else "")


def line(*points, w=W):
    return stroke(pts(points), w)


def polygon(points, solid=False, w=W):
    d = pts(points, close=True)
    if solid:
        # filled shape plus the same outline, so its corners are rounded like the strokes
        return fill(d) + "\n" + stroke(d, w)
    return stroke(d, w)


def circle(cx, cy, r, solid=False, w=W):
    if solid:
        return f'<circle cx="{cx:g}" cy="{cy:g}" r="{r:g}" fill="#000"/>'
    return (f'<circle cx="{cx:g}" cy="{cy:g}" r="{r:g}" fill="none" '
            f'stroke="#000" stroke-width="{w}"/>')


def polar(cx, cy, r, deg):
    a = math.radians(deg)
    return cx + r * math.cos(a), cy + r * math.sin(a)


def arc_d(cx, cy, r, a0, a1):
    """Arc path from angle a0 to a1 (degrees, clockwise on screen when a1 > a0)."""
    x0, y0 = polar(cx, cy, r, a0)
    x1, y1 = polar(cx, cy, r, a1)
    large = 1 if abs(a1 - a0) > 180 else 0
    sweep = 1 if a1 > a0 else 0
    return f"M {x0:.1f} {y0:.1f} A {r:g} {r:g} 0 {large} {sweep} {x1:.1f} {y1:.1f}"


def arc(cx, cy, r, a0, a1, w=W):
    return stroke(arc_d(cx, cy, r, a0, a1), w)


def rrect(x, y, w, h, r, sw=W):
    return (f'<rect x="{x:g}" y="{y:g}" width="{w:g}" height="{h:g}" rx="{r:g}" '
            f'fill="none" stroke="#000" stroke-width="{sw}"/>')


def star_points(cx, cy, R, ratio=0.45):
    out = []
    for i in range(10):
        r = R if i % 2 == 0 else R * ratio
        out.append(polar(cx, cy, r, -90 + i * 36))
    return out


# ---------------------------------------------------------------- building blocks

def speaker(solid):
    body = [(110, 370), (260, 370), (460, 190), (460, 810), (260, 630), (110, 630)]
    return polygon(body, solid=solid)


def waves():
    return "\n".join([arc(470, 500, 170, -45, 45), arc(470, 500, 320, -48, 48)])


def mute_cross():
    return "\n".join([line((640, 390), (860, 610)), line((860, 390), (640, 610))])


def faders(solid):
    parts = []
    for x, ky in ((220, 640), (500, 340), (780, 560)):
        if solid:
            parts.append(line((x, 120), (x, 880), w=60))
            parts.append(circle(x, ky, 120, solid=True))
        else:
            parts.append(line((x, 120), (x, ky - 200), w=60))
            parts.append(line((x, ky + 200), (x, 880), w=60))
            parts.append(circle(x, ky, 95, w=70))
    return "\n".join(parts)


def house(cx, half, top, base, w=W):
    """House outline: roof from cx-half to cx+half, walls down to base, a door."""
    eave = top + half * 0.85
    wall = half * 0.78
    door = half * 0.3
    return "\n".join([
        line((cx - half, eave), (cx, top), (cx + half, eave), w=w),
        line((cx - wall, eave - half * 0.15), (cx - wall, base), (cx + wall, base),
             (cx + wall, eave - half * 0.15), w=w),
        line((cx - door, base), (cx - door, base - half * 0.6),
             (cx + door, base - half * 0.6), (cx + door, base), w=w),
    ])


def gear():
    p = []
    R, r = 400, 300
    for i in range(8):
        t = i * 45
        p += [polar(500, 500, r, t - 16), polar(500, 500, R, t - 9),
              polar(500, 500, R, t + 9), polar(500, 500, r, t + 16)]
    return "\n".join([polygon(p, w=70), circle(500, 500, 115, w=70)])


# ---------------------------------------------------------------- the glyphs

GLYPHS = {
    0xE800: ("favorites-shown", [polygon(star_points(500, 530, 430), solid=True)]),
    0xE801: ("alarm", [
        circle(500, 540, 290),
        line((500, 390), (500, 540), (610, 620)),
        arc(500, 540, 400, 210, 245),
        arc(500, 540, 400, 295, 330),
        line((300, 790), (230, 870)),
        line((700, 790), (770, 870)),
    ]),
    0xE802: ("back", [
        line((830, 500), (190, 500)),
        line((470, 220), (190, 500), (470, 780)),
    ]),
    0xE803: ("configurator", [gear()]),
    0xE804: ("device", [
        rrect(260, 90, 480, 820, 70),
        circle(500, 610, 150),
        circle(500, 280, 62, solid=True),
    ]),
    0xE805: ("faq", [
        circle(500, 500, 390),
        stroke(arc_d(500, 395, 120, 180, 420) + " L 500 540 L 500 590"),
        circle(500, 720, 52, solid=True),
    ]),
    0xE806: ("note", [
        circle(370, 730, 125, solid=True),
        line((470, 730), (470, 150)),
        stroke("M 470 150 C 560 250 720 250 700 450"),
    ]),
    0xE807: ("favorite", [polygon(star_points(420, 430, 340))]),
    0xE808: ("video", [
        rrect(90, 190, 820, 620, 90),
        polygon([(420, 360), (420, 640), (645, 500)], solid=True, w=50),
    ]),
    0xE809: ("news", [
        rrect(110, 170, 780, 660, 70),
        polygon([(240, 300), (460, 300), (460, 480), (240, 480)], solid=True, w=40),
        line((570, 310), (760, 310)),
        line((570, 470), (760, 470)),
        line((240, 640), (760, 640)),
    ]),
    0xE80A: ("send", [
        polygon([(110, 470), (890, 130), (640, 880), (480, 560)]),
        line((480, 560), (890, 130)),
    ]),
    0xE80B: ("manual", [
        stroke("M 500 250 Q 320 150 100 180 L 100 780 Q 320 750 500 850 "
               "Q 680 750 900 780 L 900 180 Q 680 150 500 250 Z"),
        line((500, 250), (500, 850)),
    ]),
    0xE80C: ("zone-volume", [speaker(True), waves()]),
    0xE80D: ("zone-muted", [speaker(True), mute_cross()]),
    0xE80E: ("zone-group-volume", [faders(True)]),
    0xE80F: ("direct-room", [
        stroke("M 560 120 L 790 120 Q 880 120 880 210 L 880 790 Q 880 880 790 880 L 560 880"),
        line((120, 500), (640, 500)),
        line((440, 300), (640, 500), (440, 700)),
    ]),
    0xE810: ("changelog", [
        arc(530, 500, 350, 180, 495),
        line((85, 400), (180, 500), (290, 410)),
        line((530, 300), (530, 500), (660, 590)),
    ]),
    0xE811: ("repeat", [
        stroke("M 200 580 L 200 430 Q 200 320 310 320 L 820 320"),
        line((700, 200), (820, 320), (700, 440)),
        stroke("M 800 420 L 800 570 Q 800 680 690 680 L 180 680"),
        line((300, 560), (180, 680), (300, 800)),
    ]),
    0xE812: ("bluetooth", [
        line((290, 310), (690, 690), (500, 880), (500, 120), (690, 310), (290, 690)),
    ]),
    0xE813: ("info", [
        circle(500, 500, 390),
        line((500, 450), (500, 720)),
        circle(500, 300, 55, solid=True),
    ]),
    0xE814: ("room", [house(500, 390, 130, 860)]),
    0xE815: ("debug", [
        stroke("M 500 330 C 740 330 720 860 500 860 C 280 860 260 330 500 330 Z"),
        arc(500, 330, 130, 180, 360),
        line((500, 470), (500, 760), w=60),
        line((315, 500), (150, 420)), line((300, 620), (120, 620)), line((315, 740), (150, 820)),
        line((685, 500), (850, 420)), line((700, 620), (880, 620)), line((685, 740), (850, 820)),
        line((430, 215), (360, 110)), line((570, 215), (640, 110)),
    ]),
    0xE816: ("search", [
        circle(420, 420, 260),
        line((610, 610), (860, 860), w=110),
    ]),
    0xE817: ("menu", [
        line((140, 240), (860, 240)),
        line((140, 500), (860, 500)),
        line((140, 760), (860, 760)),
    ]),
    0xE818: ("shuffle", [
        stroke("M 120 700 L 260 700 C 480 700 520 300 740 300 L 850 300"),
        line((730, 180), (850, 300), (730, 420)),
        stroke("M 120 300 L 260 300 C 350 300 400 360 440 420"),
        stroke("M 560 580 C 600 640 650 700 740 700 L 850 700"),
        line((730, 580), (850, 700), (730, 820)),
    ]),
    0xE819: ("room-volume", [speaker(False), waves()]),
    0xE81A: ("room-muted", [speaker(False), mute_cross()]),
    0xE81B: ("group-volume", [faders(False)]),
    0xE81C: ("tools", [
        line((200, 800), (520, 480), w=130),
        arc(640, 360, 165, 355, 635, w=110),
    ]),
    0xE81D: ("update-running", [
        line((500, 110), (500, 620)),
        line((300, 420), (500, 620), (700, 420)),
        line((140, 650), (140, 870), (860, 870), (860, 650)),
    ]),
    0xE81E: ("drawer-update", [
        line((140, 240), (560, 240)),
        line((140, 500), (860, 500)),
        line((140, 760), (860, 760)),
        circle(770, 220, 130, solid=True),
    ]),
    0xE81F: ("user", [
        circle(500, 300, 180),
        stroke("M 150 880 C 150 690 300 610 500 610 C 700 610 850 690 850 880"),
    ]),
    0xE820: ("favorites", [polygon(star_points(500, 530, 430))]),
    0xE821: ("stream", [
        circle(500, 500, 95, solid=True),
        arc(500, 500, 230, 140, 220), arc(500, 500, 230, -40, 40),
        arc(500, 500, 380, 140, 220), arc(500, 500, 380, -40, 40),
    ]),
    0xE822: ("zone", [
        house(280, 210, 250, 850, w=70),
        house(720, 210, 250, 850, w=70),
        line((60, 850), (940, 850), w=70),
    ]),
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for old in os.listdir(OUT):
        if old.endswith(".svg"):
            os.remove(os.path.join(OUT, old))
    for cp, (name, parts) in sorted(GLYPHS.items()):
        body = "\n".join(parts)
        svg = ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1000 1000" '
               'width="1000" height="1000">\n' + body + "\n</svg>\n")
        with open(os.path.join(OUT, f"{cp:04x}-{name}.svg"), "w") as f:
            f.write(svg)
    print(f"wrote {len(GLYPHS)} glyphs to {OUT}")


if __name__ == "__main__":
    main()
