#!/usr/bin/env python3
"""Kills a headless game with SIGKILL at random moments and checks what it left on disk.

Every kill must leave a prefs file that parses and holds the state of a finished round: the rounds the game
reported as finished are all counted in the stored "PlayedGameCount", less at most the one that was being
saved when the kill came. Progress carries on from kill to kill in one data folder.

    tools/soak/killtest.py --game build/app/hideaway --kills 100
"""
import argparse
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time


def stored_state(folder):
    """The stored rounds count, or raises with what is wrong with the file."""
    path = os.path.join(folder, "prefs.json")
    if not os.path.exists(path):
        return None
    with open(path, encoding="utf-8") as f:
        document = json.load(f)
    if document.get("version") != 1 or not isinstance(document.get("values"), dict):
        raise ValueError("prefs.json is not a prefs document")
    entry = document["values"].get("PlayedGameCount", {"int": 0})
    return int(entry["int"])


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", required=True)
    parser.add_argument("--kills", type=int, default=100)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--longest", type=float, default=0.6, help="longest life of one game, in seconds")
    args = parser.parse_args()

    rng = random.Random(args.seed)
    folder = tempfile.mkdtemp(prefix="hideaway-kill-")
    failures = []
    finished_total = 0
    lost_total = 0
    worst_loss = 0
    started = time.monotonic()
    try:
        stored = 0
        for kill in range(1, args.kills + 1):
            child = subprocess.Popen(
                [args.game, "--headless", "--autoplay", "--rounds", "1000000", "--seed", str(kill),
                 "--data-dir", folder],
                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
            time.sleep(rng.uniform(0.0, args.longest))
            child.send_signal(signal.SIGKILL)
            out, _ = child.communicate()
            finished = sum(1 for line in out.decode(errors="replace").splitlines() if line.startswith("round "))
            finished_total += finished
            try:
                now = stored_state(folder)
            except (ValueError, KeyError, TypeError, json.JSONDecodeError) as error:
                failures.append(f"kill {kill}: the prefs file does not hold a state: {error}")
                break
            if now is None:
                if finished > 0 or stored > 0:
                    failures.append(f"kill {kill}: no prefs file after {finished} finished rounds")
                continue
            lost = stored + finished - now
            # A save can land just before its round's line is printed: one round ahead of the lines is fine.
            if lost > 1 or lost < -1:
                failures.append(f"kill {kill}: stored {now} rounds, expected {stored + finished} (lost {lost})")
            lost_total += max(0, lost)
            worst_loss = max(worst_loss, lost)
            stored = now
            corrupt = [name for name in os.listdir(folder) if ".corrupt" in name]
            if corrupt:
                failures.append(f"kill {kill}: the game set aside {corrupt}")
                break
        elapsed = time.monotonic() - started
        print(f"killtest: {args.kills} kills in {elapsed:.0f} s, {finished_total} rounds finished, "
              f"{stored} stored, {lost_total} lost in all, at most {max(worst_loss, 0)} per kill")
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    for failure in failures:
        print(f"killtest: {failure}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
