"""Checks the written maps against what the battlefield and the renderer rely on.

For every level: the three maps exist, are 15 rows of 32-point tiles, the field has the
agreed width and an unbroken opaque road in its bottom seven rows, the backgrounds are
wide enough to fill the view at the field's right end, the far background is opaque
everywhere, every gid points into its tileset, and every tileset image is at most
1024 x 512 and matches its .tsx. Run directly to check an existing maps/ folder.

Usage: check.py [MAPS_DIR]
"""
from __future__ import annotations

import os
import sys

if __package__ in (None, ""):
    sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    __package__ = "mapgen"

from PIL import Image  # noqa: E402

from .levels import FAR_RATIO, MID_RATIO, ROAD_ROWS, ROWS, TILE, VIEW_WIDTH, field_tiles, levels, map_name  # noqa: E402
from .tmx import read_map  # noqa: E402

MAX_IMAGE = (1024, 512)
MAX_PNG_BYTES = 15 * 1024 * 1024


class Tiles:
    """Opens tileset images once and answers whether a tile is fully opaque."""

    def __init__(self):
        self.images: dict[str, Image.Image] = {}

    def image(self, path: str) -> Image.Image:
        if path not in self.images:
            self.images[path] = Image.open(path).convert("RGBA")
        return self.images[path]

    def opaque(self, info, gid: int) -> bool:
        local = gid - info.firstgid
        x, y = (local % info.columns) * info.tile, (local // info.columns) * info.tile
        return self.image(info.image).crop((x, y, x + info.tile, y + info.tile)).getextrema()[3][0] == 255


def _check_map(path, want_width, tiles: Tiles, problems, kind):
    name = os.path.basename(path)
    if not os.path.exists(path):
        problems.append(f"{name}: missing")
        return None
    m, infos = read_map(path)
    if m.height != ROWS or m.tile != TILE:
        problems.append(f"{name}: {m.width}x{m.height} tiles of {m.tile}, want {ROWS} rows of {TILE}")
    if (kind == "field" and m.width != want_width) or m.width < want_width:
        problems.append(f"{name}: {m.width} tiles wide, want {'exactly' if kind == 'field' else 'at least'} {want_width}")
    for info in infos:
        img = tiles.image(info.image)
        if img.width > MAX_IMAGE[0] or img.height > MAX_IMAGE[1]:
            problems.append(f"{name}: tileset image {img.size} larger than {MAX_IMAGE}")
        if info.count != (img.width // info.tile) * (img.height // info.tile):
            problems.append(f"{name}: tileset count {info.count} does not match its image {img.size}")
    top = infos[-1].firstgid + infos[-1].count
    for layer in m.layers:
        if any(g >= top for g in layer.gids):
            problems.append(f"{name}: layer {layer.name} has a gid beyond its tilesets")
    return m, infos


def _check_field(name, m, infos, tiles, problems):
    road, props = m.layers[0], m.layers[1]
    first_road = (ROWS - ROAD_ROWS) * m.width
    if any(road.gids[:first_road]):
        problems.append(f"{name}: road layer has tiles above the road")
    if any(g == 0 or not tiles.opaque(infos[0], g) for g in set(road.gids[first_road:])):
        problems.append(f"{name}: road has holes or see-through tiles")
    if any(props.gids[: (ROWS - ROAD_ROWS - 2) * m.width]):
        problems.append(f"{name}: props higher than two tiles above the road")
    door_cols = [props.gids[r * m.width + x] for r in range(ROWS - ROAD_ROWS) for x in range(m.width - 4, m.width)]
    if any(door_cols):
        problems.append(f"{name}: props in front of the exit door")


def check_all(maps_dir: str) -> list[str]:
    problems: list[str] = []
    tiles = Tiles()
    for scene, level in levels():
        field = field_tiles(scene, level)
        span = field * TILE - VIEW_WIDTH
        need = {2: (MID_RATIO * span + VIEW_WIDTH) / TILE, 3: (FAR_RATIO * span + VIEW_WIDTH) / TILE}
        got = _check_map(os.path.join(maps_dir, map_name(scene, level, 1)), field, tiles, problems, "field")
        if got:
            _check_field(map_name(scene, level, 1), *got, tiles, problems)
        for part in (2, 3):
            want = -int(-need[part] // 1)
            got = _check_map(os.path.join(maps_dir, map_name(scene, level, part)), want, tiles, problems, "bg")
            if got and part == 3:
                m, infos = got
                if any(g == 0 or not tiles.opaque(infos[0], g) for g in set(m.layers[0].gids)):
                    problems.append(f"{map_name(scene, level, 3)}: far background is not opaque everywhere")
    total = sum(os.path.getsize(os.path.join(maps_dir, f)) for f in os.listdir(maps_dir) if f.endswith(".png"))
    if total > MAX_PNG_BYTES:
        problems.append(f"tileset pictures take {total} bytes, more than {MAX_PNG_BYTES}")
    return problems


if __name__ == "__main__":
    default = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "maps")
    found = check_all(sys.argv[1] if len(sys.argv) > 1 else default)
    print("\n".join(found) if found else "all maps fine")
    sys.exit(1 if found else 0)
