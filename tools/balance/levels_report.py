#!/usr/bin/env python3
"""The balancing report of custom levels: for each level folder played headless by the
bot (several seeds, both paces), the campaign report's per-level figures as median and
range, in one HTML table and levels.json.

    levels_report.py RUNS_DIR OUT_DIR

RUNS_DIR holds one folder per level, each with PACE-SEED.json, the --report of one
`kaelun --level DIR --autoplay` run.
"""

import glob
import html
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from report import METRICS, PACES, spread  # noqa: E402


def level_figures(folder):
    runs = {p: [] for p in PACES}
    for path in sorted(glob.glob(os.path.join(folder, "*.json"))):
        pace = os.path.basename(path)[:-5].partition("-")[0]
        if pace in runs:
            with open(path) as f:
                runs[pace].append(json.load(f))
    out = {}
    for pace, reports in runs.items():
        records = [r["levels"][0] for r in reports if r.get("levels")]
        out[pace] = {"runs": len(reports), "cleared": sum(1 for l in records if l["cleared"])}
        for key, _, read in METRICS:
            out[pace][key] = spread([read(l) for l in records])
    return out


def cell(s):
    if s["median"] is None:
        return "&ndash;"
    fmt = lambda v: ("%.1f" % v).rstrip("0").rstrip(".")
    return "%s <small>(%s&ndash;%s)</small>" % (fmt(s["median"]), fmt(s["min"]), fmt(s["max"]))


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    runs_dir, out_dir = sys.argv[1], sys.argv[2]
    data = {os.path.basename(d): level_figures(d) for d in sorted(glob.glob(os.path.join(runs_dir, "*"))) if os.path.isdir(d)}
    if not data:
        sys.exit("levels_report.py: %s holds no level runs" % runs_dir)
    os.makedirs(out_dir, exist_ok=True)
    with open(os.path.join(out_dir, "levels.json"), "w") as f:
        json.dump(data, f, indent=1)
    head = "<tr><th>level</th><th>pace</th><th>cleared</th>" + "".join("<th>%s</th>" % html.escape(t) for _, t, _ in METRICS) + "</tr>"
    rows = []
    for name, paces in data.items():
        for pace in PACES:
            f = paces[pace]
            rows.append("<tr><td>%s</td><td>%s</td><td>%d / %d</td>%s</tr>" % (
                html.escape(name), pace, f["cleared"], f["runs"], "".join("<td>%s</td>" % cell(f[k]) for k, _, _ in METRICS)))
    page = ("<!doctype html><meta charset=utf-8><title>Kaelun custom levels</title>"
            "<style>body{font-family:sans-serif}td,th{padding:2px 8px;border-bottom:1px solid #ccc}</style>"
            "<h1>Custom levels</h1><p>Each level played by the bot from a fresh profile; median (range) over the seeds.</p>"
            "<table>%s%s</table>" % (head, "".join(rows)))
    with open(os.path.join(out_dir, "levels.html"), "w") as f:
        f.write(page)
    print(os.path.join(out_dir, "levels.html"))


if __name__ == "__main__":
    main()
