"""Writes and reads Tiled maps the way Tiled 1.10 saves them.

Maps are orthogonal, finite, right-down; tile layers carry their gids as little-endian
32-bit words, zlib-compressed and base64-encoded (Tiled's default "Base64 (zlib
compressed)" layer format). Tilesets are external .tsx files with one image each, so the
levels of a theme share them. The reader understands only what the writer writes; it
serves the preview and the checks, not the game.
"""
from __future__ import annotations

import base64
import os
import struct
import xml.etree.ElementTree as ET
import zlib
from dataclasses import dataclass, field
from xml.sax.saxutils import quoteattr

TILED_VERSION = "1.10.2"
FORMAT_VERSION = "1.10"


@dataclass
class Layer:
    name: str
    gids: list[int]  # row-major, top row first, 0 = no tile


@dataclass
class TileMap:
    width: int
    height: int
    tile: int
    tilesets: list[tuple[int, str]]  # (firstgid, .tsx file name next to the map)
    layers: list[Layer]
    properties: dict[str, str] = field(default_factory=dict)


def encode_gids(gids: list[int]) -> str:
    raw = struct.pack("<%dI" % len(gids), *gids)
    return base64.b64encode(zlib.compress(raw, 9)).decode("ascii")


def decode_gids(text: str, count: int) -> list[int]:
    raw = zlib.decompress(base64.b64decode(text.strip()))
    return list(struct.unpack("<%dI" % count, raw))


def map_xml(m: TileMap) -> str:
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           f'<map version="{FORMAT_VERSION}" tiledversion="{TILED_VERSION}" orientation="orthogonal" '
           f'renderorder="right-down" width="{m.width}" height="{m.height}" tilewidth="{m.tile}" '
           f'tileheight="{m.tile}" infinite="0" nextlayerid="{len(m.layers) + 1}" nextobjectid="1">']
    if m.properties:
        out.append(" <properties>")
        for k, v in m.properties.items():
            out.append(f"  <property name={quoteattr(k)} value={quoteattr(v)}/>")
        out.append(" </properties>")
    for firstgid, source in m.tilesets:
        out.append(f' <tileset firstgid="{firstgid}" source={quoteattr(source)}/>')
    for i, layer in enumerate(m.layers, start=1):
        assert len(layer.gids) == m.width * m.height, layer.name
        out.append(f' <layer id="{i}" name={quoteattr(layer.name)} width="{m.width}" height="{m.height}">')
        out.append('  <data encoding="base64" compression="zlib">')
        out.append("   " + encode_gids(layer.gids))
        out.append("  </data>")
        out.append(" </layer>")
    out.append("</map>")
    return "\n".join(out) + "\n"


def tileset_xml(name: str, image: str, image_w: int, image_h: int, tile: int) -> str:
    columns = image_w // tile
    count = columns * (image_h // tile)
    return "\n".join([
        '<?xml version="1.0" encoding="UTF-8"?>',
        f'<tileset version="{FORMAT_VERSION}" tiledversion="{TILED_VERSION}" name={quoteattr(name)} '
        f'tilewidth="{tile}" tileheight="{tile}" tilecount="{count}" columns="{columns}">',
        f' <image source={quoteattr(image)} width="{image_w}" height="{image_h}"/>',
        "</tileset>",
    ]) + "\n"


def write_text(path: str, text: str) -> None:
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


@dataclass
class TilesetInfo:
    firstgid: int
    tile: int
    columns: int
    count: int
    image: str  # absolute path


def read_tileset(path: str, firstgid: int) -> TilesetInfo:
    root = ET.parse(path).getroot()
    img = root.find("image")
    return TilesetInfo(firstgid, int(root.get("tilewidth")), int(root.get("columns")),
                       int(root.get("tilecount")),
                       os.path.join(os.path.dirname(path), img.get("source")))


def read_map(path: str) -> tuple[TileMap, list[TilesetInfo]]:
    root = ET.parse(path).getroot()
    w, h, t = int(root.get("width")), int(root.get("height")), int(root.get("tilewidth"))
    tilesets, infos = [], []
    for ts in root.findall("tileset"):
        first, source = int(ts.get("firstgid")), ts.get("source")
        tilesets.append((first, source))
        infos.append(read_tileset(os.path.join(os.path.dirname(path), source), first))
    layers = [Layer(el.get("name"), decode_gids(el.find("data").text, w * h)) for el in root.findall("layer")]
    props = {p.get("name"): p.get("value") for p in root.findall("properties/property")}
    return TileMap(w, h, t, tilesets, layers, props), infos
