"""Runs two commands in turn, A B A B ..., and prints the medians of their
user + system CPU time (the kernel's accounting of each finished process,
through the small C parent bench/cpu_peak.c), the median of the ratios A/B
pair by pair, and each one's largest peak memory. Both get the environment
of scripts/program-env; their output is thrown away.

Usage: summary_ab.py CPU_PEAK LABEL PAIRS A_COMMAND... --vs B_COMMAND...
CPU_PEAK is the built bench/cpu_peak.c. Prints one line: LABEL, the
medians, the ratio and the peaks, tab-separated.
"""

import os
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts"))
from program_env import program_environment  # noqa: E402


CPU_PEAK = None


def run(command, environment):
    """CPU seconds (user + system) and peak KiB of one run."""
    done = subprocess.run([CPU_PEAK, *command], env=environment, capture_output=True, text=True)
    if done.returncode != 0:
        raise SystemExit(f"{' '.join(command)}: exit status {done.returncode}")
    cpu, kib = done.stdout.split()
    return float(cpu), int(kib)


def main():
    global CPU_PEAK
    CPU_PEAK, label, pairs = sys.argv[1], sys.argv[2], int(sys.argv[3])
    rest = sys.argv[4:]
    split = rest.index("--vs")
    a, b = rest[:split], rest[split + 1:]
    with tempfile.TemporaryDirectory() as home:
        environment = program_environment(home)
        run(a, environment), run(b, environment)  # warm-up: the log into the page cache
        results = [(run(a, environment), run(b, environment)) for _ in range(pairs)]
    a_cpu = [cpu for (cpu, _), _ in results]
    b_cpu = [cpu for _, (cpu, _) in results]
    ratio = statistics.median(x / y for x, y in zip(a_cpu, b_cpu))
    a_peak = max(kib for (_, kib), _ in results) / 1024
    b_peak = max(kib for _, (_, kib) in results) / 1024
    print(f"{label}\t{statistics.median(a_cpu):.3f}\t{statistics.median(b_cpu):.3f}\t"
          f"{ratio:.3f}\t{a_peak:.1f}\t{b_peak:.1f}", flush=True)


if __name__ == "__main__":
    main()
