#!/usr/bin/python3
"""Draws the application icon of the desktop package: the hero's face in a lacquer
disc with a gold rim, at the sizes desktops look for.

    /usr/bin/python3 tools/gen_icons.py [OUTPUT_DIR]   (default: packaging/linux/icons/)

Each size is drawn from the large bust, not scaled down from another icon, so the small
ones stay sharp. Deterministic, like every generator here.
"""
from __future__ import annotations

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from PIL import Image, ImageDraw  # noqa: E402

from assetlib import style  # noqa: E402
from assetlib.atlas import save_png  # noqa: E402
from uiart import portraits  # noqa: E402

SIZES = (16, 32, 48, 64, 128, 256, 512)
SUPERSAMPLE = 4  # the disc and rim are drawn large and reduced, for smooth edges


def icon(size: int, bust: Image.Image) -> Image.Image:
    big = size * SUPERSAMPLE
    pic = Image.new("RGBA", (big, big), style.CLEAR)
    draw = ImageDraw.Draw(pic)
    rim = max(SUPERSAMPLE, big // 22)
    draw.ellipse((0, 0, big - 1, big - 1), fill=style.INK)
    draw.ellipse((rim // 2, rim // 2, big - 1 - rim // 2, big - 1 - rim // 2), fill=style.GOLD)
    inner = (rim * 3 // 2, rim * 3 // 2, big - 1 - rim * 3 // 2, big - 1 - rim * 3 // 2)
    draw.ellipse(inner, fill=style.LACQUER)
    face_size = inner[2] - inner[0]
    face = portraits.head_crop(bust, face_size)
    mask = Image.new("L", (face_size, face_size), 0)
    ImageDraw.Draw(mask).ellipse((0, 0, face_size - 1, face_size - 1), fill=255)
    alpha = Image.composite(face.getchannel("A"), mask, mask)
    pic.paste(face, (inner[0], inner[1] + face_size // 40), alpha)
    return pic.resize((size, size), Image.LANCZOS)


def main() -> None:
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "packaging", "linux", "icons")
    bust = portraits.kaelun()
    for size in SIZES:
        save_png(icon(size, bust), os.path.join(out, f"kaelun-{size}.png"))


if __name__ == "__main__":
    main()
