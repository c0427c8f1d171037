"""Writes a per-problem log for --skills to summarise: LINES lines of 30
learners' tests, each line a problem of its own (its operands differ from
every other line's), with the skills and the mistake the drill would name,
so that the skills, the mistakes and the problems missed most all have work
to do on every line.

Usage: make_skills_log.py PATH LINES
"""

import itertools
import json
import math
import sys

LEARNERS = 30
# (verdict, mistake) in turn: most replies right, the rest wrong in the ways
# the drill names.
REPLIES = [("right", ""), ("right", ""), ("wrong", "no common denominator"),
           ("right", ""), ("wrong", "parts added or subtracted separately"),
           ("right value wrong form", "not in lowest terms"), ("wrong", "whole parts only")]


# The operands a drill draws: parts from 1 to 99, in lowest terms.
OPERANDS = [(n, d) for d in range(2, 100) for n in range(1, 100) if math.gcd(n, d) == 1]


def main():
    path, lines = sys.argv[1], int(sys.argv[2])
    # Operands that no other line of the log shares.
    problems = itertools.product(OPERANDS, OPERANDS)
    with open(path, "w", encoding="utf-8") as log:
        for number, (first, second) in zip(range(lines), problems):
            learner = number // 10 % LEARNERS
            test = number // (10 * LEARNERS)
            verdict, mistake = REPLIES[number % len(REPLIES)]
            log.write(json.dumps({
                "learner": f"Learner {learner:02d}",
                "test_start": f"2026-12-{test % 28 + 1:02d}T{test // 28 % 10 + 8:02d}:00:00+00:00",
                "number": number % 10 + 1,
                "first": {"numerator": first[0], "denominator": first[1]}, "sign": "+",
                "second": {"numerator": second[0], "denominator": second[1]},
                "problem": f"{first[0]}/{first[1]}  +  {second[0]}/{second[1]}",
                "answer": "1", "reply": "1", "verdict": verdict, "mistake": mistake,
                "seconds": 4.0, "skills": ["unlike denominators", "regrouping"],
                "review": False,
            }, separators=(",", ":")) + "\n")


if __name__ == "__main__":
    main()
