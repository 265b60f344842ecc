#!/usr/bin/python3
"""Generates the game's bitmap fonts and copies its TTF stand-in, with licences.

    /usr/bin/python3 tools/gen_fonts.py [OUTPUT_ROOT]     (default: assets/ beside tools/)

Writes OUTPUT_ROOT/fonts/:
  arial_white.fnt + arial_white_0.png   HUD numbers and labels: white on a thin ink rim
  vornak.fnt + vornak_0.png             damage numbers and the combo count: heavy white
                                        display letters with a thick ink outline, so the
                                        game's red tint (255, 30, 30) reads red on any ground
  ComicNeue-Bold.otf                    the font the game asks for as "Marker Felt"
  NotoSansCJK-ja.otf, NotoSansCJK-zh-CN.otf
                                        "Marker Felt" when the texts are Japanese or
                                        Simplified Chinese: Noto Sans CJK Bold cut down to
                                        exactly the characters of that language's strings
                                        file (plus printable ASCII, for numbers and names)
and each source font's licence beside them. Source fonts come from Debian packages
(fonts-liberation2, fonts-league-spartan, fonts-comic-neue, fonts-noto-cjk); the CJK
subsets are made with fontTools (python3-fonttools), so run gen_strings.py first.

The .fnt files are AngelCode BMFont text form, one page, characters 32..126. Output is
deterministic: glyphs are placed in a stable order and PNGs carry no metadata.
"""
from __future__ import annotations

import os
import shutil
import sys
from dataclasses import dataclass

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from PIL import Image, ImageChops, ImageDraw, ImageFont  # noqa: E402

from assetlib import style  # noqa: E402
from assetlib.atlas import pack, save_png, write_text  # noqa: E402

CHARS = [chr(c) for c in range(32, 127)]


@dataclass(frozen=True)
class BitmapFont:
    name: str          # file base name under fonts/
    source: str        # source font file
    package: str       # Debian package that installs it
    licence: str       # licence file of that package
    size: int          # pixel size of the em
    outline: int       # ink rim in pixels
    shadow: int        # offset of a soft ink drop shadow (0: none)
    fill_top: tuple    # fill colour at the top of the letters ...
    fill_bottom: tuple  # ... and at the baseline (a slight shade keeps big digits lively)
    spacing: int       # extra advance so neighbouring rims do not merge


BITMAP_FONTS = [
    BitmapFont("arial_white", "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf", "fonts-liberation2",
               "/usr/share/doc/fonts-liberation2/copyright", 20, 2, 0, (255, 255, 255), (255, 255, 255), 0),
    BitmapFont("vornak", "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Black.otf", "fonts-league-spartan",
               "/usr/share/doc/fonts-league-spartan/copyright", 52, 4, 3, (255, 255, 255), (214, 214, 222), 2),
]

# The font the game's TTF labels name "Marker Felt": a casual, readable marker-like face.
MARKER_FELT = ("/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf", "fonts-comic-neue",
               "/usr/share/doc/fonts-comic-neue/copyright")

# Strings file code -> face of Noto Sans CJK Bold's collection that is written for it.
CJK_SOURCE = ("/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", "fonts-noto-cjk",
              "/usr/share/doc/fonts-noto-cjk/copyright")
CJK_FACES = {"ja": 0, "zh-CN": 2}   # Noto Sans CJK JP Bold, Noto Sans CJK SC Bold
# Noto Sans CJK's lines are 1.45 em apart, made for vertical text too; the game's panels
# are sized for Comic Neue's 1.15 em. The subsets keep their glyphs (ideographs stand
# in -0.12..0.88 em) and take lines 1.2 em apart: ascent 0.95 em, descent 0.25 em.
CJK_ASCENT, CJK_DESCENT = 950, 250   # font units of a 1000-unit em

LICENCE_NAMES = {"arial_white": "LiberationSans-LICENSE.txt", "vornak": "LeagueSpartan-LICENSE.txt",
                 "ComicNeue-Bold.otf": "ComicNeue-LICENSE.txt"}


def _need(path: str, package: str) -> str:
    if not os.path.exists(path):
        raise SystemExit(f"{path}: missing, install the Debian package {package}")
    return path


@dataclass
class Glyph:
    ch: str
    image: Image.Image
    xoffset: int
    yoffset: int   # from the line top, filled in once the line's top is known
    top: int       # glyph picture top relative to the baseline (negative above)
    xadvance: int


def _render_glyph(spec: BitmapFont, font: ImageFont.FreeTypeFont, ch: str) -> Glyph:
    advance = int(round(font.getlength(ch))) + spec.spacing
    if ch == " ":
        return Glyph(ch, Image.new("RGBA", (0, 0)), 0, 0, 0, advance)
    x0, y0, x1, y1 = font.getbbox(ch, anchor="ls")
    pad = spec.outline + 1
    w = x1 - x0 + 2 * pad + spec.shadow
    h = y1 - y0 + 2 * pad + spec.shadow
    origin = (pad - x0, pad - y0)
    rim = Image.new("L", (w, h), 0)
    ImageDraw.Draw(rim).text(origin, ch, font=font, fill=255, anchor="ls", stroke_width=spec.outline, stroke_fill=255)
    body = Image.new("L", (w, h), 0)
    ImageDraw.Draw(body).text(origin, ch, font=font, fill=255, anchor="ls")
    out = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    if spec.shadow:
        shade = ImageChops.offset(rim, spec.shadow, spec.shadow).point(lambda v: v * 150 // 255)
        out.alpha_composite(_solid((w, h), style.INK, shade))
    out.alpha_composite(_solid((w, h), style.INK, rim))
    out.alpha_composite(_gradient((w, h), spec.fill_top, spec.fill_bottom, pad, h - pad - spec.shadow, body))
    return Glyph(ch, out, x0 - pad, 0, y0 - pad, advance)


def _solid(size, colour, mask):
    im = Image.new("RGBA", size, tuple(colour[:3]) + (255,))
    im.putalpha(mask)
    return im


def _gradient(size, top, bottom, y0, y1, mask):
    w, h = size
    col = Image.new("RGBA", (1, h))
    for y in range(h):
        t = min(1.0, max(0.0, (y - y0) / max(1, y1 - y0)))
        col.putpixel((0, y), tuple(int(round(a + (b - a) * t)) for a, b in zip(top, bottom)) + (255,))
    im = col.resize((w, h), Image.NEAREST)
    im.putalpha(mask)
    return im


def fnt_text(spec: BitmapFont, face: str, glyphs: list[Glyph], placed: dict, base: int, line_height: int,
             page_size: tuple[int, int]) -> str:
    lines = [
        f'info face="{face}" size={spec.size} bold=1 italic=0 charset="" unicode=1 stretchH=100 smooth=1 aa=1 '
        f'padding=0,0,0,0 spacing=2,2 outline={spec.outline}',
        f"common lineHeight={line_height} base={base} scaleW={page_size[0]} scaleH={page_size[1]} pages=1 packed=0 "
        f"alphaChnl=0 redChnl=0 greenChnl=0 blueChnl=0",
        f'page id=0 file="{spec.name}_0.png"',
        f"chars count={len(glyphs)}",
    ]
    for g in glyphs:
        x, y = placed.get(g.ch, (0, 0))
        lines.append(f"char id={ord(g.ch):<4} x={x:<5} y={y:<5} width={g.image.width:<5} height={g.image.height:<5} "
                     f"xoffset={g.xoffset:<5} yoffset={g.yoffset:<5} xadvance={g.xadvance:<5} page=0  chnl=15")
    return "\n".join(lines) + "\n"


def make_bitmap_font(spec: BitmapFont, out_dir: str) -> None:
    font = ImageFont.truetype(_need(spec.source, spec.package), spec.size, layout_engine=ImageFont.Layout.BASIC)
    glyphs = [_render_glyph(spec, font, ch) for ch in CHARS]
    ascent, descent = font.getmetrics()
    pad = spec.outline + 1
    # the line's top is the highest of the font's ascent and any glyph's rim
    top = min([-ascent - pad] + [g.top for g in glyphs if g.image.width])
    bottom = max([descent + pad + spec.shadow] + [g.top + g.image.height for g in glyphs if g.image.width])
    base = -top
    line_height = bottom - top
    for g in glyphs:
        g.yoffset = g.top - top if g.image.width else 0
    images = {f"{ord(g.ch):03d}": g.image for g in glyphs if g.image.width}
    page, places = pack(images, max_width=512)
    placed = {chr(int(p.name)): (p.x, p.y) for p in places}
    save_png(page, os.path.join(out_dir, f"{spec.name}_0.png"))
    face = " ".join(font.getname())
    write_text(os.path.join(out_dir, f"{spec.name}.fnt"), fnt_text(spec, face, glyphs, placed, base, line_height, page.size))
    shutil.copyfile(_need(spec.licence, spec.package), os.path.join(out_dir, LICENCE_NAMES[spec.name]))


def copy_marker_felt(out_dir: str) -> None:
    src, package, licence = MARKER_FELT
    name = os.path.basename(src)
    shutil.copyfile(_need(src, package), os.path.join(out_dir, name))
    shutil.copyfile(_need(licence, package), os.path.join(out_dir, LICENCE_NAMES[name]))


def strings_characters(path: str) -> str:
    """Every character the texts of a strings file use, as the game shows them."""
    import xml.etree.ElementTree as ET
    chars = set(CHARS)
    for node in ET.parse(path).getroot().iter("string"):
        chars.update((node.text or "").replace("\\n", ""))
    chars.discard("\n")
    return "".join(sorted(chars))


def make_cjk_subset(code: str, out_dir: str) -> None:
    from fontTools import subset
    from fontTools.ttLib import TTFont
    src, package, licence = CJK_SOURCE
    font = TTFont(_need(src, package), fontNumber=CJK_FACES[code], recalcTimestamp=False)
    options = subset.Options()
    options.layout_features = ["kern", "palt", "vert", "liga"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=strings_characters(os.path.join(out_dir, f"strings-{code}.xml")))
    subsetter.subset(font)
    font["hhea"].ascent, font["hhea"].descent, font["hhea"].lineGap = CJK_ASCENT, -CJK_DESCENT, 0
    os2 = font["OS/2"]
    os2.sTypoAscender, os2.sTypoDescender, os2.sTypoLineGap = CJK_ASCENT, -CJK_DESCENT, 0
    os2.usWinAscent, os2.usWinDescent = CJK_ASCENT, CJK_DESCENT
    font.save(os.path.join(out_dir, f"NotoSansCJK-{code}.otf"), reorderTables=True)
    shutil.copyfile(_need(licence, package), os.path.join(out_dir, "NotoSansCJK-LICENSE.txt"))


def generate(root: str) -> None:
    out_dir = os.path.join(root, "fonts")
    os.makedirs(out_dir, exist_ok=True)
    for spec in BITMAP_FONTS:
        make_bitmap_font(spec, out_dir)
    copy_marker_felt(out_dir)
    for code in CJK_FACES:
        make_cjk_subset(code, out_dir)


def main(argv: list[str]) -> int:
    here = os.path.dirname(os.path.abspath(__file__))
    root = argv[1] if len(argv) > 1 else os.path.join(here, "..", "assets")
    generate(os.path.normpath(root))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
