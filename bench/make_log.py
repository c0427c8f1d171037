"""Writes a synthetic records log as the drill writes it: whole records of a
few hundred learners over a year, with some broken ones (cut short, garbled,
stray lines, a CR LF stretch) mixed in. With PROBLEMS_PATH, also the
per-problem log of the same tests (mixdrill --log): ten lines a test.

Usage: make_log.py PATH [MEGABYTES] [LEARNERS] [PROBLEMS_PATH]
"""

import json
import math
import random
import sys

SEPARATOR = "-------- mixdrill.exe freeware from www.quillmont.example---------\n"
WEEKDAYS = ["Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"]
MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"]
DAYS_IN_MONTH = [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]
LETTERS = {100: "A+", 90: "A", 80: "B", 70: "C", 60: "D"}


def month_and_day(day_of_year):
    """0-based month and day of the month of a day of 2026 (0 is 1 January)."""
    month = 0
    day = day_of_year
    while day >= DAYS_IN_MONTH[month]:
        day -= DAYS_IN_MONTH[month]
        month += 1
    return month, day


def time_text(day_of_year, seconds):
    month, day = month_and_day(day_of_year)
    # 2026 began on a Thursday.
    weekday = WEEKDAYS[(day_of_year + 3) % 7]
    h, rest = divmod(seconds, 3600)
    m, s = divmod(rest, 60)
    return f"{weekday} {MONTHS[month]} {day + 1:02d} {h:02d}:{m:02d}:{s:02d} 2026\n"


def record(name, day, start, elapsed, right):
    grade = right * 10
    score = int(right * grade / max(elapsed, 1))
    return "".join([
        SEPARATOR,
        f"Test results for {name}:\n",
        f"Ending time:    {time_text(day, start + elapsed)}",
        f"Starting time:  {time_text(day, start)}",
        f"Elapsed time:   {elapsed} seconds.\n",
        "10 problems, add/subtract mixed numbers\n",
        "Problems are mixed numbers, lowest terms\n",
        "Operands = 1-10 / 1-10, reduced and displayed as mixed #s\n",
        f"Results: {right} right out of 10, grade {grade}% / {LETTERS.get(grade, 'F')}\n",
        f"Time/performance rating: {score}\n",
    ])


SKILLS = ["like denominators", "unlike denominators", "regrouping", "negative result",
          "whole-number operand", "whole-number result"]
MISTAKES = ["", "", "no regrouping", "parts added or subtracted separately", "whole parts only",
            "no common denominator", "wrong sign"]


def iso_time(day_of_year, seconds):
    month, day = month_and_day(day_of_year)
    h, rest = divmod(seconds, 3600)
    m, s = divmod(rest, 60)
    return f"2026-{month + 1:02d}-{day + 1:02d}T{h:02d}:{m:02d}:{s:02d}+00:00"


def operand(numerator, denominator):
    """A fraction as the drill stores an operand: in lowest terms."""
    common = math.gcd(numerator, denominator)
    return {"numerator": numerator // common, "denominator": denominator // common}


def problem_lines(rng, name, day, start, right):
    """The test's ten per-problem lines, `right` of them right, as the drill writes them."""
    lines = []
    rights = set(rng.sample(range(10), right))
    for number in range(1, 11):
        first = operand(rng.randrange(1, 30), rng.randrange(1, 11))
        second = operand(rng.randrange(1, 30), rng.randrange(1, 11))
        sign = rng.choice("+-")
        problem = f"{first['numerator']}/{first['denominator']}  {sign}  " \
                  f"{second['numerator']}/{second['denominator']}"
        good = number - 1 in rights
        answer = f"{rng.randrange(5)} {rng.randrange(1, 9)}/{rng.randrange(9, 19)}"
        lines.append(json.dumps({
            "format": 2, "learner": name, "test_start": iso_time(day, start), "place": number,
            "number": number,
            "first": first, "sign": sign, "second": second, "problem": problem,
            "answer": answer, "reply": answer if good else str(rng.randrange(9)),
            "verdict": "right" if good else "wrong",
            "mistake": "" if good else rng.choice(MISTAKES),
            "seconds": rng.randrange(3, 60),
            "skills": rng.sample(SKILLS, rng.randrange(1, 4)), "review": False,
        }, ensure_ascii=False, separators=(",", ":")) + "\n")
    return "".join(lines)


def damage(rng, text):
    """The record as it lands in the log: one in a thousand cut short, one
    garbled, one followed by a stray line, and seven in a thousand with CR LF
    line endings. Gives the text and 1 when it is broken, else 0."""
    roll = rng.random()
    if roll < 0.001:
        return "".join(text.splitlines(keepends=True)[:8]), 1  # cut short
    if roll < 0.002:
        return text.replace("right out of 10", "right out of 1O"), 1  # garbled
    if roll < 0.003:
        return text + "a stray line\n", 1
    if roll < 0.01:
        return text.replace("\n", "\r\n"), 0
    return text, 0


def main():
    path = sys.argv[1]
    target = int(sys.argv[2] if len(sys.argv) > 2 else 1024) * 1024 * 1024
    learners = int(sys.argv[3]) if len(sys.argv) > 3 else 300
    problems = open(sys.argv[4], "w", encoding="utf-8") if len(sys.argv) > 4 else None
    rng = random.Random(2026)
    names = [f"Learner {i:03d}" for i in range(learners)] + ["", "Zoë 100%", "O'Neil, Jr."]
    written = 0
    broken = 0
    with open(path, "w", encoding="utf-8", newline="") as log:
        while written < target:
            chunk = []
            lines = []
            for _ in range(2000):
                name, day = rng.choice(names), rng.randrange(365)
                start, right = rng.randrange(8 * 3600, 20 * 3600), rng.randrange(11)
                text = record(name, day, start, rng.randrange(15, 600), right)
                if problems:
                    lines.append(problem_lines(rng, name, day, start, right))
                text, damaged = damage(rng, text)
                broken += damaged
                chunk.append(text)
            block = "".join(chunk)
            log.write(block)
            if problems:
                problems.write("".join(lines))
            written += len(block.encode("utf-8"))
    print(f"{path}: {written} bytes, {len(names)} learners, {broken} broken records")


if __name__ == "__main__":
    main()
