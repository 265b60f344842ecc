"""Paints every theme's tilesets and lays out the three maps of every level.

Each theme has three tilesets, shared by its levels: "<theme>-road" (the road panorama
in two bands plus the props), "<theme>-mid" (eight scenery modules) and "<theme>-far"
(the sky panorama in two bands). A level differs from its neighbours by where the
panoramas start, the order of the scenery modules and the props along its road, all
drawn from a generator seeded with the level's name, so the output never changes
between runs.
"""
from __future__ import annotations

import os
import random
import zlib

from PIL import Image

from . import far, fieldprops, ground, mid
from .levels import FAR_RATIO, MID_RATIO, ROAD_ROWS, ROWS, TILE, background_tiles, field_tiles, levels, map_name
from .themes import THEMES
from .tmx import Layer, TileMap, map_xml, tileset_xml, write_text

COLUMNS = 32  # every tileset image is 1024 points wide
ROAD_TOP = ROWS - ROAD_ROWS  # first map row of the road
PROP_ROW = ROAD_ROWS * 2  # first tileset row of the props, below the two road bands


def seeded(*parts) -> random.Random:
    return random.Random(zlib.crc32("/".join(map(str, parts)).encode()))


def _save_png(image: Image.Image, path: str) -> None:
    image.save(path, optimize=True)


class ThemeSet:
    """The painted tilesets of one theme and where each kind of tile sits in them."""

    def __init__(self, th, out_dir: str):
        self.th = th
        road = ground.paint_road(th, seeded("road", th.key))
        props, marks = fieldprops.paint_pieces(th, seeded("props", th.key))
        fieldprops.pack(props + marks)
        sheet = Image.new("RGBA", (COLUMNS * TILE, 16 * TILE), (0, 0, 0, 0))
        sheet.paste(road.crop((0, 0, 1024, 224)), (0, 0))
        sheet.paste(road.crop((1024, 0, 2048, 224)), (0, ROAD_ROWS * TILE))
        for piece in props + marks:
            sheet.paste(piece.image, (piece.col * TILE, (PROP_ROW + piece.row) * TILE))
        self.props, self.marks = props, marks
        sky = far.paint_far(th, seeded("far", th.key))
        far_sheet = Image.new("RGBA", (COLUMNS * TILE, 16 * TILE))
        far_sheet.paste(sky.crop((0, 0, 1024, 256)), (0, 0))
        far_sheet.paste(sky.crop((1024, 0, 2048, 256)), (0, far.FAR_ROWS * TILE))
        images = {"road": sheet, "mid": mid.paint_mid(th, seeded("mid", th.key)), "far": far_sheet}
        for part, image in images.items():
            name = f"{th.key}-{part}"
            _save_png(image, os.path.join(out_dir, name + ".png"))
            write_text(os.path.join(out_dir, name + ".tsx"),
                       tileset_xml(name, name + ".png", image.width, image.height, TILE))

    def tsx(self, part: str) -> str:
        return f"{self.th.key}-{part}.tsx"


def _gid(row: int, col: int) -> int:
    return 1 + row * COLUMNS + col


def field_map(ts: ThemeSet, width: int, rng) -> TileMap:
    road = [0] * (width * ROWS)
    start = rng.randrange(64)
    for r in range(ROAD_ROWS):
        for x in range(width):
            col = (start + x) % 64
            road[(ROAD_TOP + r) * width + x] = _gid((col // COLUMNS) * ROAD_ROWS + r, col % COLUMNS)
    deco = [0] * (width * ROWS)
    _lay_props(ts, width, rng, deco)
    _lay_marks(ts, width, rng, deco)
    return TileMap(width, ROWS, TILE, [(1, ts.tsx("road"))], [Layer("road", road), Layer("props", deco)],
                   {"theme": ts.th.key})


def _lay_props(ts, width, rng, deco):
    """Props stand on the road's top edge, never at the very start or by the exit door."""
    names = sorted({p.name for p in ts.props})
    weights = {n: rng.uniform(0.3, 1.0) for n in names}  # each level favours other props
    gap_max = rng.randint(4, 9)
    x = 2
    while True:
        name = rng.choices(names, [weights[n] for n in names])[0]
        run = rng.randint(2, 5) if name in ("fence", "railing") else 1
        for _ in range(run):
            piece = rng.choice([p for p in ts.props if p.name == name])
            if x + piece.w > width - 5:
                return
            for dy in range(piece.h):
                for dx in range(piece.w):
                    row = ROAD_TOP - piece.h + dy
                    deco[row * width + x + dx] = _gid(PROP_ROW + piece.row + dy, piece.col + dx)
            x += piece.w
        x += rng.randint(1, gap_max)


def _lay_marks(ts, width, rng, deco):
    density = rng.uniform(0.03, 0.07)
    for row in range(ROAD_TOP + 1, ROWS):
        for x in range(width):
            if rng.random() < density:
                piece = rng.choice(ts.marks)
                deco[row * width + x] = _gid(PROP_ROW + piece.row, piece.col)


def mid_map(ts: ThemeSet, width: int, rng) -> TileMap:
    gids = [0] * (width * ROWS)
    chosen = rng.sample(range(mid.MODULES), rng.randint(5, mid.MODULES))
    order, last = [], None
    while len(order) * mid.MODULE_TILES < width:
        m = rng.choice([c for c in chosen if c != last])
        order.append(m)
        last = m
    for x in range(width):
        m = order[x // mid.MODULE_TILES]
        for r in range(mid.MID_ROWS):
            row = (m // 4) * mid.MID_ROWS + r
            col = (m % 4) * mid.MODULE_TILES + x % mid.MODULE_TILES
            gids[(ROAD_TOP - mid.MID_ROWS + r) * width + x] = _gid(row, col)
    return TileMap(width, ROWS, TILE, [(1, ts.tsx("mid"))], [Layer("scenery", gids)], {"theme": ts.th.key})


def far_map(ts: ThemeSet, width: int, rng) -> TileMap:
    gids = [0] * (width * ROWS)
    start = rng.randrange(64)
    for x in range(width):
        col = (start + x) % 64
        for r in range(ROWS):
            band_row = min(r, far.FAR_ROWS - 1)  # below the horizon nothing is seen: repeat its row
            gids[r * width + x] = _gid((col // COLUMNS) * far.FAR_ROWS + band_row, col % COLUMNS)
    return TileMap(width, ROWS, TILE, [(1, ts.tsx("far"))], [Layer("sky", gids)], {"theme": ts.th.key})


def build(root: str) -> list[str]:
    out_dir = os.path.join(root, "maps")
    os.makedirs(out_dir, exist_ok=True)
    sets: dict[int, ThemeSet] = {}
    written = []
    for scene, level in levels():
        if scene not in sets:
            sets[scene] = ThemeSet(THEMES[scene], out_dir)
        ts = sets[scene]
        width = field_tiles(scene, level)
        rng = seeded("level", scene, level)
        maps = {1: field_map(ts, width, rng),
                2: mid_map(ts, background_tiles(width, MID_RATIO), rng),
                3: far_map(ts, background_tiles(width, FAR_RATIO), rng)}
        for part, m in maps.items():
            path = os.path.join(out_dir, map_name(scene, level, part))
            write_text(path, map_xml(m))
            written.append(path)
    return written
