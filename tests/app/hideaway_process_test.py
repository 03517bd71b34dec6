#!/usr/bin/env python3
"""The game as a process: flags that are wrong, a second game on one data folder, stop signals, a failed save.

    tests/app/hideaway_process_test.py build/app/hideaway
"""
import json
import os
import signal
import subprocess
import sys
import tempfile
import time
import unittest

GAME = None


def run(*args, timeout=120):
    return subprocess.run([GAME, *args], capture_output=True, text=True, timeout=timeout)


def stored(folder, key):
    with open(os.path.join(folder, "prefs.json"), encoding="utf-8") as f:
        entry = json.load(f)["values"].get(key)
    return None if entry is None else next(iter(entry.values()))


class Flags(unittest.TestCase):
    def test_each_bad_flag_is_named_for_what_is_wrong_and_nothing_is_written(self):
        with tempfile.TemporaryDirectory() as home:
            folder = os.path.join(home, "data")
            cases = [
                (["--rounds", "--data-dir", folder], "--rounds: is missing its value"),
                (["--rounds", "abc", "--data-dir", folder], "--rounds: needs a whole number, not 'abc'"),
                (["--frames", "0", "--data-dir", folder], "--frames: must be between 1 and"),
                (["--screenshot", "x.png", "--headless", "--data-dir", folder], "cannot run with --headless"),
                (["--soak", "5", "--rounds", "3", "--data-dir", folder], "--soak plays its own rounds"),
            ]
            for args, said in cases:
                with self.subTest(args=args):
                    result = run(*args)
                    self.assertNotEqual(result.returncode, 0)
                    self.assertIn(said, result.stderr + result.stdout)
                    self.assertFalse(os.path.exists(folder), "a refused command line touches no data folder")


class OneGamePerFolder(unittest.TestCase):
    def test_a_second_game_on_the_same_folder_says_so_and_exits_non_zero(self):
        with tempfile.TemporaryDirectory() as folder:
            first = subprocess.Popen([GAME, "--headless", "--autoplay", "--rounds", "1000000", "--data-dir", folder],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            try:
                deadline = time.monotonic() + 30
                while not os.path.exists(os.path.join(folder, ".lock")) and time.monotonic() < deadline:
                    time.sleep(0.05)
                second = run("--headless", "--autoplay", "--rounds", "1", "--data-dir", folder)
                self.assertNotEqual(second.returncode, 0)
                self.assertIn("another game is using", second.stderr)
            finally:
                first.kill()
                first.wait()
            after = run("--headless", "--autoplay", "--rounds", "1", "--data-dir", folder)
            self.assertEqual(after.returncode, 0, "a killed game leaves no lock behind: " + after.stderr[-500:])


class FailedSave(unittest.TestCase):
    def test_a_run_that_could_not_save_says_where_and_why_once_and_exits_non_zero(self):
        with tempfile.TemporaryDirectory() as folder:
            # A folder where the temporary file must go stops the save even for root.
            os.mkdir(os.path.join(folder, "prefs.json.tmp"))
            result = run("--headless", "--autoplay", "--rounds", "2", "--data-dir", folder, "--log-level", "warning")
            self.assertNotEqual(result.returncode, 0)
            self.assertEqual(result.stderr.count("PlayerPrefs: cannot save"), 1, result.stderr)
            self.assertIn("Is a directory", result.stderr)
            self.assertIn("the progress could not be saved to " + os.path.join(folder, "prefs.json"), result.stderr)


class StopSignals(unittest.TestCase):
    def test_each_stop_signal_saves_the_finished_rounds_and_exits_cleanly(self):
        for stop in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            with self.subTest(signal=stop.name), tempfile.TemporaryDirectory() as folder:
                game = subprocess.Popen(
                    [GAME, "--headless", "--autoplay", "--rounds", "1000000", "--data-dir", folder],
                    stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
                finished = 0
                for line in game.stdout:
                    if line.startswith("round "):
                        finished += 1
                        if finished == 2:
                            break
                game.send_signal(stop)
                rest, _ = game.communicate(timeout=60)
                finished += sum(1 for line in rest.splitlines() if line.startswith("round "))
                self.assertEqual(game.returncode, 0)
                self.assertIn(f"stopped by {stop.name}", rest)
                self.assertEqual(stored(folder, "PlayedGameCount"), finished)


class LibrariesOpenedOnUse(unittest.TestCase):
    def mapped_after_a_round(self, *extra):
        with tempfile.TemporaryDirectory() as folder:
            game = subprocess.Popen(
                [GAME, "--headless", "--autoplay", "--rounds", "1000000", "--data-dir", folder, *extra],
                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
            try:
                for line in game.stdout:
                    if line.startswith("round "):
                        break
                with open(f"/proc/{game.pid}/maps", encoding="utf-8") as f:
                    return {os.path.basename(line.split()[-1]).split(".so")[0] for line in f if ".so" in line}
            finally:
                game.kill()
                game.wait()

    def test_a_headless_game_maps_the_http_and_mixer_libraries_only_when_it_fetches_or_plays_sound(self):
        cases = [
            ([], {"libcurl": False, "libSDL2_mixer-2.0": False}),
            (["--remote-config", "http://127.0.0.1:1/"], {"libcurl": True, "libSDL2_mixer-2.0": False}),
        ]
        for extra, expected in cases:
            with self.subTest(args=extra):
                mapped = self.mapped_after_a_round(*extra)
                self.assertIn("libBulletDynamics", mapped, "the maps were read from the running game")
                for library, wanted in expected.items():
                    self.assertEqual(library in mapped, wanted, library)


def main():
    global GAME
    GAME = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)


if __name__ == "__main__":
    main()
