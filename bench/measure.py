"""Measures the drill: start-up against a C floor, time per test through a
pipe, and peak resident memory. Each figure is a median over several runs.

Usage: measure.py LAUNCH DRILL FLOOR [ROUNDS]
"""

import os
import statistics
import sys
import tempfile

from launcher import launch, print_table

STARTS_PER_ROUND = 200
# Peak memory varies by a few hundred KiB from run to run with the address
# layout, so it is taken over more runs than the times.
MEMORY_RUNS = 21
LONG_RUN_TESTS = 10_000
# Ten replies, then "y" to go again; the last test answers "n".
ONE_TEST = "1 1/2\n" * 10


def session_input(tests):
    return "Bench\n" + (ONE_TEST + "y\n") * (tests - 1) + ONE_TEST + "n\n"


def memory(kib_per_run):
    return (f"{statistics.median(kib_per_run):.0f} KiB "
            f"(least {min(kib_per_run)}, most {max(kib_per_run)}, {len(kib_per_run)} runs)")


def main():
    launcher, drill, floor = (os.path.abspath(arg) for arg in sys.argv[1:4])
    rounds = int(sys.argv[4]) if len(sys.argv) > 4 else 7
    with tempfile.TemporaryDirectory() as scratch:
        inputs = {"empty": "", "one": session_input(1), "many": session_input(LONG_RUN_TESTS)}
        for name, text in inputs.items():
            with open(os.path.join(scratch, name), "w") as f:
                f.write(text)
        path = lambda name: os.path.join(scratch, name)
        os.mkdir(path("logged"))
        os.mkdir(path("unlogged"))
        # A folder named records.txt: every record is skipped, so a run there
        # shows the time per test without the append.
        os.mkdir(os.path.join(path("unlogged"), "records.txt"))

        drill_starts, floor_starts = [], []
        for _ in range(rounds):
            drill_starts += [s for s, _ in launch(launcher, STARTS_PER_ROUND, path("empty"), scratch, [drill])]
            floor_starts += [s for s, _ in launch(launcher, STARTS_PER_ROUND, path("empty"), scratch, [floor])]

        with_log, without_log = [], []
        for _ in range(rounds):
            records = os.path.join(path("logged"), "records.txt")
            if os.path.exists(records):
                os.remove(records)
            with_log.append(launch(launcher, 1, path("many"), path("logged"), [drill])[0][0])
            log_bytes = os.path.getsize(records)
            without_log.append(launch(launcher, 1, path("many"), path("unlogged"), [drill])[0][0])

        def peak(input_name, program):
            return [kib for _, kib in launch(launcher, MEMORY_RUNS, path(input_name), path("unlogged"), [program])]

        rss_floor, rss_one, rss_many = peak("empty", floor), peak("one", drill), peak("many", drill)

    drill_start = statistics.median(drill_starts)
    floor_start = statistics.median(floor_starts)
    per_test = (statistics.median(with_log) - drill_start) / LONG_RUN_TESTS
    per_test_bare = (statistics.median(without_log) - drill_start) / LONG_RUN_TESTS
    rows = [
        ("start-up, drill (empty input)", f"{drill_start * 1e3:.3f} ms"),
        ("start-up, C floor", f"{floor_start * 1e3:.3f} ms"),
        ("start-up ratio (target <= 1.5)", f"{drill_start / floor_start:.2f}"),
        (f"time per test, {LONG_RUN_TESTS} tests, with records.txt", f"{per_test * 1e6:.1f} us"),
        ("time per test, records file skipped", f"{per_test_bare * 1e6:.1f} us"),
        ("share of a test spent on the append", f"{1 - per_test_bare / per_test:.0%}"),
        ("records.txt after the long run", f"{log_bytes} bytes"),
        ("peak memory, C floor", memory(rss_floor)),
        ("peak memory, 1 test", memory(rss_one)),
        (f"peak memory, {LONG_RUN_TESTS} tests", memory(rss_many)),
    ]
    print_table(f"median (times: {rounds} rounds)", rows)


if __name__ == "__main__":
    main()
