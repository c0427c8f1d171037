"""Measures mixdrill-progress on a large log against wc -l, both reading the
same file on standard input, the file in the page cache. Medians of ROUNDS.
With PROBLEMS, also the per-problem log of the same tests, in MB/s beside
the records log's.

Usage: measure_progress.py LAUNCH PROGRESS LOG [ROUNDS] [PROBLEMS]
"""

import os
import shutil
import statistics
import sys
import tempfile

from launcher import launch, print_table


def runs(launcher, log, command, rounds):
    """Times and peak memories of rounds runs reading log on standard input."""
    results = launch(launcher, rounds, log, tempfile.gettempdir(), command)
    return [seconds for seconds, _ in results], [kib for _, kib in results]


def main():
    launcher, progress, log = (os.path.abspath(arg) for arg in sys.argv[1:4])
    rounds = int(sys.argv[4]) if len(sys.argv) > 4 else 5
    size = os.path.getsize(log)
    wc = shutil.which("wc")
    problems = os.path.abspath(sys.argv[5]) if len(sys.argv) > 5 else None
    for path in (log, problems) if problems else (log,):
        with open(path, "rb") as f:  # into the page cache
            while f.read(1 << 24):
                pass

    wc_times, _ = runs(launcher, log, [wc, "-l"], rounds)
    summary_times, summary_kib = runs(launcher, log, [progress, "-"], rounds)
    csv_times, csv_kib = runs(launcher, log, [progress, "--csv", "-"], rounds)

    mib = size / (1 << 20)
    wc_rate = mib / statistics.median(wc_times)
    summary_rate = mib / statistics.median(summary_times)
    csv_rate = mib / statistics.median(csv_times)
    rows = [
        ("log", f"{mib:.0f} MiB"),
        ("wc -l", f"{statistics.median(wc_times):.2f} s, {wc_rate:.0f} MiB/s"),
        ("mixdrill-progress (summary)", f"{statistics.median(summary_times):.2f} s, {summary_rate:.0f} MiB/s"),
        ("summary / wc -l (target >= 0.5)", f"{summary_rate / wc_rate:.2f}"),
        ("peak memory, summary (target < 50 MB)", f"{max(summary_kib) / 1024:.1f} MiB"),
        ("mixdrill-progress --csv (to /dev/null)", f"{statistics.median(csv_times):.2f} s, {csv_rate:.0f} MiB/s"),
        ("peak memory, --csv", f"{max(csv_kib) / 1024:.1f} MiB"),
    ]
    if problems:
        problem_times, problem_kib = runs(launcher, problems, [progress, "-"], rounds)
        problem_mb = os.path.getsize(problems) / 1e6
        records_mb_rate = size / 1e6 / statistics.median(summary_times)
        problem_mb_rate = problem_mb / statistics.median(problem_times)
        rows += [
            ("per-problem log, same tests", f"{problem_mb:.0f} MB"),
            ("records log, summary", f"{records_mb_rate:.0f} MB/s"),
            ("per-problem log, summary", f"{statistics.median(problem_times):.2f} s, {problem_mb_rate:.0f} MB/s"),
            ("per-problem / records MB/s (target >= 0.5)", f"{problem_mb_rate / records_mb_rate:.2f}"),
            ("peak memory, per-problem log", f"{max(problem_kib) / 1024:.1f} MiB"),
        ]
    print_table(f"median of {rounds} runs", rows)


if __name__ == "__main__":
    main()
