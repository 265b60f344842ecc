#!/usr/bin/python3
"""The module picture of docs/architecture.md, drawn from the code's own #include lines so
it cannot drift from what the code does.

    /usr/bin/python3 tools/module_graph.py            print the picture (a Mermaid chart)
    /usr/bin/python3 tools/module_graph.py --check    exit 1 if docs/architecture.md's differs
    /usr/bin/python3 tools/module_graph.py --write    redraw it in docs/architecture.md

A module is a folder group (the build's libraries: engine_core is engine/core, actions and
input, and so on; each game folder is its own). An arrow A --> B says some file of A
includes a header of B. Arrows that close a loop are drawn dotted, so a circle shows.
"""
from __future__ import annotations

import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
DOC = os.path.join(ROOT, "docs", "architecture.md")
BEGIN, END = "<!-- module graph: tools/module_graph.py -->", "<!-- end of module graph -->"

ENGINE = {  # folder under engine/ -> module
    "core": "core", "actions": "core", "input": "core", "storage": "storage",
    "render": "render", "tilemap": "render", "audio": "render", "armature": "armature",
    "platform": "platform", "jni": "jni",
}
GAME = ("app", "data", "profile", "battle", "actors", "hud", "story", "screens", "ui")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def module_of(path: str) -> str | None:
    """engine/platform/sdl/X.cpp -> engine/platform; game/battle/X.h -> game/battle."""
    parts = path.split("/")
    if parts[0] == "engine" and len(parts) > 2:
        if parts[1] == "platform" and len(parts) > 3 and parts[2] == "jni":
            return "engine/jni"
        return "engine/" + ENGINE.get(parts[1], parts[1])
    if parts[0] == "game":
        if len(parts) == 2:
            return "game/main"
        if parts[1] in GAME:
            return "game/" + parts[1]
    return None


def edges() -> dict[str, set[str]]:
    graph: dict[str, set[str]] = {}
    for top in ("engine", "game"):
        for folder, _, files in os.walk(os.path.join(ROOT, top)):
            for name in files:
                if not name.endswith((".h", ".cpp")):
                    continue
                rel = os.path.relpath(os.path.join(folder, name), ROOT).replace(os.sep, "/")
                src = module_of(rel)
                if src is None:
                    continue
                graph.setdefault(src, set())
                with open(os.path.join(ROOT, rel), encoding="utf-8", errors="replace") as f:
                    text = f.read()
                for inc in INCLUDE.findall(text):
                    target = _resolve(rel, inc)
                    dst = module_of(target) if target else None
                    if dst and dst != src:
                        graph[src].add(dst)
    return graph


def _resolve(including: str, inc: str) -> str | None:
    """The include paths the build uses: the file's folder, the tree's root, game/."""
    for base in (os.path.dirname(including), "", "game"):
        candidate = os.path.normpath(os.path.join(base, inc)).replace(os.sep, "/")
        if os.path.isfile(os.path.join(ROOT, candidate)):
            return candidate
    return None


def _reaches(graph, start, goal) -> bool:
    seen, todo = set(), [start]
    while todo:
        node = todo.pop()
        if node == goal:
            return True
        if node not in seen:
            seen.add(node)
            todo.extend(graph.get(node, ()))
    return False


def chart(graph: dict[str, set[str]]) -> str:
    ident = lambda m: m.replace("/", "_")  # noqa: E731
    lines = ["```mermaid", "flowchart TD"]
    for m in sorted(graph):
        lines.append(f'  {ident(m)}["{m}"]')
    for src in sorted(graph):
        for dst in sorted(graph[src]):
            arrow = "-.->" if _reaches(graph, dst, src) else "-->"
            lines.append(f"  {ident(src)} {arrow} {ident(dst)}")
    lines.append("```")
    return "\n".join(lines)


def main() -> int:
    picture = chart(edges())
    if "--check" not in sys.argv and "--write" not in sys.argv:
        print(picture)
        return 0
    with open(DOC, encoding="utf-8") as f:
        doc = f.read()
    start, end = doc.find(BEGIN), doc.find(END)
    if start < 0 or end < 0:
        print(f"{DOC}: no module graph between {BEGIN} and {END}", file=sys.stderr)
        return 1
    if "--write" in sys.argv:
        with open(DOC, "w", encoding="utf-8") as f:
            f.write(doc[:start + len(BEGIN)] + "\n" + picture + "\n" + doc[end:])
        return 0
    if doc[start + len(BEGIN):end].strip() != picture:
        print(f"{DOC}: the module graph is out of date; redraw it: tools/module_graph.py --write", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
