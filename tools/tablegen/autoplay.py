#!/usr/bin/env python3
"""Measures the balance with the autoplay bot.

    python3 tools/tablegen/autoplay.py [--exe build/arcanepaws] [--seeds 20] [--stages 1,4,8,12]
                                       [--kit none|progress] [--jobs N] [--speed X] [--stand-still]

Plays every stage over the seeds (headless; --speed X plays X/60 game seconds a frame, 1 by default)
and prints, per stage: victories, the median clock at defeat, the median hero level at the end,
the median length of the middle boss's fight and of the last boss's (game seconds, over the runs
that reached them; the share of those fights the boss won in brackets when it won any) and the
share of the damage dealt by the basic shot, the five spirits and the skills, summed over all runs.
--stand-still plays with a hero that stands still whenever a boss is out.

--kit progress (the default) brings into each stage what a player who won the stages before it
about once and lost about as often would have: two boss drops per earlier stage (the best of
them worn), the stat levels that gold buys and a bought skill level from chapter 2 on (see
PROGRESS below). --kit none plays every stage on a first-run record.
"""
import argparse
import concurrent.futures
import json
import os
import statistics
import subprocess
import sys
import tempfile

SPIRITS = {"EARTH", "AIR", "WATER", "FIRE", "LIGHTNING"}
BASIC = "MAX"  # the basic shot is filed under the last attack kind

# Stage -> (gear pieces, stat levels, skill level) brought in. Gold of one win and one defeat
# of each earlier stage buys the stat levels (the spin prices of StatUpgradeCost).
PROGRESS = {1: (0, 0, 0), 2: (2, 4, 0), 3: (4, 8, 0), 4: (6, 12, 0), 5: (8, 17, 1), 6: (10, 22, 1),
            7: (12, 28, 1), 8: (14, 35, 1), 9: (16, 42, 2), 10: (18, 49, 2), 11: (20, 55, 2),
            12: (22, 60, 2)}


def run(exe, stage, seed, kit, speed=1.0, still=False):
    with tempfile.NamedTemporaryFile(suffix=".json", delete=False) as f:
        report = f.name
    args = [exe, "play", "--stage", str(stage), "--autoplay", "--headless", "--seed", str(seed),
            "--report", report, "--speed", str(speed)]
    if still:
        args.append("--stand-still")
    if kit == "progress":
        gear, stats, skill = PROGRESS.get(stage, PROGRESS[max(PROGRESS)])
        args += ["--gear", str(gear), "--stat-levels", str(stats), "--skill-level", str(skill)]
    try:
        subprocess.run(args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with open(report) as f:
            return json.load(f)
    finally:
        os.unlink(report)


def clock(seconds):
    s = int(seconds)
    return f"{s // 60:02d}:{s % 60:02d}"


def boss_column(rs, index):
    """Median length of the index-th boss fight (0 the middle boss, 1 the last) and how often it was lost."""
    fights = [r["bossFights"][index] for r in rs if len(r.get("bossFights", [])) > index]
    if not fights:
        return "-"
    text = f"{statistics.median(f['seconds'] for f in fights):.0f} s"
    lost = sum(not f["won"] for f in fights)
    return text + (f" ({lost}/{len(fights)} lost)" if lost else "")


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--exe", default="build/arcanepaws")
    p.add_argument("--seeds", type=int, default=20)
    p.add_argument("--stages", default="1,4,8,12")
    p.add_argument("--kit", choices=["none", "progress"], default="progress")
    p.add_argument("--jobs", type=int, default=max(1, (os.cpu_count() or 2) // 2))
    p.add_argument("--speed", type=float, default=1.0)
    p.add_argument("--stand-still", action="store_true")
    p.add_argument("--dump", help="also write every run's report to this JSON file")
    a = p.parse_args()
    stages = [int(s) for s in a.stages.split(",")]
    jobs = [(st, seed) for st in stages for seed in range(1, a.seeds + 1)]
    results = {}
    with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
        futures = {pool.submit(run, a.exe, st, seed, a.kit, a.speed, a.stand_still): (st, seed)
                   for st, seed in jobs}
        for n, fut in enumerate(concurrent.futures.as_completed(futures), 1):
            results[futures[fut]] = fut.result()
            print(f"\r{n}/{len(jobs)} runs", end="", file=sys.stderr, flush=True) if sys.stderr.isatty() else None
    print(file=sys.stderr)
    if a.dump:
        with open(a.dump, "w") as f:
            json.dump([results[k] for k in sorted(results)], f)
    print("| stage | kit (gear/stats/skill) | victories | median clock at defeat | median level | "
          "middle boss fight | last boss fight | basic | spirits | skills |")
    print("|---|---|---|---|---|---|---|---|---|---|")
    for st in stages:
        rs = [results[(st, seed)] for seed in range(1, a.seeds + 1)]
        wins = sum(r["result"] == "victory" for r in rs)
        defeats = [r["clockSeconds"] for r in rs if r["result"] == "defeat"]
        levels = [r["heroLevel"] for r in rs]
        total = {"basic": 0.0, "spirits": 0.0, "skills": 0.0}
        for r in rs:
            for kind, dealt in r["damage"].items():
                total["basic" if kind == BASIC else "spirits" if kind in SPIRITS else "skills"] += dealt
        all_damage = sum(total.values()) or 1
        kit = "none" if a.kit == "none" else "/".join(map(str, PROGRESS.get(st, PROGRESS[max(PROGRESS)])))
        print(f"| {st} | {kit} | {wins}/{len(rs)} | {clock(statistics.median(defeats)) if defeats else '-'} | "
              f"{statistics.median(levels):g} | {boss_column(rs, 0)} | {boss_column(rs, 1)} | " +
              " | ".join(f"{100 * total[k] / all_damage:.0f}%" for k in ("basic", "spirits", "skills")) + " |")


if __name__ == "__main__":
    main()
