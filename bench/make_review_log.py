"""Writes a per-problem log (mixdrill --log) in which one learner, Ada, has
missed many different problems, for timing what --review reads before the
first problem. Every line is valid, as the drill writes it.
Usage: make_review_log.py PATH MEGABYTES"""
import json
import math
import random
import sys


def operand(rng):
    numerator, denominator = rng.randrange(1, 100), rng.randrange(1, 100)
    common = math.gcd(numerator, denominator)
    return {"numerator": numerator // common, "denominator": denominator // common}


def main():
    path, target = sys.argv[1], int(sys.argv[2]) * 1000 * 1000
    rng = random.Random(2026)
    written = 0
    with open(path, "w", encoding="utf-8") as log:
        test = 0
        while written < target:
            test += 1
            start = f"2026-12-{1 + test // 5000 % 28:02d}T{test // 3600 % 10 + 8:02d}:" \
                    f"{test // 60 % 60:02d}:{test % 60:02d}+00:00"
            lines = []
            for place in range(1, 11):
                first, second, sign = operand(rng), operand(rng), rng.choice("+-")
                lines.append(json.dumps({
                    "format": 2, "learner": "Ada", "test_start": start, "place": place,
                    "number": place, "first": first, "sign": sign, "second": second,
                    "problem": f"{first['numerator']}/{first['denominator']}  {sign}  "
                               f"{second['numerator']}/{second['denominator']}",
                    "answer": "1", "reply": "0", "verdict": "wrong", "mistake": "",
                    "seconds": 5, "skills": ["unlike denominators"], "review": False,
                }, separators=(",", ":")) + "\n")
            block = "".join(lines)
            log.write(block)
            written += len(block)
    print(f"{path}: {written} bytes")


if __name__ == "__main__":
    main()
