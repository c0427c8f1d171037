"""Writes a synthetic records log as the drill writes it: whole records of a
few hundred learners over a year, with some broken ones (cut short, garbled,
stray lines, a CR LF stretch) mixed in.

Usage: make_log.py PATH [MEGABYTES] [LEARNERS]
"""

import random
import sys

SEPARATOR = "-------- mixdrill.exe freeware from www.quillmont.example---------\n"
WEEKDAYS = ["Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"]
MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"]
DAYS_IN_MONTH = [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]
LETTERS = {100: "A+", 90: "A", 80: "B", 70: "C", 60: "D"}


def time_text(day_of_year, seconds):
    month = 0
    day = day_of_year
    while day >= DAYS_IN_MONTH[month]:
        day -= DAYS_IN_MONTH[month]
        month += 1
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


def main():
    path = sys.argv[1]
    target = int(sys.argv[2] if len(sys.argv) > 2 else 1024) * 1024 * 1024
    learners = int(sys.argv[3]) if len(sys.argv) > 3 else 300
    rng = random.Random(2026)
    names = [f"Learner {i:03d}" for i in range(learners)] + ["", "Zoë 100%", "O'Neil, Jr."]
    written = 0
    broken = 0
    with open(path, "w", encoding="utf-8", newline="") as log:
        while written < target:
            chunk = []
            for _ in range(2000):
                text = record(rng.choice(names), rng.randrange(365), rng.randrange(8 * 3600, 20 * 3600),
                              rng.randrange(15, 600), rng.randrange(11))
                roll = rng.random()
                if roll < 0.001:
                    text = "".join(text.splitlines(keepends=True)[:8])  # cut short
                    broken += 1
                elif roll < 0.002:
                    text = text.replace("right out of 10", "right out of 1O")  # garbled
                    broken += 1
                elif roll < 0.003:
                    text += "a stray line\n"
                    broken += 1
                elif roll < 0.01:
                    text = text.replace("\n", "\r\n")
                chunk.append(text)
            block = "".join(chunk)
            log.write(block)
            written += len(block.encode("utf-8"))
    print(f"{path}: {written} bytes, {len(names)} learners, {broken} broken records")


if __name__ == "__main__":
    main()
