#!/usr/bin/python3
"""Writes the desktop icons the Linux package installs and the web page's manifest icons
(tools/uiart/appicon.py draws them).

    /usr/bin/python3 tools/gen_icons.py [OUTPUT_DIR [WEB_DIR]]
    (defaults: packaging/linux/icons/ and engine/platform/web/icons/)

They are not game assets: nothing in the game loads them, so they live beside the
package's other files rather than under assets/. Deterministic, like every generator here.
"""
from __future__ import annotations

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from assetlib.atlas import save_png  # noqa: E402
from uiart import appicon  # noqa: E402


def main() -> None:
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "packaging", "linux", "icons")
    web = sys.argv[2] if len(sys.argv) > 2 else os.path.join(here, "..", "engine", "platform", "web", "icons")
    for size, picture in appicon.icon_set().items():
        save_png(picture, os.path.join(out, f"kaelun-{size}.png"))
    os.makedirs(web, exist_ok=True)
    for name, picture in appicon.web_icon_set().items():
        save_png(picture, os.path.join(web, name))


if __name__ == "__main__":
    main()
