#!/usr/bin/env python3
"""Opens mixdrill-progress's CSV in a real spreadsheet program and checks that
no name is run as a formula, whichever separator the spreadsheet splits on.

    check_csv_spreadsheet.py PROGRESS_BINARY OUT_DIR

Writes a records log whose names hide formulas, has mixdrill-progress turn
it into CSV, and has LibreOffice (headless) read that CSV split on
semicolons, on tabs and on commas, and write back what its cells show. Each
hidden formula computes 42; no cell may show 42 or a formula error. First it
checks that the same names written raw do compute, so that the check can
fail. Exits 77 (skipped) when LibreOffice is not installed, unless
MIXDRILL_REQUIRE_SPREADSHEET is set.
"""
import csv
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts"))
from program_env import use_program_environment  # noqa: E402

SEPARATOR = "-------- mixdrill.exe freeware from www.quillmont.example---------\n"

# Each holds a formula that computes 42 once a cell starts with it.
NAMES = [
    "=6*7",
    "x;=6*7;",
    "y\t=6*7",
    "z;+6*7",
    "w;;-6*-7",
    "v,=6*7",
    'u"; =6*7',
    "\0=6*7",
    "t;\0=6*7",
]

SEPARATORS = {"semicolon": 59, "tab": 9, "comma": 44}


def record(name):
    return "".join([
        SEPARATOR,
        f"Test results for {name}:\n",
        "Ending time:    Mon Dec 14 10:00:30 2026\n",
        "Starting time:  Mon Dec 14 10:00:00 2026\n",
        "Elapsed time:   30 seconds.\n",
        "10 problems, add/subtract mixed numbers\n",
        "Problems are mixed numbers, lowest terms\n",
        "Operands = 1-10 / 1-10, reduced and displayed as mixed #s\n",
        "Results: 7 right out of 10, grade 70% / C\n",
        "Time/performance rating: 6\n",
    ])


def cells_shown(soffice, csv_paths, separator, out_dir):
    """What the spreadsheet shows in each cell of each file read split on
    `separator` (a character code), as rows of text: one launch for all."""
    shown_dir = os.path.join(out_dir, f"shown-{separator}")
    profile = "file://" + os.path.abspath(os.path.join(out_dir, "profile"))
    subprocess.run(
        [soffice, f"-env:UserInstallation={profile}", "--headless",
         f"--infilter=CSV:{separator},34,76,1", "--convert-to",
         "csv:Text - txt - csv (StarCalc):44,34,76", "--outdir", shown_dir, *csv_paths],
        check=True, capture_output=True, timeout=300)
    shown = []
    for path in csv_paths:
        with open(os.path.join(shown_dir, os.path.basename(path)), encoding="utf-8",
                  newline="") as f:
            shown.append(list(csv.reader(f)))
    return shown


def computed(rows):
    """The cells that show a formula's result or error."""
    return [cell for row in rows for cell in row
            if cell == "42" or cell.startswith("Err:") or cell.startswith("#")]


def main():
    progress, out_dir = sys.argv[1:3]
    soffice = shutil.which("soffice")
    if soffice is None:
        if os.environ.get("MIXDRILL_REQUIRE_SPREADSHEET"):
            print("LibreOffice (soffice) is required but not installed", file=sys.stderr)
            return 1
        print("LibreOffice (soffice) not installed; skipped")
        return 77
    shutil.rmtree(out_dir, ignore_errors=True)
    os.makedirs(out_dir)
    # Every program below runs as it would on a fresh machine.
    use_program_environment(os.path.join(out_dir, "home"))

    raw = os.path.join(out_dir, "raw.csv")
    with open(raw, "w", encoding="utf-8", newline="") as f:
        f.write("".join(name + "\r\n" for name in NAMES))
    log = os.path.join(out_dir, "records.txt")
    with open(log, "w", encoding="utf-8", newline="") as f:
        f.write("".join(record(name) for name in NAMES))
    guarded = os.path.join(out_dir, "tests.csv")
    with open(guarded, "wb") as f:
        subprocess.run([progress, "--csv", log], stdout=f, check=True)

    failed = False
    for what, separator in SEPARATORS.items():
        raw_rows, rows = cells_shown(soffice, [raw, guarded], separator, out_dir)
        if not computed(raw_rows):
            print(f"split on {what}, the raw names computed nothing: the check "
                  "would not see a formula", file=sys.stderr)
            failed = True
        if len(rows) != len(NAMES) + 1 or computed(rows):
            print(f"split on {what}: {computed(rows)} in {rows}", file=sys.stderr)
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
