#!/usr/bin/python3
"""The balancing report read against a handful of small run reports whose figures are
known: medians across seeds, a level played twice, the hardest level, an upgrade out of
reach, and a page with its plots."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

REPORT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "balance", "report.py")

TABLES = {
    "levels": [dict(scene=1, level=1, enemies=3, enemy_hp_total=90, enemy_hp_mean=30, enemy_hp_max=40,
                    enemy_damage_mean=5, enemy_damage_max=8),
               dict(scene=1, level=2, enemies=4, enemy_hp_total=200, enemy_hp_mean=50, enemy_hp_max=80,
                    enemy_damage_mean=9, enemy_damage_max=15)],
    "swords": [{"price": 300}, {"price": 900}, {"price": 2000}],
    "skills": [{"levels": [{"price": 0}, {"price": 400}, {"price": 800}]}] * 3,
}


def hero(gold):
    return {"level": 2, "max_health": 100, "blow_damage": 12, "gold": gold, "sword": 0, "skill_levels": [0, 0, 0]}


def level(scene, lv, frames, kills=3, damage=10, knockouts=0, gold=50, cleared=True, leaving=None):
    out = {"scene": scene, "level": lv, "cleared": cleared, "frames": frames, "kills": kills,
           "hero_damage_taken": damage, "knockouts": knockouts, "gold_gained": gold}
    if leaving is not None:
        out["hero_on_leaving"] = leaving
    return out


def run(levels, purchases=(), completed=True):
    return {"levels": levels, "tables": TABLES, "purchases": list(purchases), "game_completed": completed}


RUNS = {
    # 1-1 takes 60, 120 and 180 s across the perfect seeds; 1-2 floors the hero with 100 gold held.
    "perfect-1": run([level(1, 1, 3600, leaving=hero(100)), level(1, 2, 600, knockouts=1, damage=250,
                                                                  leaving=hero(20))],
                     purchases=[{"after_levels": 1, "item": "sword", "price": 300, "level_after": 1}]),
    "perfect-2": run([level(1, 1, 7200, leaving=hero(100)), level(1, 2, 600, knockouts=2, damage=300,
                                                                  leaving=hero(20))]),
    # Left once, then cleared: the two plays of 1-1 count as one level of 10800 frames.
    "perfect-3": run([level(1, 1, 3600, cleared=False), level(1, 1, 7200, leaving=hero(100)),
                      level(1, 2, 600, knockouts=1, damage=200, leaving=hero(20))], completed=False),
    "human-1": run([level(1, 1, 1200, leaving=hero(5000)), level(1, 2, 900, leaving=hero(5000))]),
}


class BalanceReportTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        runs = os.path.join(cls.tmp.name, "runs")
        os.makedirs(runs)
        for name, report in RUNS.items():
            with open(os.path.join(runs, name + ".json"), "w") as f:
                json.dump(report, f)
        cls.out = os.path.join(cls.tmp.name, "out")
        subprocess.run([sys.executable, REPORT, runs, cls.out], check=True, capture_output=True)
        with open(os.path.join(cls.out, "balance.json")) as f:
            cls.data = json.load(f)
        with open(os.path.join(cls.out, "balance.html")) as f:
            cls.page = f.read()

    def test_figures_are_medians_and_ranges_across_seeds(self):
        time = self.data["paces"]["perfect"]["metrics"]["time_s"]
        self.assertEqual(self.data["levels"], ["1-1", "1-2"])
        self.assertEqual(time[0], {"median": 120.0, "min": 60.0, "max": 180.0})
        self.assertEqual(self.data["paces"]["perfect"]["metrics"]["knockouts"][1],
                         {"median": 1, "min": 1, "max": 2})
        self.assertEqual(self.data["paces"]["perfect"]["completed"], 2)
        self.assertEqual(self.data["paces"]["perfect"]["runs"], 3)

    def test_purchases_name_the_level_they_followed(self):
        bought = self.data["paces"]["perfect"]["economy"]["purchases"]
        self.assertEqual(bought, [{"seed": 1, "after": "1-1", "item": "sword", "price": 300, "level_after": 1}])

    def test_outliers_find_the_hard_level_and_the_upgrade_out_of_reach(self):
        hardest = self.data["outliers"]["hardest"]["perfect"][0]
        self.assertEqual(hardest["level"], "1-2")
        short = self.data["outliers"]["unaffordable"]
        self.assertEqual([s["level"] for s in short["perfect"]], ["1-2"])
        self.assertEqual(short["perfect"][0]["gold_before"], 100)
        self.assertEqual(short["perfect"][0]["cheapest_upgrade"], 300)
        self.assertEqual(short["human"], [])  # rich and never floored

    def test_the_page_draws_its_plots_and_says_its_answer(self):
        self.assertEqual(self.page.count("<svg"), 3)
        self.assertIn("Hardest level:</b> 1-2 at the perfect pace", self.page)
        self.assertIn("no upgrade affordable before 1 of the levels that call for one (1-2)", self.page)


if __name__ == "__main__":
    unittest.main()
