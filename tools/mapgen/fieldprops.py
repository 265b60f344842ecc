"""Low props along the road's top edge and small marks on the road itself.

Props stand on the road's top edge in the one or two tile rows above it; marks (leaves,
cracks, puddles) lie on the road. Both live in the last two tile rows of the road
tileset. Props of the same kind placed side by side (fence, railing) continue into each
other, because their rails run to the tile edges.
"""
from __future__ import annotations

from dataclasses import dataclass

from PIL import Image

from .paint import INK_LINE as INK, Canvas, alpha, mix, shade

W = 2.0  # outline width of the props, as the actors'


@dataclass
class Piece:
    name: str
    w: int  # tiles
    h: int
    image: Image.Image
    col: int = 0  # where it was packed in the two prop rows
    row: int = 0


def _tuft(c, p, rng, w, h):
    for _ in range(7):
        x = rng.uniform(6, w - 6)
        c.line([(x, h), (x + rng.uniform(-6, 6), h - rng.uniform(10, 22))], p["foliage"], 2.2)
    c.line([(4, h - 1), (w - 4, h - 1)], shade(p["foliage"], -0.3), 2.0)


def _rocks(c, p, rng, w, h):
    for k in range(rng.randint(2, 3)):
        x, r = rng.uniform(8, w - 8), rng.uniform(5, 9)
        c.ellipse(x, h - r * 0.8, r * 1.3, r * 0.9, fill=mix(p["stone"], (255, 255, 255), 0.1 * k), ink=INK, width=1.6)


def _stone(c, p, rng, w, h):
    c.poly([(4, h), (8, h - 16), (22, h - 26), (42, h - 24), (58, h - 12), (60, h)], fill=p["stone"], ink=INK, width=W)
    c.poly([(10, h - 15), (22, h - 24), (28, h - 14)], fill=shade(p["stone"], 0.18))


def _fence(c, p, rng, w, h):
    for ry in (h - 22, h - 10):
        c.rect(0, ry - 3, w, ry + 3, fill=p["wood"], ink=INK, width=1.4)
    for x in (14, 46):
        c.rect(x - 4, h - 30, x + 4, h, fill=p["wood"], ink=INK, width=W)


def _railing(c, p, rng, w, h):
    c.rect(4, h - 44, 14, h, fill=p["wood"], ink=INK, width=W)
    c.rect(2, h - 48, 16, h - 42, fill=shade(p["wood"], -0.2), ink=INK, width=1.4)
    rope = [(9, h - 38), (24, h - 30), (40, h - 28), (56, h - 31), (w, h - 38)]
    c.line(rope, INK, 4.0)
    c.line(rope, p["rope"], 2.2)


def _barrel(c, p, rng, w, h):
    c.ellipse(w / 2, h - 20, 13, 19, fill=p["wood"], ink=INK, width=W)
    c.rect(3, h - 36, w - 3, h - 4, fill=p["wood"])
    c.rect(3, h - 36, w - 3, h - 4, ink=INK, width=W)
    for y in (h - 30, h - 12):
        c.line([(3, y), (w - 3, y)], p["metal"], 2.4)
    c.ellipse(w / 2, h - 37, 13, 3.5, fill=shade(p["wood"], -0.2), ink=INK, width=1.4)


def _crate(c, p, rng, w, h):
    c.rect(3, h - 26, w - 3, h, fill=p["wood"], ink=INK, width=W)
    c.line([(3, h - 26), (w - 3, h)], shade(p["wood"], -0.3), 2.0)
    c.line([(3, h - 13), (w - 3, h - 13)], shade(p["wood"], -0.3), 1.4)


def _lantern(c, p, rng, w, h):
    s = p["stone"]
    c.rect(6, h - 8, w - 6, h, fill=s, ink=INK, width=W)
    c.rect(12, h - 34, w - 12, h - 8, fill=s, ink=INK, width=W)
    c.ellipse(w / 2, h - 42, 15, 13, fill=alpha(p["light"], 70))
    c.rect(8, h - 48, w - 8, h - 34, fill=p["light"], ink=INK, width=W)
    c.poly([(2, h - 48), (w - 2, h - 48), (w / 2 + 4, h - 58), (w / 2 - 4, h - 58)], fill=s, ink=INK, width=W)


def _dummy(c, p, rng, w, h):
    c.rect(w / 2 - 3, h - 56, w / 2 + 3, h, fill=p["wood"], ink=INK, width=1.6)
    c.rect(4, h - 44, w - 4, h - 39, fill=p["wood"], ink=INK, width=1.4)
    c.ellipse(w / 2, h - 30, 10, 15, fill=p["straw"], ink=INK, width=W)
    c.ellipse(w / 2, h - 54, 7, 7, fill=p["straw"], ink=INK, width=W)
    for y in (h - 36, h - 24):
        c.line([(w / 2 - 9, y), (w / 2 + 9, y)], p["rope"], 1.6)


def _bucket(c, p, rng, w, h):
    c.poly([(7, h - 20), (w - 7, h - 20), (w - 10, h), (10, h)], fill=p["wood"], ink=INK, width=W)
    c.line([(8, h - 14), (w - 8, h - 14)], p["metal"], 2.0)
    c.ellipse(w / 2, h - 20, 9, 2.5, fill=p["water"])


def _mound(c, p, rng, w, h):
    c.ellipse(w / 2, h, w / 2 - 3, 16, fill=p["snow"], ink=INK, width=W)
    c.ellipse(w / 2 - 8, h - 8, 12, 4, fill=shade(p["snow"], 0.3))


def _brazier(c, p, rng, w, h):
    for x in (9, w - 9):
        c.line([(w / 2, h - 26), (x, h)], p["metal"], 3.0)
    c.poly([(3, h - 36), (w - 3, h - 36), (w - 8, h - 24), (8, h - 24)], fill=p["metal"], ink=INK, width=W)
    c.ellipse(w / 2, h - 46, 14, 14, fill=alpha(p["light"], 70))
    c.poly([(6, h - 36), (9, h - 48), (13, h - 42), (16, h - 58), (20, h - 44), (24, h - 50), (26, h - 36)],
           fill=p["flame"], ink=INK, width=1.4)
    c.poly([(11, h - 36), (16, h - 48), (21, h - 36)], fill=p["light"])


def _reeds(c, p, rng, w, h):
    for _ in range(8):
        x = rng.uniform(4, w - 4)
        top = h - rng.uniform(26, 54)
        tip = x + rng.uniform(-5, 5)
        c.line([(x, h), (tip, top)], p["foliage_dark"], 2.2)
        if rng.random() < 0.5:
            c.ellipse(tip, top + 5, 2.6, 6, fill=p["trunk"], ink=INK, width=1.0)


def _leafpile(c, p, rng, w, h):
    c.ellipse(w / 2, h, w / 2 - 4, 11, fill=p["foliage_dark"], ink=INK, width=W)
    for _ in range(10):
        c.ellipse(rng.uniform(10, w - 10), h - rng.uniform(2, 9), 3.5, 2.2, fill=rng.choice((p["foliage"], p["accent"])))


def _rubble(c, p, rng, w, h):
    for _ in range(5):
        x, r = rng.uniform(8, w - 8), rng.uniform(4, 10)
        c.poly([(x - r, h), (x - r * 0.7, h - r * 1.2), (x + r * 0.4, h - r * 1.4), (x + r, h)],
               fill=mix(p["stone"], (0, 0, 0), rng.uniform(0, 0.2)), ink=INK, width=1.6)


def _skulls(c, p, rng, w, h):
    for x in (11, 22):
        c.ellipse(x, h - 8, 7, 7, fill=p["bone"], ink=INK, width=1.6)
        c.ellipse(x - 2.5, h - 9, 1.6, 1.8, fill=INK)
        c.ellipse(x + 2.5, h - 9, 1.6, 1.8, fill=INK)


def _vent(c, p, rng, w, h):
    c.poly([(3, h), (7, h - 12), (16, h - 16), (25, h - 11), (29, h)], fill=p["stone"], ink=INK, width=W)
    c.line([(16, h - 15), (15, h - 6), (18, h)], p["flame"], 2.2)
    c.ellipse(16, h - 16, 6, 2.5, fill=alpha(p["light"], 150))


def _shoots(c, p, rng, w, h):
    for x in (9, 17, 24):
        th = rng.uniform(12, 22)
        c.poly([(x - 5, h), (x, h - th), (x + 5, h)], fill=p["foliage"], ink=shade(p["foliage"], -0.45), width=1.2)
        c.line([(x, h - 2), (x, h - th + 4)], shade(p["foliage"], 0.25), 1.0)


def _sandbags(c, p, rng, w, h):
    for row, n in ((0, 3), (1, 2)):
        for k in range(n):
            x = 12 + k * 20 + row * 10
            c.ellipse(x, h - 6 - row * 10, 11, 6, fill=p["straw"], ink=INK, width=1.6)


def _rack(c, p, rng, w, h):
    for x in (8, w - 8):
        c.rect(x - 3, h - 44, x + 3, h, fill=p["wood"], ink=INK, width=1.6)
    c.rect(2, h - 40, w - 2, h - 35, fill=p["wood"], ink=INK, width=1.4)
    for k in range(4):
        x = 16 + k * 10
        c.line([(x, h - 2), (x, h - 58)], p["wood"], 2.2)
        c.poly([(x - 3, h - 58), (x, h - 64), (x + 3, h - 58)], fill=p["metal"], ink=INK, width=1.0)


def _drum(c, p, rng, w, h):
    for x in (12, w - 12):
        c.line([(w / 2, h - 20), (x, h)], p["wood"], 3.0)
    c.rect(8, h - 48, w - 8, h - 18, fill=p["accent"], ink=INK, width=W)
    c.ellipse(w / 2, h - 48, w / 2 - 8, 5, fill=p["straw"], ink=INK, width=1.6)
    for x in range(12, w - 8, 8):
        c.ellipse(x, h - 21, 1.4, 1.4, fill=p["metal"])


def _banner(c, p, rng, w, h):
    c.line([(8, h), (8, h - 62)], p["wood"], 3.0)
    c.rect(10, h - 58, 28, h - 24, fill=p["accent"], ink=INK, width=1.6)
    c.ellipse(19, h - 42, 5, 5, fill=p["emblem"])


def _candles(c, p, rng, w, h):
    for x, ch in ((8, 12), (16, 18), (24, 10)):
        c.rect(x - 2.5, h - ch, x + 2.5, h, fill=p["bone"], ink=INK, width=1.2)
        c.ellipse(x, h - ch - 4, 2.2, 3.6, fill=p["flame"])


def _crystal(c, p, rng, w, h):
    c.ellipse(16, h - 14, 13, 13, fill=alpha(p["light"], 70))
    for x, ch in ((10, 18), (17, 26), (24, 14)):
        c.poly([(x - 4, h), (x, h - ch), (x + 4, h)], fill=p["emblem"], ink=INK, width=1.4)


def _puddle(c, p, rng, w, h):
    c.ellipse(16, 16, 13, 5, fill=alpha(p["water"], 200), ink=alpha(INK, 160), width=1.0)
    c.line([(9, 15), (15, 15)], shade(p["water"], 0.35), 1.2)


def _crack(c, p, rng, w, h):
    pts = [(4, rng.uniform(10, 22)), (12, rng.uniform(8, 24)), (20, rng.uniform(8, 24)), (28, rng.uniform(10, 22))]
    c.line(pts, p.get("glow") or alpha(INK, 170), 1.6)


def _leaves(c, p, rng, w, h):
    for _ in range(5):
        c.ellipse(rng.uniform(5, 27), rng.uniform(6, 26), 3.2, 2.0, fill=rng.choice((p["foliage"], p["accent"], p["foliage_dark"])))


def _petals(c, p, rng, w, h):
    for _ in range(6):
        c.ellipse(rng.uniform(5, 27), rng.uniform(6, 26), 2.2, 1.5, fill=p["petal"])


def _stain(c, p, rng, w, h):
    c.ellipse(16, 16, rng.uniform(9, 13), rng.uniform(4, 6), fill=alpha(p["dark"], 90))


def _rune(c, p, rng, w, h):
    c.ellipse(16, 16, 11, 5, ink=alpha(p["emblem"], 200), width=1.4)
    c.line([(10, 16), (16, 13), (22, 16), (16, 19), (10, 16)], alpha(p["emblem"], 200), 1.2)


def _straw(c, p, rng, w, h):
    for _ in range(6):
        x, y = rng.uniform(4, 28), rng.uniform(6, 26)
        c.line([(x, y), (x + rng.uniform(-6, 6), y + rng.uniform(-2, 2))], p["straw"], 1.4)


def _pebbles(c, p, rng, w, h):
    for _ in range(4):
        c.ellipse(rng.uniform(6, 26), rng.uniform(8, 24), 2.4, 1.7, fill=p["stone"], ink=alpha(INK, 150), width=0.8)


PROPS = {  # name: (drawer, width in tiles, height in tiles)
    "tuft": (_tuft, 1, 1), "rocks": (_rocks, 1, 1), "stone": (_stone, 2, 1), "fence": (_fence, 2, 1),
    "railing": (_railing, 2, 2), "barrel": (_barrel, 1, 2), "crate": (_crate, 1, 1), "lantern": (_lantern, 1, 2),
    "dummy": (_dummy, 1, 2), "bucket": (_bucket, 1, 1), "mound": (_mound, 2, 1), "brazier": (_brazier, 1, 2),
    "reeds": (_reeds, 1, 2), "leafpile": (_leafpile, 2, 1), "rubble": (_rubble, 2, 1), "skulls": (_skulls, 1, 1),
    "vent": (_vent, 1, 1), "shoots": (_shoots, 1, 1), "sandbags": (_sandbags, 2, 1), "rack": (_rack, 2, 2),
    "drum": (_drum, 2, 2), "banner": (_banner, 1, 2), "candles": (_candles, 1, 1), "crystal": (_crystal, 1, 1),
}
MARKS = {
    "puddle": _puddle, "crack": _crack, "leaves": _leaves, "petals": _petals, "stain": _stain,
    "rune": _rune, "straw": _straw, "pebbles": _pebbles,
}
PROP_ROWS = 2
COLUMNS = 32


def field_palette(th) -> dict:
    """The theme's scenery colours at full strength plus the road's; the road's accent
    (nail heads, trims) must not repaint the props' lacquer."""
    p = dict(th.mid)
    p.update({k: v for k, v in th.ground.items() if k != "accent"})
    return p


def paint_pieces(th, rng) -> tuple[list[Piece], list[Piece]]:
    """The theme's props (each drawn twice, for variety) and road marks (three of each)."""
    p = field_palette(th)
    props, marks = [], []
    for name in th.props:
        drawer, w, h = PROPS[name]
        for _ in range(1 if w * h > 2 else 2):
            c = Canvas(w * 32, h * 32)
            drawer(c, p, rng, w * 32, h * 32)
            props.append(Piece(name, w, h, c.finish()))
    for name in th.marks:
        for _ in range(3):
            c = Canvas(32, 32)
            MARKS[name](c, p, rng, 32, 32)
            marks.append(Piece(name, 1, 1, c.finish()))
    return props, marks


def pack(pieces: list[Piece]) -> None:
    """Tall pieces first, left to right; one-row pieces then fill the gaps in both rows."""
    col = 0
    for piece in [q for q in pieces if q.h == PROP_ROWS]:
        piece.col, piece.row = col, 0
        col += piece.w
    free = [col, col]  # next free column in each of the two rows
    for piece in [q for q in pieces if q.h < PROP_ROWS]:
        row = 0 if free[0] <= free[1] else 1
        piece.col, piece.row = free[row], row
        free[row] += piece.w
    if max(free) > COLUMNS:
        raise ValueError("props of this theme do not fit in two tile rows")
