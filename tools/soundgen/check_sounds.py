#!/usr/bin/env python3
"""Checks every committed sound with sox: its format, that it lasts as long as its use wants, that it is heard
(RMS well above silence) and that it never reaches full scale (no clipping)."""
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile

# name: (shortest, longest) in seconds. The music loops behind whole rounds and must not repeat too often;
# the interface sounds must be over before the next tap.
LENGTHS = {
    "BGMusic": (20.0, 30.0),
    "Firework": (1.0, 4.0),
    "Punch": (0.1, 1.0),
    "Click": (0.03, 0.3),
    "Pop": (0.05, 0.5),
    "Coin": (0.1, 1.0),
    "Win": (0.5, 3.0),
    "Lose": (0.5, 3.0),
}
MIN_RMS = 0.03  # about -30 dBFS: clearly heard on a phone speaker
MAX_PEAK = 0.98  # headroom below full scale
RATE = 22050


def sox_info(path: pathlib.Path) -> dict:
    out = subprocess.run(["sox", "--i", str(path)], capture_output=True, text=True, check=True).stdout
    info = {}
    for line in out.splitlines():
        if ":" in line:
            key, value = line.split(":", 1)
            info[key.strip()] = value.strip()
    return info


def sox_stat(path: pathlib.Path) -> dict:
    # `stat` writes its table to stderr.
    err = subprocess.run(["sox", str(path), "-n", "stat"], capture_output=True, text=True, check=True).stderr
    stats = {}
    for line in err.splitlines():
        match = re.match(r"^(.+?):\s+(-?[0-9.]+)\s*$", line)
        if match:
            stats[match.group(1).strip()] = float(match.group(2))
    return stats


def check(path: pathlib.Path, quiet: bool = False) -> list:
    name = path.stem
    problems = []
    info = sox_info(path)
    if info.get("Channels") != "1" or info.get("Sample Rate") != str(RATE) or info.get("Precision") != "16-bit":
        problems.append(f"{name}: expected 16-bit mono at {RATE} Hz, sox reads {info}")
    stats = sox_stat(path)
    length = stats.get("Length (seconds)", 0.0)
    shortest, longest = LENGTHS[name]
    if not shortest <= length <= longest:
        problems.append(f"{name}: lasts {length:.3f} s, outside {shortest}..{longest} s")
    rms = stats.get("RMS     amplitude", 0.0)
    if rms < MIN_RMS:
        problems.append(f"{name}: RMS {rms:.4f} is too quiet (at least {MIN_RMS})")
    peak = max(stats.get("Maximum amplitude", 1.0), -stats.get("Minimum amplitude", -1.0))
    if peak > MAX_PEAK:
        problems.append(f"{name}: peak {peak:.4f} reaches full scale (at most {MAX_PEAK})")
    if not quiet:
        print(f"sounds: {name}: {length:.3f} s, RMS {rms:.3f}, peak {peak:.3f}")
    return problems


def problems_in(folder: pathlib.Path, quiet: bool = False) -> list:
    problems = []
    found = {p.stem: p for p in folder.glob("*.wav")}
    for name in LENGTHS:
        if name not in found:
            problems.append(f"{name}: no {name}.wav in {folder}")
    for name, path in sorted(found.items()):
        if name not in LENGTHS:
            problems.append(f"{name}: a sound with no expected length; add it to the table")
            continue
        problems += check(path, quiet)
    return problems


def self_test(folder: pathlib.Path) -> int:
    """Spoils one sound at a time with sox and expects the check to name it."""
    cases = [
        ("silent music", "BGMusic", ["-n", "-r", str(RATE), "-c", "1", "-b", "16", "{out}", "trim", "0", "25"]),
        ("clipped punch", "Punch", ["{src}", "{out}", "gain", "12"]),
        ("music too short", "BGMusic", ["{src}", "{out}", "trim", "0", "5"]),
        ("click at another rate", "Click", ["{src}", "-r", "44100", "{out}"]),
    ]
    failures = 0
    for what, name, args in cases:
        with tempfile.TemporaryDirectory() as tmp:
            work = pathlib.Path(tmp)
            for wav in folder.glob("*.wav"):
                shutil.copy(wav, work / wav.name)
            spoilt = work / "spoilt.wav"
            command = [a.format(src=folder / f"{name}.wav", out=spoilt) for a in args]
            subprocess.run(["sox", "-V1"] + command, check=True, capture_output=True)
            spoilt.replace(work / f"{name}.wav")
            named = [p for p in problems_in(work, quiet=True) if p.startswith(name + ":")]
            if not named:
                print(f"sounds: self-test: {what} went unnoticed")
                failures += 1
    print(f"sounds: self-test: {len(cases) - failures} of {len(cases)} spoilt sounds caught")
    return 1 if failures else 0


def main() -> int:
    folder = pathlib.Path(sys.argv[-1])
    if "--self-test" in sys.argv:
        return self_test(folder)
    problems = problems_in(folder)
    for p in problems:
        print(f"sounds: {p}")
    failed = len(set(p.split(":")[0] for p in problems))
    print(f"sounds: {len(LENGTHS) - failed} of {len(LENGTHS)} sounds pass")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
