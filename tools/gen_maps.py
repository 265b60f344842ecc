#!/usr/bin/env python3
"""Writes the tile maps of all 40 levels and their tilesets into maps/ of the asset root.

Every level has three Tiled maps: "level<S>-<L>-1.tmx" (the playing field with the road),
"-2" (middle background) and "-3" (far background); the themes, one per scene, are in
mapgen/themes.py. The output depends only on this code: two runs give the same bytes.
After writing, the maps are checked against what the battlefield relies on.

Usage: gen_maps.py [ASSET_ROOT]   (default: the repository's assets/)
"""
from __future__ import annotations

import os
import sys

from mapgen.build import build
from mapgen.check import check_all


def main(argv: list[str]) -> int:
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
    written = build(root)
    problems = check_all(os.path.join(root, "maps"))
    for p in problems:
        print(p, file=sys.stderr)
    print(f"wrote {len(written)} maps to {os.path.join(root, 'maps')}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
