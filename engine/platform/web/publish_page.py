#!/usr/bin/python3
"""Puts the web page together in its hosting folder, every file named by its contents.

    publish_page.py --game DIR --shell DIR --icons DIR --out DIR

DIR of --game holds what the link wrote (kaelun.js, kaelun.wasm, kaelun.data). The game's
files and the page's script and style get names carrying a hash of their bytes
(kaelun.3f2a91c0.wasm), so a cache can never pair one build's loader with another's
wasm; index.html, the manifest, the icons and the service worker keep their names.
index.html is rewritten to name the hashed files, and the service worker (sw.js) gets
the build's version (a hash of every file) and its list of files, which it caches as
one whole. The folder ends up holding this build's files and nothing else.
"""
import argparse
import hashlib
import json
import os
import shutil
import sys

GAME = ("kaelun.js", "kaelun.wasm", "kaelun.data")
HASHED_SHELL = ("kaelun-page.js", "kaelun-page.css")
PLAIN_SHELL = ("index.html", "kaelun.webmanifest", "sw.js")


def digest(path):
    h = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            h.update(block)
    return h.hexdigest()


def hashed_name(name, path):
    stem, ext = os.path.splitext(name)
    return "%s.%s%s" % (stem, digest(path)[:10], ext)


def publish(game, shell, icons, out):
    sources = {}   # name in the output -> source path
    renamed = {}   # plain name -> hashed name
    for folder, names in ((game, GAME), (shell, HASHED_SHELL)):
        for name in names:
            path = os.path.join(folder, name)
            renamed[name] = hashed_name(name, path)
            sources[renamed[name]] = path
    icon_names = sorted(n for n in os.listdir(icons) if n.endswith(".png"))
    for name in icon_names:
        sources[name] = os.path.join(icons, name)
    sources["kaelun.webmanifest"] = os.path.join(shell, "kaelun.webmanifest")

    with open(os.path.join(shell, "index.html"), encoding="utf-8") as f:
        page = f.read()
    for name in HASHED_SHELL:
        if ('"%s"' % name) not in page:
            sys.exit("publish_page: index.html does not name %s" % name)
        page = page.replace('"%s"' % name, '"%s"' % renamed[name])
    # The page's script learns the game's file names from these attributes.
    files = " ".join('data-%s="%s"' % (name.split(".")[1], renamed[name]) for name in GAME)
    page = page.replace("data-game-files", files)

    # The version covers every byte the page can load, index.html included.
    version = hashlib.sha256()
    version.update(page.encode("utf-8"))
    for name in sorted(sources):
        version.update(name.encode("utf-8") + b"\0" + digest(sources[name]).encode("ascii"))
    version = version.hexdigest()[:16]
    cached = ["./"] + sorted(sources) + ["index.html"]
    with open(os.path.join(shell, "sw.js"), encoding="utf-8") as f:
        worker = f.read()
    worker = worker.replace("'@VERSION@'", json.dumps(version)).replace("['@FILES@']", json.dumps(cached))

    os.makedirs(out, exist_ok=True)
    written = set(sources) | {"index.html", "sw.js"}
    for name, path in sources.items():
        target = os.path.join(out, name)
        if not os.path.exists(target) or digest(target) != digest(path):
            shutil.copyfile(path, target)
    for name, text in (("index.html", page), ("sw.js", worker)):
        with open(os.path.join(out, name), "w", encoding="utf-8") as f:
            f.write(text)
    # A previous build's files go: the folder is exactly one build.
    for name in os.listdir(out):
        if name not in written:
            path = os.path.join(out, name)
            shutil.rmtree(path) if os.path.isdir(path) else os.remove(path)
    return version


def main():
    parser = argparse.ArgumentParser()
    for option in ("--game", "--shell", "--icons", "--out"):
        parser.add_argument(option, required=True)
    args = parser.parse_args()
    print("web page version %s in %s" % (publish(args.game, args.shell, args.icons, args.out), args.out))


if __name__ == "__main__":
    main()
