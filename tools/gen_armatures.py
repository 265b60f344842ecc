#!/usr/bin/env python3
"""Generates every skeletal animation of the game under ROOT/armature/ (ROOT defaults to
assets/): NAME.png (atlas), NAME.plist (its frames) and NAME.xml (skeleton and
movements, docs/formats.md). Deterministic: the same sources give the same bytes.

    python3 tools/gen_armatures.py [ROOT] [--only NAME ...]

Every file is checked before it is written (bones, tracks, keys, displays, child
armatures, and the names the asset manifest asks for); a failed check writes nothing.
"""
from __future__ import annotations

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from assetlib.atlas import write_sheet, write_text  # noqa: E402
from armaturegen import catalogue, check  # noqa: E402
from armaturegen.kinematics import content_box  # noqa: E402
from armaturegen.skeleton import to_xml  # noqa: E402


def main(argv):
    import argparse
    ap = argparse.ArgumentParser(description="Generates the armature files.")
    ap.add_argument("root", nargs="?", default=os.path.join(os.path.dirname(HERE), "assets"))
    ap.add_argument("--only", nargs="+", metavar="NAME", choices=catalogue.names())
    opts = ap.parse_args(argv)
    root, names = opts.root, opts.only or catalogue.names()
    built, failed = [], []
    for name in names:
        sk = catalogue.build(name)
        errs = check.problems(sk)
        if errs:
            failed += errs
            continue
        built.append(sk)
    if failed:
        print("\n".join(failed), file=sys.stderr)
        return 1
    out = os.path.join(root, "armature")
    for sk in built:
        write_sheet(sk.images, os.path.join(out, f"{sk.name}.plist"))
        write_text(os.path.join(out, f"{sk.name}.xml"), to_xml(sk))
        x0, y0, x1, y1 = content_box(sk)
        print(f"{sk.name:24s} {x1 - x0:5.0f} x {y1 - y0:<5.0f} origin ({-x0:.0f}, {-y0:.0f})  "
              f"{len(sk.main.movements):2d} movements, {len(sk.images)} pictures")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
