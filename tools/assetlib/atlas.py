"""Packs named pictures into one atlas and writes the sprite-sheet property list.

The property list is the common packer format 2: one dict per frame with "frame",
"offset", "rotated", "sourceColorRect" and "sourceSize", plus a "metadata" dict naming
the texture. Frames are neither trimmed nor rotated, which every loader reads.
Output is deterministic: frames are placed in a stable order and PNGs carry no
timestamps, so running a generator twice gives the same bytes.
"""
from __future__ import annotations

import os
from dataclasses import dataclass
from xml.sax.saxutils import escape

from PIL import Image

PADDING = 2  # transparent pixels between frames so filtering never bleeds a neighbour in


@dataclass
class Placed:
    name: str
    x: int
    y: int
    w: int
    h: int


def _next_pow2(n: int) -> int:
    p = 1
    while p < n:
        p *= 2
    return p


def pack(images: dict[str, Image.Image], max_width: int = 2048) -> tuple[Image.Image, list[Placed]]:
    """Shelf-packs the pictures, tallest first (ties by name), into a power-of-two atlas."""
    order = sorted(images.items(), key=lambda kv: (-kv[1].height, -kv[1].width, kv[0]))
    widest = max((im.width for _, im in order), default=1) + 2 * PADDING
    width = _next_pow2(max(widest, min(max_width, 256)))
    while True:
        placed: list[Placed] = []
        x = y = PADDING
        shelf_h = 0
        for name, im in order:
            if x + im.width + PADDING > width:
                x = PADDING
                y += shelf_h + PADDING
                shelf_h = 0
            placed.append(Placed(name, x, y, im.width, im.height))
            x += im.width + PADDING
            shelf_h = max(shelf_h, im.height)
        height = y + shelf_h + PADDING
        if height <= width * 2 or width >= max_width:
            break
        width *= 2
    atlas = Image.new("RGBA", (width, _next_pow2(height)), (0, 0, 0, 0))
    for p in placed:
        atlas.paste(images[p.name].convert("RGBA"), (p.x, p.y))
    placed.sort(key=lambda p: p.name)
    return atlas, placed


def plist_text(placed: list[Placed], texture_name: str, size: tuple[int, int]) -> str:
    out = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
        '<plist version="1.0">',
        "<dict>",
        "    <key>frames</key>",
        "    <dict>",
    ]
    for p in placed:
        out += [
            f"        <key>{escape(p.name)}</key>",
            "        <dict>",
            "            <key>frame</key>",
            f"            <string>{{{{{p.x},{p.y}}},{{{p.w},{p.h}}}}}</string>",
            "            <key>offset</key>",
            "            <string>{0,0}</string>",
            "            <key>rotated</key>",
            "            <false/>",
            "            <key>sourceColorRect</key>",
            f"            <string>{{{{0,0}},{{{p.w},{p.h}}}}}</string>",
            "            <key>sourceSize</key>",
            f"            <string>{{{p.w},{p.h}}}</string>",
            "        </dict>",
        ]
    out += [
        "    </dict>",
        "    <key>metadata</key>",
        "    <dict>",
        "        <key>format</key>",
        "        <integer>2</integer>",
        "        <key>realTextureFileName</key>",
        f"        <string>{escape(texture_name)}</string>",
        "        <key>size</key>",
        f"        <string>{{{size[0]},{size[1]}}}</string>",
        "        <key>textureFileName</key>",
        f"        <string>{escape(texture_name)}</string>",
        "    </dict>",
        "</dict>",
        "</plist>",
        "",
    ]
    return "\n".join(out)


def save_png(im: Image.Image, path: str) -> None:
    """Writes a PNG with no metadata chunks, so the bytes depend only on the pixels."""
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    im.save(path, format="PNG", optimize=False, compress_level=9)


def write_text(path: str, text: str) -> None:
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def write_sheet(images: dict[str, Image.Image], plist_path: str, max_width: int = 2048) -> list[Placed]:
    """Packs the pictures and writes NAME.png beside NAME.plist (texture named by file name)."""
    atlas, placed = pack(images, max_width)
    png_path = os.path.splitext(plist_path)[0] + ".png"
    save_png(atlas, png_path)
    write_text(plist_path, plist_text(placed, os.path.basename(png_path), atlas.size))
    return placed
