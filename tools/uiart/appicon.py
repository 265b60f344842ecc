"""The desktop icon of the Linux package: the hero's face on the HUD's lacquer disc, over
a dark tile with a red sun and a blade behind him. Drawn once on a canvas four times the
largest size and filtered down to each size it is installed at, so every size shows the
same picture with the detail its pixels can hold."""
from __future__ import annotations

from PIL import Image, ImageDraw

from assetlib import style
from uiart import icons, kit, portraits
from uiart.paint import Linear, Pic, Radial

SIZES = (16, 32, 48, 64, 128, 256, 512)  # the hicolor sizes the package installs
CANVAS = 4 * max(SIZES)  # pixels of the drawing every size is filtered from


WEB_SIZES = (192, 512)  # what a web app manifest asks for
TILE = [(0, (64, 44, 62)), (1, (22, 14, 22))]


def _master() -> Image.Image:
    """The drawing at CANVAS pixels, alpha premultiplied so filtering keeps edges clean."""
    s = 128  # drawn in 128 design points
    pic = Pic(s, s, ss=CANVAS // s)
    pic.rrect((4, 4, s - 4, s - 4), 24, Linear((0, 4), (0, s - 4), TILE), style.INK, 3)
    _emblem(pic, s / 2)
    pic.rrect((4, 4, s - 4, s - 4), 24, None, style.GOLD, 2)
    return pic.im.convert("RGBa")


def _maskable() -> Image.Image:
    """The same emblem on a tile that fills the whole square, the emblem inside the
    middle 80 % that every launcher's mask keeps (circle, squircle, rounded square)."""
    s = 160  # the emblem's 128 points, with room for the mask around them
    pic = Pic(s, s, ss=-(-CANVAS // s))
    pic.rrect((0, 0, s, s), 0, Linear((0, 0), (0, s), TILE), None, 0)
    _emblem(pic, s / 2)
    return pic.im.convert("RGBa")


def _emblem(pic: Pic, c: float) -> None:
    pic.circle(c, c, 50, Radial((c, c), 50, [(0, (255, 150, 96)), (0.7, (214, 56, 44)), (1, (150, 24, 32))]), None)
    icons.sword(pic, c + 4, c + 2, 58, (214, 228, 240), (255, 255, 255), style.GOLD, style.INK, -45,
                glow=(140, 210, 255, 160))
    kit.round_base(pic, c, c + 4, 34, style.LACQUER, style.GOLD)
    _face(pic, c, c + 6, 31)


def _face(pic: Pic, cx, cy, r) -> None:
    """The bust's face, cut round, pasted at the canvas's full resolution to keep it sharp."""
    size = int(2 * r * pic.ss)
    face = portraits.head_crop(portraits.PORTRAITS["kaelun"](), size)
    round_mask = Image.new("L", (size, size), 0)
    ImageDraw.Draw(round_mask).ellipse((2, 2, size - 3, size - 3), fill=255)
    clipped = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    clipped.paste(face, (0, 0), round_mask)
    pic.im.alpha_composite(clipped, (int((cx - r) * pic.ss), int((cy - r) * pic.ss)))


def icon_set() -> dict[int, Image.Image]:
    """Size in pixels -> picture."""
    big = _master()
    return {n: big.resize((n, n), Image.LANCZOS).convert("RGBA") for n in SIZES}


def web_icon_set() -> dict[str, Image.Image]:
    """File name -> picture, for the web page's manifest: the desktop picture and the
    maskable one at the sizes a manifest asks for, each filtered from its canvas."""
    plain, mask = _master(), _maskable()
    out = {}
    for n in WEB_SIZES:
        out[f"icon-{n}.png"] = plain.resize((n, n), Image.LANCZOS).convert("RGBA")
        out[f"icon-maskable-{n}.png"] = mask.resize((n, n), Image.LANCZOS).convert("RGBA")
    return out
