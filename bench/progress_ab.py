"""Compares two builds of mixdrill-progress side by side on one log: runs
them in turn, A B A B ..., and prints the medians of user + system CPU time
(from the kernel's accounting of each finished process), the median of the
ratios pair by pair, and each one's largest peak memory. With --awk, B is
the awk baseline (bench/awk_summary.awk under mawk) instead.

Usage: progress_ab.py NEW OLD LOG [PAIRS]
       progress_ab.py NEW --awk LOG [PAIRS]
"""

import os
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts"))
from program_env import program_environment  # noqa: E402


def run(command, environment):
    """CPU seconds (user + system) and peak KiB of one run, output discarded."""
    with open(os.devnull, "wb") as sink:
        process = subprocess.Popen(command, stdout=sink, stderr=sink, env=environment)
        _, _, usage = os.wait4(process.pid, 0)
    return usage.ru_utime + usage.ru_stime, usage.ru_maxrss


def main():
    new, old, log = sys.argv[1:4]
    pairs = int(sys.argv[4]) if len(sys.argv) > 4 else 20
    here = os.path.dirname(os.path.abspath(__file__))
    a = [new, log]
    b = ["mawk", "-f", os.path.join(here, "awk_summary.awk"), log] if old == "--awk" else [old, log]
    with tempfile.TemporaryDirectory() as home:
        # Both as on a fresh machine, whatever the caller's configuration.
        environment = program_environment(home)
        run(a, environment), run(b, environment)  # warm-up, and the log into the page cache
        results = [(run(a, environment), run(b, environment)) for _ in range(pairs)]
    a_cpu = [cpu for (cpu, _), _ in results]
    b_cpu = [cpu for _, (cpu, _) in results]
    print(f"pairs: {pairs}, log: {log}")
    print(f"A {' '.join(a)}: median CPU {statistics.median(a_cpu):.3f} s, "
          f"peak {max(kib for (_, kib), _ in results) / 1024:.1f} MiB")
    print(f"B {' '.join(b)}: median CPU {statistics.median(b_cpu):.3f} s, "
          f"peak {max(kib for _, (_, kib) in results) / 1024:.1f} MiB")
    print(f"A/B CPU, median of the pairs' ratios: "
          f"{statistics.median(x / y for x, y in zip(a_cpu, b_cpu)):.3f}")


if __name__ == "__main__":
    main()
