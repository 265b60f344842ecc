"""Shows one level as the battlefield would: the three maps composed at a camera position.

The far background moves at 0.4 and the middle one at 0.6 of the playing field, the
camera's left edge is `x` points into the field (clamped as the battlefield clamps it),
and the picture is the 800 x 480 screen.

Usage: preview.py SCENE-LEVEL X OUT.png [MAPS_DIR]
       preview.py --strip SCENE-LEVEL OUT.png [MAPS_DIR]   (start, middle and end, stacked)
"""
from __future__ import annotations

import os
import sys

if __package__ in (None, ""):
    sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    __package__ = "mapgen"

from PIL import Image, ImageDraw  # noqa: E402

from .levels import FAR_RATIO, MID_RATIO, ROAD_ROWS, TILE, map_name  # noqa: E402
from .tmx import read_map  # noqa: E402

VIEW = (800, 480)


def render_map(path: str) -> Image.Image:
    m, infos = read_map(path)
    out = Image.new("RGBA", (m.width * TILE, m.height * TILE), (0, 0, 0, 0))
    sheets = {i.image: Image.open(i.image).convert("RGBA") for i in infos}
    for layer in m.layers:
        for idx, gid in enumerate(layer.gids):
            if not gid:
                continue
            info = max((i for i in infos if i.firstgid <= gid), key=lambda i: i.firstgid)
            local = gid - info.firstgid
            sx, sy = (local % info.columns) * TILE, (local // info.columns) * TILE
            tile = sheets[info.image].crop((sx, sy, sx + TILE, sy + TILE))
            out.alpha_composite(tile, ((idx % m.width) * TILE, (idx // m.width) * TILE))
    return out


def compose(maps_dir: str, scene: int, level: int, camera_x: int, guides: bool = True) -> Image.Image:
    layers = {p: render_map(os.path.join(maps_dir, map_name(scene, level, p))) for p in (1, 2, 3)}
    camera_x = max(0, min(camera_x, layers[1].width - VIEW[0]))
    screen = Image.new("RGBA", VIEW, (255, 0, 255, 255))  # magenta shows any gap
    for part, ratio in ((3, FAR_RATIO), (2, MID_RATIO), (1, 1.0)):
        screen.alpha_composite(layers[part], (-int(round(camera_x * ratio)), 0))
    if guides:  # where actors' feet may be: the bottom seven rows
        d = ImageDraw.Draw(screen)
        top = VIEW[1] - ROAD_ROWS * TILE
        for x in range(0, VIEW[0], 12):
            d.line([(x, top), (x + 5, top)], fill=(0, 255, 255, 255))
        door_x = layers[1].width - 60 - camera_x
        if 0 <= door_x < VIEW[0]:  # the exit door's centre
            d.ellipse([door_x - 4, 240 - 4, door_x + 4, 240 + 4], outline=(0, 255, 255, 255), width=2)
    return screen


def main(argv: list[str]) -> int:
    strip = argv[1:2] == ["--strip"]
    args = argv[2:] if strip else argv[1:]
    scene, level = (int(v) for v in args[0].split("-"))
    here = os.path.dirname(os.path.abspath(__file__))
    if strip:
        out, rest = args[1], args[2:]
    else:
        out, rest = args[2], args[3:]
    maps_dir = rest[0] if rest else os.path.join(here, "..", "..", "assets", "maps")
    if strip:
        shots = [compose(maps_dir, scene, level, x) for x in (0, 1300, 99999)]
        sheet = Image.new("RGBA", (VIEW[0], VIEW[1] * 3))
        for i, shot in enumerate(shots):
            sheet.paste(shot, (0, i * VIEW[1]))
        sheet.save(out)
    else:
        compose(maps_dir, scene, level, int(args[1])).save(out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
