"""Writes a records log's records in a random order (the same each time):
a class's log as a folder of logs merged by hand, or copied back from
several machines, might hold them. Broken records stay as they are, each
a record of its own.

Usage: shuffle_records.py LOG SHUFFLED [SEED]
"""

import random
import sys

from make_log import SEPARATOR


def main():
    source, target = sys.argv[1:3]
    seed = int(sys.argv[3]) if len(sys.argv) > 3 else 2026
    with open(source, encoding="utf-8", newline="") as log:
        text = log.read()
    # Every record begins with the separator line (CR LF records too).
    head = SEPARATOR.rstrip("\n")
    pieces = text.split(head)
    leading, records = pieces[0], [head + piece for piece in pieces[1:]]
    random.Random(seed).shuffle(records)
    with open(target, "w", encoding="utf-8", newline="") as out:
        out.write(leading + "".join(records))
    print(f"{target}: {len(records)} records shuffled")


if __name__ == "__main__":
    main()
