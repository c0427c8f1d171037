"""The plain drill over a long piped run: CPU (user + system) of 10,000 tests
for an older build (A) and this one (B), run in pairs, A then B, so that both
of a pair see the same load; and B's peak resident memory for 10,000 tests
against one test. Every run gets the environment of scripts/program-env (an empty HOME of
its own) and
works in a folder where records.txt is a folder, so that no record is
appended and the figures are the drill's own work.

Usage: linear_drill.py OLD_DRILL NEW_DRILL [PAIRS]
"""

import os
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts"))
from program_env import program_environment  # noqa: E402

LONG_RUN_TESTS = 10_000
# Ten replies (wrong, right and a wrong form by turns), then "y" to go
# again; the last test answers "n".
ONE_TEST = "1 1/2\n3/4\n2 2/4\n1\n0\n1 1/2\n3/4\n2 2/4\n1\n0\n"
# Peak memory varies by a few hundred KiB from run to run with the address
# layout: its medians are taken over more runs.
MEMORY_RUNS = 21


def session_input(tests):
    return "Bench\n" + (ONE_TEST + "y\n") * (tests - 1) + ONE_TEST + "n\n"


def run(drill, input_path, workdir, environment):
    """Runs the drill once under /usr/bin/time, a small C parent (a child's
    peak memory counts what its parent had before the drill started);
    yields (CPU seconds, peak KiB). The CPU is read from the rusage of time
    and its child, in microseconds (time itself prints hundredths)."""
    figures = os.path.join(workdir, "..", "figures")
    with open(input_path, "rb") as given:
        child = subprocess.Popen(["/usr/bin/time", "-o", figures, "-f", "%M", drill],
                                 stdin=given, stdout=subprocess.DEVNULL, cwd=workdir,
                                 env=environment)
        _, status, usage = os.wait4(child.pid, 0)
    if status != 0:
        sys.exit(f"{drill} did not exit with status 0")
    with open(figures) as f:
        kib = int(f.read().split()[-1])
    return usage.ru_utime + usage.ru_stime, kib


def main():
    old, new = (os.path.abspath(arg) for arg in sys.argv[1:3])
    pairs = int(sys.argv[3]) if len(sys.argv) > 3 else 9
    with tempfile.TemporaryDirectory() as scratch:
        inputs = {}
        for name, tests in (("one", 1), ("many", LONG_RUN_TESTS)):
            inputs[name] = os.path.join(scratch, name)
            with open(inputs[name], "w") as f:
                f.write(session_input(tests))
        workdir = os.path.join(scratch, "work")
        os.makedirs(os.path.join(workdir, "records.txt"))
        environment = program_environment(os.path.join(scratch, "home"))

        old_cpu, new_cpu, ratios = [], [], []
        for _ in range(pairs):
            a, _ = run(old, inputs["many"], workdir, environment)
            b, _ = run(new, inputs["many"], workdir, environment)
            old_cpu.append(a)
            new_cpu.append(b)
            ratios.append(b / a)
        peak_one = [run(new, inputs["one"], workdir, environment)[1] for _ in range(MEMORY_RUNS)]
        peak_many = [run(new, inputs["many"], workdir, environment)[1] for _ in range(MEMORY_RUNS)]

    one, many = statistics.median(peak_one), statistics.median(peak_many)
    rows = [
        (f"CPU, {LONG_RUN_TESTS} tests, older build", f"{statistics.median(old_cpu):.3f} s"),
        (f"CPU, {LONG_RUN_TESTS} tests, this build", f"{statistics.median(new_cpu):.3f} s"),
        ("CPU ratio, median of the pairs (target <= 1.1)",
         f"{statistics.median(ratios):.3f} (least {min(ratios):.3f}, most {max(ratios):.3f})"),
        ("peak memory, 1 test", f"{one:.0f} KiB"),
        (f"peak memory, {LONG_RUN_TESTS} tests", f"{many:.0f} KiB"),
        ("memory ratio (target <= 1.1)", f"{many / one:.3f}"),
    ]
    width = max(len(name) for name, _ in rows)
    print(f"{'measure':<{width}}  median of {pairs} pairs, memory of {MEMORY_RUNS} runs")
    for name, value in rows:
        print(f"{name:<{width}}  {value}")


if __name__ == "__main__":
    main()
