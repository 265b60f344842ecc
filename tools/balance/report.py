#!/usr/bin/env python3
"""The balancing report: reads the run reports of headless campaigns (several seeds,
both bot paces) and writes one self-contained HTML page with its plots inlined as SVG,
plus balance.json, the figures the page is drawn from.

    report.py RUNS_DIR OUT_DIR

RUNS_DIR holds PACE-SEED.json, each the --report of one `kaelun --campaign` run.
"""

import glob
import html
import io
import json
import os
import statistics
import sys

import matplotlib

matplotlib.use("svg")
import matplotlib.pyplot as plt  # noqa: E402

FPS = 60.0
PACES = ("perfect", "human")
COLOURS = {"perfect": "#1f77b4", "human": "#d62728"}
SKILLS = ("fireball", "black_flame", "guardian")
SKILL_NAMES = {"fireball": "fireball", "black_flame": "black flame", "guardian": "guardian form"}
SWORD_NAMES = ("reedfang", "voltwing", "duskhilt")

# Per-level figures: (key in balance.json, title, how to read one level record).
METRICS = [
    ("time_s", "time to clear (s)", lambda l: l["frames"] / FPS),
    ("kills", "kills", lambda l: l["kills"]),
    ("damage_taken", "damage the hero took", lambda l: l["hero_damage_taken"]),
    ("knockouts", "knock-outs", lambda l: l["knockouts"]),
    ("gold_gained", "gold gained", lambda l: l["gold_gained"]),
    ("rice_used", "rice used", lambda l: l.get("rice_used", 0)),
    ("stones_used", "magic stones used", lambda l: l.get("stones_used", 0)),
    ("hero_level", "hero level on leaving", lambda l: l.get("hero_on_leaving", {}).get("level", 0)),
    ("skills_cast", "skills cast", lambda l: sum(l.get("skills_cast", {}).values())),
]


def label(scene, level):
    return "%d-%d" % (scene, level)


def load_runs(runs_dir):
    runs = {p: [] for p in PACES}
    for path in sorted(glob.glob(os.path.join(runs_dir, "*.json"))):
        pace, _, seed = os.path.basename(path)[:-5].partition("-")
        if pace not in runs:
            continue
        with open(path) as f:
            report = json.load(f)
        report["_seed"] = int(seed)
        runs[pace].append(report)
    return runs


def per_level(report):
    """One record per campaign level: a level played twice (left, then cleared) sums."""
    out = {}
    for l in report["levels"]:
        key = label(l["scene"], l["level"])
        rec = out.setdefault(key, {"frames": 0, "kills": 0, "hero_damage_taken": 0, "knockouts": 0,
                                   "gold_gained": 0, "rice_used": 0, "stones_used": 0,
                                   "skills_cast": {s: 0 for s in SKILLS}, "cleared": False})
        for k in ("frames", "kills", "hero_damage_taken", "knockouts", "gold_gained", "rice_used", "stones_used"):
            rec[k] += l.get(k, 0)
        for s in SKILLS:
            rec["skills_cast"][s] += l.get("skills_cast", {}).get(s, 0)
        rec["cleared"] = rec["cleared"] or l["cleared"]
        if "hero_on_leaving" in l:
            rec["hero_on_leaving"] = l["hero_on_leaving"]
    return out


def spread(values):
    if not values:
        return {"median": None, "min": None, "max": None}
    return {"median": statistics.median(values), "min": min(values), "max": max(values)}


def next_prices(hero, tables):
    """What the next upgrades cost the hero as he leaves a level: one forge attempt of the
    sword he carries, and the next level of each skill (None at the top)."""
    prices = {"sword": tables["swords"][hero["sword"]]["price"]}
    for i, skill in enumerate(tables["skills"]):
        owned = hero["skill_levels"][i]  # the table's level owned + 1 is the current one
        levels = skill["levels"]
        prices[SKILLS[i]] = levels[owned + 1]["price"] if owned + 1 < len(levels) else None
    return prices


def aggregate(runs):
    any_run = next(r for p in PACES for r in runs[p])
    tables = any_run["tables"]
    order = [label(l["scene"], l["level"]) for l in tables["levels"]]
    data = {"levels": order, "seeds": {p: [r["_seed"] for r in runs[p]] for p in PACES}, "paces": {}}
    for pace in PACES:
        levels = [per_level(r) for r in runs[pace]]
        metrics = {}
        for key, _, read in METRICS:
            metrics[key] = [spread([read(lv[name]) for lv in levels if name in lv]) for name in order]
        heroes = [[lv[name].get("hero_on_leaving") for lv in levels if name in lv] for name in order]
        economy = {
            "gold_held": [spread([h["gold"] for h in hs if h]) for hs in heroes],
            "next_prices": [],
            "purchases": [],
        }
        for hs in heroes:
            known = [h for h in hs if h]
            if not known:
                economy["next_prices"].append(None)
                continue
            each = [next_prices(h, tables) for h in known]
            economy["next_prices"].append({k: statistics.median([e[k] for e in each]) if all(e[k] is not None for e in each)
                                           else None for k in each[0]})
        for r in runs[pace]:
            for p in r.get("purchases", []):
                after = p["after_levels"]
                played = r["levels"][after - 1] if 0 < after <= len(r["levels"]) else None
                economy["purchases"].append({"seed": r["_seed"], "after": label(played["scene"], played["level"])
                                             if played else "start", "item": p["item"], "price": p["price"],
                                             "level_after": p["level_after"]})
        hero = {
            "max_health": [spread([h["max_health"] for h in hs if h]) for hs in heroes],
            "blow_damage": [spread([h["blow_damage"] for h in hs if h]) for hs in heroes],
        }
        totals = [sum(lv[name]["frames"] for name in lv) / FPS / 60 for lv in levels]
        income = [sum(lv[name]["gold_gained"] for name in lv) for lv in levels]
        completed = sum(1 for r in runs[pace] if r.get("game_completed"))
        data["paces"][pace] = {"metrics": metrics, "economy": economy, "hero": hero,
                               "campaign_minutes": spread(totals), "campaign_gold": spread(income),
                               "completed": completed, "runs": len(runs[pace])}
    data["enemies"] = {k: [l[k] for l in tables["levels"]] for k in
                       ("enemies", "enemy_hp_total", "enemy_hp_mean", "enemy_hp_max", "enemy_damage_mean",
                        "enemy_damage_max")}
    data["tables"] = {"swords": tables["swords"], "skills": tables["skills"]}
    data["outliers"] = outliers(data)
    return data


def med(series):
    return [s["median"] if s and s["median"] is not None else float("nan") for s in series]


def outliers(data):
    order = data["levels"]
    found = {"hardest": {}, "swingy": {}, "unaffordable": {}}
    for pace, d in data["paces"].items():
        m = d["metrics"]
        health = med(d["hero"]["max_health"])
        # Hardness: knock-outs first, then the damage taken in units of the hero's health.
        score = []
        for i, name in enumerate(order):
            ko = m["knockouts"][i]["median"] or 0
            dmg = (m["damage_taken"][i]["median"] or 0) / (health[i] or 1)
            score.append((ko + dmg, name, ko, dmg, m["time_s"][i]["median"]))
        score.sort(reverse=True)
        found["hardest"][pace] = [{"level": n, "knockouts": ko, "healths_lost": round(dmg, 1), "time_s": t}
                                  for _, n, ko, dmg, t in score[:5]]
        swing = []
        for i, name in enumerate(order):
            t = m["time_s"][i]
            if t["median"]:
                swing.append(((t["max"] - t["min"]) / t["median"], name, t))
        swing.sort(reverse=True)
        found["swingy"][pace] = [{"level": n, "time_min_s": t["min"], "time_median_s": t["median"],
                                  "time_max_s": t["max"]} for _, n, t in swing[:5]]
        # A need: the level right after the hero went down, or took more than his health.
        short = []
        gold = med(d["economy"]["gold_held"])
        for i in range(1, len(order)):
            ko = m["knockouts"][i]["median"] or 0
            dmg = (m["damage_taken"][i]["median"] or 0) / (health[i] or 1)
            prices = d["economy"]["next_prices"][i - 1]
            if (ko < 1 and dmg < 1) or not prices:
                continue
            held = gold[i - 1]
            cheapest = min(p for p in prices.values() if p is not None)
            if held < cheapest:
                short.append({"level": order[i], "gold_before": held, "cheapest_upgrade": cheapest,
                              "prices": prices, "knockouts": ko})
        found["unaffordable"][pace] = short
    return found


def svg_of(fig):
    buf = io.StringIO()
    fig.savefig(buf, format="svg", bbox_inches="tight")
    plt.close(fig)
    text = buf.getvalue()
    return text[text.index("<svg"):]


def band(ax, x, series, pace, text=None):
    lo = [s["min"] if s["min"] is not None else float("nan") for s in series]
    hi = [s["max"] if s["max"] is not None else float("nan") for s in series]
    ax.fill_between(x, lo, hi, color=COLOURS[pace], alpha=0.18, linewidth=0)
    ax.plot(x, med(series), color=COLOURS[pace], linewidth=1.6, label=text or pace)


def level_axis(ax, order, every=1):
    ax.set_xticks(range(len(order))[::every])
    ax.set_xticklabels(order[::every], rotation=90, fontsize=7)
    ax.grid(axis="y", alpha=0.3)
    ax.set_xlim(-0.5, len(order) - 0.5)


def plot_levels(data):
    order = data["levels"]
    x = list(range(len(order)))
    fig, axes = plt.subplots(len(METRICS), 1, figsize=(11, 2.3 * len(METRICS)), sharex=True)
    for ax, (key, title, _) in zip(axes, METRICS):
        for pace in PACES:
            band(ax, x, data["paces"][pace]["metrics"][key], pace)
        ax.set_title(title, fontsize=10, loc="left")
        level_axis(ax, order)
    axes[0].legend(loc="upper left", fontsize=8, title="line: median; band: range across seeds", title_fontsize=8)
    fig.tight_layout()
    return svg_of(fig)


def plot_economy(data):
    order = data["levels"]
    x = list(range(len(order)))
    fig, axes = plt.subplots(1, 2, figsize=(12, 4.5), sharey=True)
    for ax, pace in zip(axes, PACES):
        d = data["paces"][pace]["economy"]
        band(ax, x, d["gold_held"], pace, "gold held on leaving")
        for key, style in (("sword", "-"), ("fireball", "--"), ("black_flame", ":"), ("guardian", "-.")):
            ys = [p[key] if p and p.get(key) is not None else float("nan") for p in d["next_prices"]]
            name = "one forge of the sword carried" if key == "sword" else "next %s level" % SKILL_NAMES[key]
            ax.plot(x, ys, color="#555555", linestyle=style, linewidth=1.1, label=name)
        idx = {n: i for i, n in enumerate(order)}
        bought = [p for p in d["purchases"] if p["after"] in idx]
        ax.scatter([idx[p["after"]] for p in bought], [p["price"] for p in bought], marker="v", color="#2ca02c",
                   zorder=3, s=22, label="a purchase (any seed), at its price")
        ax.set_title("%s pace" % pace, fontsize=10, loc="left")
        level_axis(ax, order, 2)
    axes[0].set_ylabel("gold")
    axes[0].legend(fontsize=7, loc="upper left")
    fig.tight_layout()
    return svg_of(fig)


def plot_difficulty(data):
    order = data["levels"]
    x = list(range(len(order)))
    e = data["enemies"]
    hero = data["paces"]["perfect"]["hero"]
    blow, health = med(hero["blow_damage"]), med(hero["max_health"])
    fig, axes = plt.subplots(2, 1, figsize=(11, 7), sharex=True)
    ax = axes[0]
    ax.plot(x, e["enemy_hp_mean"], color="#8c564b", label="enemy health, mean of the level")
    ax.plot(x, e["enemy_hp_max"], color="#8c564b", linestyle="--", label="enemy health, strongest")
    ax.plot(x, blow, color="#1f77b4", label="hero's blow (perfect pace)")
    ax.plot(x, e["enemy_damage_max"], color="#9467bd", linestyle="--", label="enemy blow, strongest")
    ax.plot(x, health, color="#17becf", label="hero's health (perfect pace)")
    ax.set_yscale("log")
    ax.set_title("enemies (the campaign tables' factors applied to the kinds) against the hero", fontsize=10, loc="left")
    ax.legend(fontsize=7, ncol=2)
    level_axis(ax, order)
    ax = axes[1]
    blows = [h / b if b else float("nan") for h, b in zip(e["enemy_hp_mean"], blow)]
    floors = [hp / d if d else float("nan") for hp, d in zip(health, e["enemy_damage_max"])]
    ax.plot(x, blows, color="#1f77b4", marker="o", markersize=3, label="blows to fell an average enemy")
    ax.plot(x, floors, color="#d62728", marker="o", markersize=3, label="strongest enemy's blows to floor the hero")
    ax.set_yscale("log")
    ax.legend(fontsize=7)
    level_axis(ax, order)
    fig.tight_layout()
    return svg_of(fig)


def table(rows, head):
    out = ["<table><tr>" + "".join("<th>%s</th>" % html.escape(h) for h in head) + "</tr>"]
    for r in rows:
        out.append("<tr>" + "".join("<td>%s</td>" % html.escape(str(c)) for c in r) + "</tr>")
    out.append("</table>")
    return "\n".join(out)


def fmt(v, digits=0):
    if v is None:
        return "–"
    return ("%." + str(digits) + "f") % v


def outlier_html(data):
    o = data["outliers"]
    parts = []
    for pace in PACES:
        parts.append("<h3>%s pace</h3>" % pace)
        parts.append("<p>Hardest levels (median knock-outs plus the damage taken in hero healths):</p>")
        parts.append(table([(h["level"], fmt(h["knockouts"]), fmt(h["healths_lost"], 1), fmt(h["time_s"]))
                            for h in o["hardest"][pace]], ["level", "knock-outs", "healths lost", "time (s)"]))
        parts.append("<p>Swingiest levels (time to clear across seeds):</p>")
        parts.append(table([(s["level"], fmt(s["time_min_s"]), fmt(s["time_median_s"]), fmt(s["time_max_s"]))
                            for s in o["swingy"][pace]], ["level", "fastest (s)", "median (s)", "slowest (s)"]))
        short = o["unaffordable"][pace]
        if short:
            parts.append("<p>Upgrades out of reach when needed (a level where the hero went down or lost more "
                         "than his health, and the gold held before it buys no upgrade at all):</p>")
            parts.append(table([(s["level"], fmt(s["gold_before"]), fmt(s["cheapest_upgrade"]), fmt(s["knockouts"]))
                                for s in short], ["level", "gold held before", "cheapest upgrade", "knock-outs"]))
        else:
            parts.append("<p>No level where an upgrade was needed and none affordable.</p>")
    return "\n".join(parts)


def summary_html(data):
    rows = []
    for pace in PACES:
        d = data["paces"][pace]
        rows.append((pace, "%d of %d" % (d["completed"], d["runs"]),
                     "%s (%s–%s)" % (fmt(d["campaign_minutes"]["median"], 1), fmt(d["campaign_minutes"]["min"], 1),
                                     fmt(d["campaign_minutes"]["max"], 1)),
                     "%s (%s–%s)" % (fmt(d["campaign_gold"]["median"]), fmt(d["campaign_gold"]["min"]),
                                     fmt(d["campaign_gold"]["max"])),
                     len(d["economy"]["purchases"])))
    prices = ", ".join("%s %d" % (SWORD_NAMES[i], s["price"]) for i, s in enumerate(data["tables"]["swords"]))
    return (table(rows, ["bot pace", "campaigns completed", "campaign minutes: median (range)",
                         "gold found: median (range)", "purchases, all seeds"]) +
            "<p>One forge attempt costs: %s gold.</p>" % html.escape(prices))


PAGE = """<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>Kaelun balancing report</title>
<style>
body {{ font-family: sans-serif; margin: 1.5em; color: #222; max-width: 1250px; }}
table {{ border-collapse: collapse; margin: 0.4em 0 1em; font-size: 0.9em; }}
td, th {{ border: 1px solid #ccc; padding: 2px 8px; text-align: right; }}
th {{ background: #f2f2f2; }}
svg {{ max-width: 100%; height: auto; }}
.answer {{ background: #fff7d6; padding: 0.6em 1em; border-left: 4px solid #e0b000; }}
</style></head><body>
<h1>Kaelun balancing report</h1>
<p>Headless campaigns from a fresh profile, seeds {seeds}, for the perfect bot (every frame, exact aim)
and the human-paced bot (200–400 ms reactions, at most five taps a second, aim up to 30 points off).
Every figure is a median with its range across seeds. Data: <code>balance.json</code> beside this page.</p>
<div class="answer">{answer}</div>
<h2>Campaign</h2>
{summary}
<h2>Per level</h2>
{levels}
<h2>Gold economy</h2>
<p>Gold held as the hero leaves each level, against what the next upgrades cost then.</p>
{economy}
<h2>Difficulty curve</h2>
{difficulty}
<h2>Outliers</h2>
{outliers}
</body></html>
"""


def answer_html(data):
    o = data["outliers"]
    hardest = {p: o["hardest"][p][0]["level"] for p in PACES if o["hardest"][p]}
    lines = ["<b>Hardest level:</b> " + ", ".join("%s at the %s pace" % (l, p) for p, l in hardest.items()) + "."]
    for pace in PACES:
        short = o["unaffordable"][pace]
        d = data["paces"][pace]
        lines.append("<b>%s pace:</b> %s gold found in the whole campaign (median); %s" % (
            pace, fmt(d["campaign_gold"]["median"]),
            ("no upgrade affordable before %d of the levels that call for one (%s)." %
             (len(short), ", ".join(s["level"] for s in short[:8]))) if short else
            "an upgrade was affordable before every level that called for one."))
    return "<br>".join(lines)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    runs_dir, out_dir = sys.argv[1], sys.argv[2]
    runs = load_runs(runs_dir)
    if not all(runs[p] for p in PACES):
        sys.exit("report.py: %s needs runs of both paces (perfect-SEED.json, human-SEED.json)" % runs_dir)
    data = aggregate(runs)
    os.makedirs(out_dir, exist_ok=True)
    with open(os.path.join(out_dir, "balance.json"), "w") as f:
        json.dump(data, f, indent=1)
    page = PAGE.format(seeds=", ".join(str(s) for s in sorted(data["seeds"]["perfect"])),
                       answer=answer_html(data), summary=summary_html(data), levels=plot_levels(data),
                       economy=plot_economy(data), difficulty=plot_difficulty(data), outliers=outlier_html(data))
    with open(os.path.join(out_dir, "balance.html"), "w") as f:
        f.write(page)
    print(os.path.join(out_dir, "balance.html"))


if __name__ == "__main__":
    main()
