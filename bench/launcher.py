"""What the benchmark scripts share: running a program through the C
launcher, and printing the table of figures."""

import os
import subprocess

# Runs a command as on a fresh machine: no configuration file, an empty
# HOME, UTF-8, UTC, whatever the caller's.
PROGRAM_ENV = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts",
                           "program-env")


def launch(launcher, count, input_path, workdir, command):
    """Runs command (a list) count times with input_path on its standard input,
    as on a fresh machine; yields (seconds, peak KiB) for each run."""
    out = subprocess.run([PROGRAM_ENV, launcher, str(count), input_path, workdir, *command],
                         check=True, capture_output=True, text=True).stdout
    runs = [line.split() for line in out.splitlines()]
    return [(int(ns) / 1e9, int(kib)) for ns, kib in runs]


def print_table(heading, rows):
    width = max(len(name) for name, _ in rows)
    print(f"{'measure':<{width}}  {heading}")
    for name, value in rows:
        print(f"{name:<{width}}  {value}")
