#!/usr/bin/env python3
"""Checks an analytics file the game wrote (one JSON object a line: event, params, time).

Every line must name a known event with its parameters in the game's order and of their kinds, and the times
must not go back (start from an empty file: a second run would start its clock again). Each --require
EVENT[:PARAM=VALUE] must occur at least once. Prints how often each event (and each advertisement placement)
occurred; exits 1 on the first broken line or on a missing requirement.

    tools/analytics/check-analytics.py /tmp/a.jsonl --require Ads_Shown:Placement=X2Button
"""

import argparse
import collections
import json
import sys

TEXT, NUMBER = str, int

# The parameters of every event, in the order the game writes them.
EVENTS = {
    "Ads_Shown": [("Type", TEXT), ("Placement", TEXT)],
    "Got_Money": [("Amount", NUMBER), ("Balance", NUMBER)],
    "Spend_Money": [("Amount", NUMBER), ("Balance", NUMBER)],
    "Start_Game": [("Button", TEXT)],
    "Button_Clicked": [("Name", TEXT)],
    "ChestReward": [("Reward", TEXT)],
    "ChestOffer": [("Type", TEXT), ("State", TEXT)],
    "ExtraSecondsOffer": [("State", TEXT)],
    "Money_Amount_Offer_Event": [("State", TEXT)],
    "Session_Money_Offer": [("State", TEXT)],
    "Bubble_RV_Event": [("State", TEXT)],
    "Hunter_Mode_Offer": [("State", TEXT), ("Number", NUMBER)],
    "Rate_Us": [("Response", TEXT)],
    "Buy_Skin": [("ID", TEXT)],
    "Set_Up_Skin": [("ID", TEXT)],
    "Wheel_Location": [("ID", NUMBER)],
    "Show_Hunter_Arrow": [],
    "Level_Start": [("Role", TEXT)],
    "Level_End": [("Role", TEXT), ("State", TEXT)],
}

AD_TYPES = {"Interstitial", "Rewarded"}


def check_line(number, text, previous_time):
    """The line's event and params, or raises ValueError saying what is wrong."""
    try:
        line = json.loads(text)
    except json.JSONDecodeError as error:
        raise ValueError(f"not JSON ({error})")
    if not isinstance(line, dict) or list(line) != ["event", "params", "time"]:
        raise ValueError('not {"event", "params", "time"} in that order')
    event, params, time = line["event"], line["params"], line["time"]
    if event not in EVENTS:
        raise ValueError(f"unknown event {event!r}")
    if not isinstance(params, dict):
        raise ValueError("params is not an object")
    wanted = EVENTS[event]
    if list(params) != [name for name, _ in wanted]:
        raise ValueError(f"{event} has params {list(params)}, expected {[name for name, _ in wanted]}")
    for name, kind in wanted:
        value = params[name]
        if kind is NUMBER and (isinstance(value, bool) or not isinstance(value, int)):
            raise ValueError(f"{event}.{name} is {value!r}, not a whole number")
        if kind is TEXT and not isinstance(value, str):
            raise ValueError(f"{event}.{name} is {value!r}, not a text")
    if event == "Ads_Shown" and params["Type"] not in AD_TYPES:
        raise ValueError(f"Ads_Shown of type {params['Type']!r}")
    if not isinstance(time, (int, float)) or isinstance(time, bool) or time < 0:
        raise ValueError(f"time {time!r} is not a number of seconds")
    if previous_time is not None and time < previous_time:
        raise ValueError(f"time goes back from {previous_time} to {time}")
    return event, params, time


def parse_requirement(text):
    event, _, condition = text.partition(":")
    if event not in EVENTS:
        raise argparse.ArgumentTypeError(f"unknown event {event!r}")
    if not condition:
        return event, None, None
    name, equals, value = condition.partition("=")
    if not equals:
        raise argparse.ArgumentTypeError(f"{text!r}: expected EVENT:PARAM=VALUE")
    return event, name, value


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("file")
    parser.add_argument("--require", action="append", default=[], type=parse_requirement,
                        metavar="EVENT[:PARAM=VALUE]")
    args = parser.parse_args()

    counts = collections.Counter()
    placements = collections.Counter()
    seen = []
    previous = None
    try:
        with open(args.file, encoding="utf-8") as source:
            for number, text in enumerate(source, 1):
                if not text.strip():
                    continue
                try:
                    event, params, previous = check_line(number, text, previous)
                except ValueError as error:
                    print(f"{args.file}:{number}: {error}", file=sys.stderr)
                    return 1
                counts[event] += 1
                if event == "Ads_Shown":
                    placements[f"{params['Type']} {params['Placement']}"] += 1
                seen.append((event, params))
    except OSError as error:
        print(f"{args.file}: {error.strerror}", file=sys.stderr)
        return 1

    for event, count in sorted(counts.items()):
        print(f"{count:6d}  {event}")
    for placement, count in sorted(placements.items()):
        print(f"{count:6d}    Ads_Shown {placement}")
    missing = [(e, n, v) for e, n, v in args.require
               if not any(event == e and (n is None or str(params.get(n)) == v) for event, params in seen)]
    for event, name, value in missing:
        print(f"missing: {event}" + (f" with {name}={value}" if name else ""), file=sys.stderr)
    print(f"{sum(counts.values())} events, {len(args.require) - len(missing)} of {len(args.require)} required")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
