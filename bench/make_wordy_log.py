"""Writes a per-problem log whose every line names a skill and a mistake of
its own, as no drill would but a crafted file may: the summary must stay
linear in the number of distinct words.

Usage: make_wordy_log.py PATH LINES
"""

import json
import sys


def main():
    path, lines = sys.argv[1], int(sys.argv[2])
    with open(path, "w", encoding="utf-8") as log:
        for number in range(lines):
            log.write(json.dumps({
                "learner": "Ada", "test_start": "2026-12-07T14:00:00+00:00",
                "number": number % 10 + 1,
                "first": {"numerator": 3, "denominator": 4}, "sign": "+",
                "second": {"numerator": 7, "denominator": 8},
                "problem": "3/4  +  7/8", "answer": "1 5/8", "reply": "1",
                "verdict": "wrong", "mistake": f"mistake {number:07d}", "seconds": 4.0,
                "skills": [f"skill {number:07d}"], "review": False,
            }, separators=(",", ":")) + "\n")


if __name__ == "__main__":
    main()
