"""Writes a synthetic records log as one class writes it: about thirty
learners, each practising in a session of 5 to 15 tests on every school day,
the records appended in the order the tests end, so that learners interleave
and each learner's times only increase. Broken records and CR LF lines come
at the same rate as in make_log.py.

Usage: make_class_log.py PATH [MEGABYTES]
"""

import datetime
import random
import sys

from make_log import LETTERS, SEPARATOR, damage

NAMES = [f"Learner {i:02d}" for i in range(28)] + ["Zoë 100%", "O'Neil, Jr."]


def time_text(when):
    return when.strftime("%a %b %d %H:%M:%S ") + f"{when.year:4d}\n"


def record(name, start, elapsed, right):
    grade = right * 10
    score = int(right * grade / max(elapsed, 1))
    end = start + datetime.timedelta(seconds=elapsed)
    return "".join([
        SEPARATOR,
        f"Test results for {name}:\n",
        f"Ending time:    {time_text(end)}",
        f"Starting time:  {time_text(start)}",
        f"Elapsed time:   {elapsed} seconds.\n",
        "10 problems, add/subtract mixed numbers\n",
        "Problems are mixed numbers, lowest terms\n",
        "Operands = 1-10 / 1-10, reduced and displayed as mixed #s\n",
        f"Results: {right} right out of 10, grade {grade}% / {LETTERS.get(grade, 'F')}\n",
        f"Time/performance rating: {score}\n",
    ])


def school_day(rng, day):
    """The day's records, (ending time, text), each learner's session of
    tests one after another from the lesson's start."""
    lesson = datetime.datetime.combine(day, datetime.time(9, 0))
    tests = []
    for name in NAMES:
        start = lesson + datetime.timedelta(seconds=rng.randrange(300))
        for _ in range(rng.randrange(5, 16)):
            elapsed = rng.randrange(15, 600)
            tests.append((start + datetime.timedelta(seconds=elapsed),
                          record(name, start, elapsed, rng.randrange(11))))
            start += datetime.timedelta(seconds=elapsed + rng.randrange(5, 60))
    tests.sort(key=lambda test: test[0])
    return tests


def main():
    path = sys.argv[1]
    target = int(sys.argv[2] if len(sys.argv) > 2 else 1024) * 1024 * 1024
    rng = random.Random(2026)
    day = datetime.date(2026, 1, 5)
    written = 0
    broken = 0
    with open(path, "w", encoding="utf-8", newline="") as log:
        while written < target:
            if day.weekday() < 5:
                texts = []
                for _, text in school_day(rng, day):
                    text, damaged = damage(rng, text)
                    broken += damaged
                    texts.append(text)
                block = "".join(texts)
                log.write(block)
                written += len(block.encode("utf-8"))
            day += datetime.timedelta(days=1)
    print(f"{path}: {written} bytes, {len(NAMES)} learners, {broken} broken records, "
          f"up to {day.isoformat()}")


if __name__ == "__main__":
    main()
