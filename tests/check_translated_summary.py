#!/usr/bin/env python3
"""Runs the summariser in each language over the class fixtures.

    check_translated_summary.py PROGRESS LOCALE_DIR SOURCE_DIR FIXTURES

For German, Spanish, French and Brazilian Portuguese, in the language's
UTF-8 locale, mixdrill-progress summarises the class's logs (the table, with
the class list, --skills and --learner) at no limit and at --width 40, 60 and 80.
In every output (and its warnings) no English text of the catalogue may be left (a stretch of
a few words of an English message that its translation does not share, or
a table heading of the English), every line must fit in the width asked
for (counted in columns on the terminal), and the output must not be the
English one. Days are written as the language writes them (in figures in
the tables, in words in the total line), and the mean seconds with its
decimal mark. --help must be translated within 80 columns, and two wrong
command lines translated. The same runs in C.UTF-8 must still show the English
headings, so that the check is seen to catch them.

Exits 77 (skipped) when a locale is missing, unless MIXDRILL_REQUIRE_LOCALES
is set (scripts/install-deps test makes them).
"""
import os
import subprocess
import sys
import types

LOCALES = {"de": "de_DE.UTF-8", "es": "es_ES.UTF-8", "fr": "fr_FR.UTF-8",
           "pt_BR": "pt_BR.UTF-8"}
WIDTHS = [None, 40, 60, 80]
# The days and decimals each language writes: in the table (Ada's first
# test, in figures), its total line (the first day, in words, and the mean
# seconds) and the list of Zoë's tests (her first, in figures, and its time).
DAYS = {
    "de": ("07.12.2026", "6. Dezember 2026", "79,0 s", "06.12.2026 09:01:19"),
    "es": ("07/12/2026", "6 de diciembre de 2026", "79,0 s", "06/12/2026 09:01:19"),
    "fr": ("07/12/2026", "6 décembre 2026", "79,0 s", "06/12/2026 09:01:19"),
    "pt_BR": ("07/12/2026", "6 de dezembro de 2026", "79,0 s", "06/12/2026 09:01:19"),
}
# The English table headings: none may be left on a heading line.
HEADINGS = {"learner", "first", "latest", "mean", "best score", "latest score",
            "weakest skill", "trend (latest 20)", "skill", "answers", "accuracy", "ended",
            "elapsed"}


def load(name, path):
    """The Python script at `path` as a module."""
    module = types.ModuleType(name)
    module.__file__ = path
    with open(path, encoding="utf-8") as script:
        exec(compile(script.read(), path, "exec"), module.__dict__)  # pylint: disable=exec-used
    return module


RUNS = [("table", ["class_week_records.txt", "--class", "class_fortnight_list.txt"]),
        ("skills", ["class_week_records.txt", "class_week_problems.jsonl", "--skills"]),
        ("learner", ["class_week_records.txt", "--learner", "Zoë"])]


def summarise(progress, args, locale, locale_dir, width, fixtures):
    """Standard output and standard error of a run in the fixtures' folder."""
    env = {"PATH": "/usr/bin:/bin", "HOME": "/nonexistent", "MIXDRILL_CONFIG": "",
           "TZ": "UTC0", "LC_ALL": locale, "MIXDRILL_LOCALEDIR": locale_dir,
           "SOURCE_DATE_EPOCH": "1893456000"}
    sized = args + (["--width", str(width)] if width else [])
    done = subprocess.run([progress, *sized], env=env, capture_output=True, check=False,
                          cwd=fixtures)
    return done.stdout.decode("utf-8"), done.stderr.decode("utf-8"), done.returncode


def heading_faults(output):
    """English headings left on the lines that lead a table."""
    found = []
    for line in output.split("\n"):
        cells = {cell.strip() for cell in line.split("  ") if cell.strip()}
        if len(cells) >= 3 and len(cells & HEADINGS) >= 2:
            found.append(line)
    return found


def main(argv):
    progress, locale_dir, source_dir, fixtures = (os.path.abspath(path) for path in argv)
    installed = subprocess.run(["locale", "-a"], capture_output=True, text=True,
                               check=False).stdout.split()
    missing = [name for name in LOCALES.values()
               if name.replace("UTF-8", "utf8") not in installed]
    if missing:
        print("missing locales:", *missing, "(scripts/install-deps test)")
        return 1 if os.environ.get("MIXDRILL_REQUIRE_LOCALES") else 77
    catalogue = load("check_catalogue", os.path.join(source_dir, "scripts", "check-catalogue"))
    dialogue = load("check_translated_dialogue",
                    os.path.join(source_dir, "tests", "check_translated_dialogue.py"))
    faults = []
    for label, args in RUNS:
        english, _, status = summarise(progress, args, "C.UTF-8", locale_dir, None, fixtures)
        if status != 0 or not heading_faults(english):
            faults.append(f"English {label}: the headings check finds nothing:\n{english}")
    for language, locale in LOCALES.items():
        entries = catalogue.entries(os.path.join(source_dir, "po", language + ".po"))
        english = dialogue.english_stretches(catalogue, entries)
        for label, args in RUNS:
            # The list of a learner's tests keeps its one layout at any width.
            for width in WIDTHS if label != "learner" else [None]:
                output, warnings, status = summarise(progress, args, locale, locale_dir, width,
                                                     fixtures)
                where = f"{language} {label} --width {width}"
                if status != 0:
                    faults.append(f"{where}: exit status {status}:\n{output}")
                for line in output.split("\n"):
                    if width and dialogue.columns(line) > width:
                        faults.append(f"{where}: a line of {dialogue.columns(line)} columns: "
                                      f"{line}")
                for stretch, message in english.items():
                    if stretch in output + warnings:
                        faults.append(f"{where}: English left: {stretch!r} (of {message!r})")
                for line in heading_faults(output):
                    faults.append(f"{where}: English headings: {line}")
                english_output, _, _ = summarise(progress, args, "C.UTF-8", locale_dir, width,
                                                 fixtures)
                if output == english_output:
                    faults.append(f"{where}: nothing translated:\n{output}")
                table_day, total_day, seconds, test_day = DAYS[language]
                # At no limit, where the table drops none of its columns.
                wanted = {"table": [table_day, total_day, seconds], "skills": [],
                          "learner": [test_day]}[label] if width is None else []
                # The total line may be broken between words to fit the width.
                flowing = " ".join(output.split())
                faults += [f"{where}: no {day!r}:\n{output}" for day in wanted
                           if day not in flowing]
        for wrong in (["--csv", "--json"], ["--since", "2026-12-09", "--until", "2026-12-01"]):
            _, warnings, status = summarise(progress, wrong, locale, locale_dir, None, fixtures)
            left = [stretch for stretch in english if stretch in warnings]
            if status != 2 or left or warnings == summarise(progress, wrong, "C.UTF-8",
                                                            locale_dir, None, fixtures)[1]:
                faults.append(f"{language} {' '.join(wrong)}: not translated:\n{warnings}")
        output, _, _ = summarise(progress, ["--help"], locale, locale_dir, None, fixtures)
        english_help, _, _ = summarise(progress, ["--help"], "C.UTF-8", locale_dir, None,
                                       fixtures)
        if output == english_help or any(dialogue.columns(line) > 80
                                         for line in output.split("\n")):
            faults.append(f"{language} --help: English, or a line over 80 columns:\n{output}")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
