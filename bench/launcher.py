"""What the benchmark scripts share: running a program through the C
launcher, and printing the table of figures."""

import subprocess


def launch(launcher, count, input_path, workdir, command):
    """Runs command (a list) count times with input_path on its standard input;
    yields (seconds, peak KiB) for each run."""
    out = subprocess.run([launcher, str(count), input_path, workdir, *command],
                         check=True, capture_output=True, text=True).stdout
    runs = [line.split() for line in out.splitlines()]
    return [(int(ns) / 1e9, int(kib)) for ns, kib in runs]


def print_table(heading, rows):
    width = max(len(name) for name, _ in rows)
    print(f"{'measure':<{width}}  {heading}")
    for name, value in rows:
        print(f"{name:<{width}}  {value}")
