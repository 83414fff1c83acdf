#!/usr/bin/python3
"""Builds Glyvane.ttf, Morvelt's astrological symbol font.

Every sign, item and aspect symbol of the charts is one Latin-1 character of this font, so the
drawing code writes symbols as ordinary text. Outlines come from DejaVu Sans where it has the
symbol; the rest are drawn here with a round pen or put together from DejaVu letters and digits.
Every glyph is scaled into the same box and centred in a one-em cell, so a symbol drawn centred in
a rectangle sits in its middle whatever its shape.

Usage: make_glyvane.py OUTPUT.ttf
Needs fontforge's Python module (Debian: python3-fontforge), fonts-dejavu-core and
fonts-dejavu-extra.
"""

import math
import os
import sys



class _Quiet:
    """Sends what fontforge itself writes on stderr (its banner on import, notes about quirks
    of the source fonts) to /dev/null, so the build log shows only our own errors."""

    def __enter__(self):
        sys.stderr.flush()
        self.saved = os.dup(2)
        self.null = os.open(os.devnull, os.O_WRONLY)
        os.dup2(self.null, 2)

    def __exit__(self, *exc):
        os.dup2(self.saved, 2)
        os.close(self.null)
        os.close(self.saved)
        return False


with _Quiet():
    import fontforge
    import psMat

FONT_DIRS = ["/usr/share/fonts/truetype/dejavu"]

EM = 2048
ADVANCE = 2048  # every glyph takes one em, so columns of symbols line up
BOX_W = 1800  # the largest a glyph may be
BOX_H = 1640
BOX_BOTTOM = -270
ASCENT = 1574  # (ASCENT - DESCENT) / 2 is the middle of the box: centred text is centred ink
DESCENT = EM - ASCENT
PEN = 140  # pen width of the drawn symbols, close to DejaVu's own symbol strokes


# --- sources ---------------------------------------------------------------------------------

_fonts = {}


def source_font(name):
    if name not in _fonts:
        for d in FONT_DIRS:
            path = os.path.join(d, name)
            if os.path.exists(path):
                _fonts[name] = fontforge.open(path)
                break
        else:
            sys.exit(
                "make_glyvane: font %s not found "
                "(install fonts-dejavu-core and fonts-dejavu-extra)" % name
            )
    return _fonts[name]


def outline(code_point, font="DejaVuSans.ttf"):
    """A copy of the outline of one character of a source font."""
    f = source_font(font)
    if code_point not in f:
        sys.exit("make_glyvane: %s lacks U+%04X" % (font, code_point))
    g = f[code_point]
    if g.references:
        g.unlinkRef()
    lay = g.foreground.dup()
    lay.is_quadratic = False
    return lay, g.width


def text(s, font="DejaVuSans.ttf", tracking=0):
    """Outlines of a short text set on one line, starting at x = 0."""
    out = fontforge.layer()
    out.is_quadratic = False
    x = 0
    for ch in s:
        lay, width = outline(ord(ch), font)
        lay.transform(psMat.translate(x, 0))
        out += lay
        x += width + tracking
    return out


# --- drawing with a round pen ----------------------------------------------------------------


def _arc_pieces(cx, cy, rx, ry, a0, a1):
    """Cubic Bezier pieces (control1, control2, end) of an elliptic arc, angles in degrees."""
    steps = max(1, int(math.ceil(abs(a1 - a0) / 90.0)))
    da = math.radians(a1 - a0) / steps
    k = 4.0 / 3.0 * math.tan(da / 4.0)
    a = math.radians(a0)
    pieces = []
    for _ in range(steps):
        b = a + da
        p0 = (math.cos(a), math.sin(a))
        p1 = (math.cos(b), math.sin(b))
        c1 = (p0[0] - k * p0[1], p0[1] + k * p0[0])
        c2 = (p1[0] + k * p1[1], p1[1] - k * p1[0])
        pieces.append(
            tuple((cx + rx * px, cy + ry * py) for (px, py) in (c1, c2, p1))
        )
        a = b
    return pieces


def arc(cx, cy, r, a0, a1, ry=None):
    """Open contour along a circle (or ellipse) from angle a0 to a1 (degrees, counterclockwise
    when a1 > a0)."""
    ry = r if ry is None else ry
    c = fontforge.contour()
    c.is_quadratic = False
    c.moveTo(cx + r * math.cos(math.radians(a0)), cy + ry * math.sin(math.radians(a0)))
    for c1, c2, p in _arc_pieces(cx, cy, r, ry, a0, a1):
        c.cubicTo(c1, c2, p)
    return c


def circle(cx, cy, r, ry=None):
    c = arc(cx, cy, r, 0, 360, ry)
    c.closed = True
    return c


def polyline(*points, closed=False):
    c = fontforge.contour()
    c.is_quadratic = False
    c.moveTo(*points[0])
    for p in points[1:]:
        c.lineTo(*p)
    if closed:
        c.closed = True
    return c


def stroked(*contours, width=PEN, cap="round", join="round"):
    """The ink of a pen of the given width moved along the contours."""
    out = fontforge.layer()
    out.is_quadratic = False
    for c in contours:
        one = fontforge.layer()
        one.is_quadratic = False
        one += c
        one.stroke("circular", width, cap, join)
        out += one
    return out


def filled(*contours):
    """Solid shapes. Outer contours run clockwise here, as the pen's outlines do, so that
    overlapping parts merge instead of cutting holes into each other."""
    out = fontforge.layer()
    out.is_quadratic = False
    for c in contours:
        c = c.dup()
        if not c.isClockwise():
            c.reverseDirection()
        out += c
    return out


def disc(cx, cy, r):
    return filled(circle(cx, cy, r))


def crescent(cx, cy, r, shift):
    """A filled crescent opening to the right: a disc with an equal disc moved right taken out."""
    half = shift / 2.0
    h = math.sqrt(r * r - half * half)
    top = math.degrees(math.atan2(h, half))  # the tips, seen from the left circle
    c = fontforge.contour()
    c.is_quadratic = False
    c.moveTo(cx + half, cy + h)
    for c1, c2, p in _arc_pieces(cx, cy, r, r, top, 360 - top):
        c.cubicTo(c1, c2, p)
    inner_top = 180 - top  # the same tips seen from the right circle
    for c1, c2, p in _arc_pieces(cx + shift, cy, r, r, 360 - inner_top, inner_top):
        c.cubicTo(c1, c2, p)
    c.closed = True
    return filled(c)


def bolder(layer, amount):
    """The same outline grown by amount on every side, for source symbols drawn too thin to
    survive small sizes."""
    rim = layer.dup()
    rim.stroke("circular", 2 * amount, "round", "round")
    return union(layer, rim)


def union(*layers):
    out = fontforge.layer()
    out.is_quadratic = False
    for lay in layers:
        out += lay
    return out


def bbox(layer):
    return layer.boundingBox()


# --- fitting into the cell -------------------------------------------------------------------


def fitted(layer, box_w=BOX_W, box_h=BOX_H):
    """Scales a layer to fill the glyph box (keeping its proportions) and centres it in the
    one-em cell."""
    x0, y0, x1, y1 = bbox(layer)
    w, h = x1 - x0, y1 - y0
    s = min(box_w / w, box_h / h)
    lay = layer.dup()
    mid_y = BOX_BOTTOM + BOX_H / 2.0
    lay.transform(
        psMat.compose(
            psMat.translate(-(x0 + x1) / 2.0, -(y0 + y1) / 2.0),
            psMat.compose(psMat.scale(s), psMat.translate(ADVANCE / 2.0, mid_y)),
        )
    )
    return lay


def with_true_mark(base):
    """The "true" variant of a point: its symbol, a little smaller, with a small v at the lower
    right, the mark the item names carry ("V")."""
    b = fitted(base).dup()
    b.transform(psMat.compose(psMat.translate(-ADVANCE / 2.0, -BOX_BOTTOM), psMat.scale(0.76)))
    x0, y0, x1, y1 = bbox(b)
    v = text("v", "DejaVuSans-Bold.ttf")
    vx0, vy0, vx1, vy1 = bbox(v)
    v_h = 0.5 * (y1 - y0)
    v.transform(psMat.compose(psMat.translate(-vx0, -vy0), psMat.scale(v_h / (vy1 - vy0))))
    v.transform(psMat.translate(x1 + 0.06 * (y1 - y0), y0 - 0.08 * (y1 - y0)))
    return union(b, v)


def numeral(s):
    """A number drawn as one symbol: bold digits pulled together and slightly condensed."""
    # Numbers may use the whole cell: three digits squeezed into the symbol box would not read.
    return fitted(text(s, "DejaVuSansCondensed.ttf", tracking=-40), box_w=ADVANCE - 60)


# --- the symbols -----------------------------------------------------------------------------


def sun():
    return union(stroked(circle(0, 0, 680), width=130), disc(0, 0, 165))


def pluto():
    # The astrologers' Pluto: an orb floating in a crescent bowl over a cross.
    return union(
        stroked(polyline((0, 0), (0, 600))),
        stroked(polyline((-300, 250), (300, 250))),
        stroked(arc(0, 1060, 470, 175, 365)),
        stroked(circle(0, 1160, 190)),
    )


def pholus():
    # Goblet on a ring: a small ring below a stem with a cross-bar and a fork above.
    return union(
        stroked(circle(0, 170, 160), width=PEN - 10),
        stroked(polyline((0, 330), (0, 1000))),
        stroked(polyline((-260, 680), (260, 680))),
        stroked(polyline((-400, 1500), (0, 1000), (400, 1500))),
    )


def part_of_spirit():
    # A ring holding the Moon's crescent, as the Part of Fortune is a ring holding a cross.
    moon = crescent(-60, 0, 400, 210)
    moon.transform(psMat.scale(-1, 1))
    return union(stroked(circle(0, 0, 680), width=150), moon)


def priapus():
    # The point opposite the Black Moon: its symbol turned upside down.
    lay, _ = outline(0x26B8)
    lay.transform(psMat.scale(1, -1))
    return lay


def human_figure():
    return union(
        disc(0, 1340, 170),
        stroked(polyline((-340, 0), (0, 600), (0, 1250))),
        stroked(polyline((340, 0), (0, 600))),
        stroked(polyline((-440, 930), (440, 930))),
    )


def sextile():
    r = 700
    lines = []
    for a in (0, 60, 120):
        dx, dy = r * math.cos(math.radians(a)), r * math.sin(math.radians(a))
        lines.append(polyline((-dx, -dy), (dx, dy)))
    return stroked(*lines)


def semisextile():
    return stroked(polyline((-480, 1400), (0, 420), (480, 1400)), polyline((-560, 120), (560, 120)))


def quincunx():
    return stroked(polyline((-480, 0), (0, 980), (480, 0)), polyline((-560, 1280), (560, 1280)))


def sesquiquadrate():
    # A square with the semisquare's slanted arm leaving its upper corner.
    return stroked(
        polyline((-600, 0), (200, 0), (200, 800), (-600, 800), closed=True),
        polyline((200, 800), (620, 1220)),
        join="miter",
    )


SOFT_HYPHEN = 173
SOFT_HYPHEN_ALIAS = 0xE000 + SOFT_HYPHEN


def build(out_path):
    font = fontforge.font()
    font.encoding = "UnicodeBmp"
    font.em = EM
    font.ascent = ASCENT
    font.descent = DESCENT
    font.fontname = "Glyvane"
    font.familyname = "Glyvane"
    font.fullname = "Glyvane"
    font.weight = "Regular"
    font.version = "1.0"
    font.copyright = (
        "Outlines derived from DejaVu Sans (Bitstream Vera license, DejaVu changes in the public "
        "domain); composed symbols by the Morvelt developers."
    )
    for attr in ("os2_winascent", "os2_typoascent", "hhea_ascent"):
        setattr(font, attr, ASCENT)
    font.os2_windescent = DESCENT
    font.os2_typodescent = -DESCENT
    font.hhea_descent = -DESCENT
    for attr in ("os2_winascent_add", "os2_windescent_add", "os2_typoascent_add",
                 "os2_typodescent_add", "hhea_ascent_add", "hhea_descent_add"):
        setattr(font, attr, False)
    font.os2_typolinegap = 0
    font.hhea_linegap = 0
    # Declared as a Latin font: its characters are Latin-1 code points, and text engines only
    # pick a family for Latin text when it says it covers Latin.
    font.os2_codepages = (1, 0)
    font.os2_unicoderanges = (3, 0, 0, 0)

    glyphs = {}

    def put(code, name, layer, fit=True):
        if code in glyphs:
            sys.exit("make_glyvane: code %d given twice (%s, %s)" % (code, glyphs[code], name))
        glyphs[code] = name
        # Our own glyph names: standard names would claim the symbols' usual code points.
        g = font.createChar(code, "gly" + name.replace("_", ""))
        if code == SOFT_HYPHEN:
            # Text engines never draw U+00AD (it only marks where a word may break), so the
            # program asks for this glyph by a private-use code point too.
            g.altuni = ((SOFT_HYPHEN_ALIAS, -1, 0),)
        g.foreground = fitted(layer) if fit else layer
        g.width = ADVANCE
        g.removeOverlap()
        g.correctDirection()
        g.addExtrema()
        g.round()

    def dv(cp):
        return outline(cp)[0]

    # The empty cell first, so a blank never passes for a symbol.
    notdef = font.createChar(-1, ".notdef")
    notdef.width = ADVANCE
    space = font.createChar(32, "space")
    space.width = ADVANCE

    # Signs, Aries to Pisces: codes 64 to 75.
    sign_names = ["aries", "taurus", "gemini", "cancer", "leo", "virgo", "libra", "scorpio",
                  "sagittarius", "capricorn", "aquarius", "pisces"]
    for i, name in enumerate(sign_names):
        put(64 + i, name, dv(0x2648 + i))

    north_node = dv(0x260A)
    south_node = dv(0x260B)
    black_moon = dv(0x26B8)
    moon = bolder(dv(0x263D), 30)

    items = [
        (ord("L"), "sun", sun()),
        (ord("M"), "moon", moon),
        (ord("N"), "mercury", dv(0x263F)),
        (ord("O"), "venus", dv(0x2640)),
        (ord("P"), "mars", dv(0x2642)),
        (ord("Q"), "jupiter", dv(0x2643)),
        (ord("R"), "saturn", dv(0x2644)),
        (ord("`"), "uranus", dv(0x2645)),
        (ord("T"), "neptune", dv(0x2646)),
        (ord("a"), "pluto", pluto()),
        (ord("V"), "north_node", north_node),
        (ord("b"), "north_node_true", with_true_mark(north_node)),
        (ord("["), "lilith", black_moon),
        (164, "lilith_true", with_true_mark(black_moon)),
        (ord("Z"), "earth", dv(0x2295)),
        (ord("W"), "chiron", dv(0x26B7)),
        (161, "pholus", pholus()),
        (209, "ceres", dv(0x26B3)),
        (208, "pallas", dv(0x26B4)),
        (207, "juno", dv(0x26B5)),
        (173, "vesta", dv(0x26B6)),
        (174, "south_node", south_node),
        (ord("c"), "south_node_true", with_true_mark(south_node)),
        (ord("e"), "part_of_fortune", dv(0x2297)),
        (165, "part_of_spirit", part_of_spirit()),
        (162, "priapus", priapus()),
        (163, "priapus_true", with_true_mark(priapus())),
        (ord(")"), "human_figure", human_figure()),
    ]
    for code, name, layer in items:
        put(code, name, layer)

    aspects = [
        (182, "conjunction", dv(0x260C)),
        (193, "aspect_15", numeral("15")),
        (187, "semisextile", semisextile()),
        (188, "semisquare", dv(0x2220)),
        (183, "sextile", sextile()),
        (194, "aspect_75", numeral("75")),
        (184, "square", dv(0x25A1)),
        (195, "aspect_105", numeral("105")),
        (185, "trine", dv(0x25B3)),
        (190, "sesquiquadrate", sesquiquadrate()),
        (192, "quincunx", quincunx()),
        (196, "aspect_165", numeral("165")),
        (186, "opposition", dv(0x260D)),
        (224, "decile", text("D")),
        (199, "undecile", text("U")),
        (197, "novile", text("N")),
        (198, "septile", text("S")),
        (189, "quintile", text("Q")),
        (191, "biquintile", text("bQ", tracking=-60)),
    ]
    for code, name, layer in aspects:
        put(code, name, layer, fit=not name.startswith("aspect_"))

    # Written beside the target and renamed, so a failed run never leaves half a font that the
    # build would take as up to date.
    root, ext = os.path.splitext(out_path)
    part = root + ".part" + ext  # fontforge picks the format from the extension
    font.generate(part)
    os.replace(part, out_path)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    with _Quiet():
        build(sys.argv[1])
