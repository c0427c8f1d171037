#!/usr/bin/env python3
"""Runs the summariser in each language over the class fixtures.

    check_translated_summary.py PROGRESS LOCALE_DIR SOURCE_DIR FIXTURES

For German, Spanish, French and Brazilian Portuguese, in the language's
UTF-8 locale, mixdrill-progress summarises the class's logs (the table, with
the class list, --skills and --learner) at no limit and at --width 20, 21, 33,
40, 60 and 80.
In every output (and its warnings) no English text of the catalogue may be left (a stretch of
a few words of an English message that its translation does not share, or
a table heading of the English), every line must fit in the width asked
for (counted in columns on the terminal; a file's name longer than any line
has one of its own), and the output must not be the
English one. Days are written as the language writes them (in figures in
the tables, in words in the total line), and the mean seconds with its
decimal mark; the page's heading writes the first of a month as the
language does ("1er décembre"). A term ("not started") is said one way in all of a
language's messages. With no catalogue for the locale's language the table
is the English one, days and decimals as well; with LANGUAGE choosing
German under a French locale, its days are German. --help must be
translated within 80 columns, and wrong command lines and a page that
cannot be written said in the language. The same runs in C.UTF-8 must
still show the English headings, so that the check is seen to catch them.

Exits 77 (skipped) when a locale is missing, unless MIXDRILL_REQUIRE_LOCALES
is set (scripts/install-deps test makes them).
"""
import os
import subprocess
import sys

from script_module import load

LOCALES = {"de": "de_DE.UTF-8", "es": "es_ES.UTF-8", "fr": "fr_FR.UTF-8",
           "pt_BR": "pt_BR.UTF-8"}
WIDTHS = [None, 20, 21, 33, 40, 60, 80]
# The days and decimals each language writes: in the table (Ada's first
# test, in figures), its total line (the first day, in words, and the mean
# seconds) and the list of Zoë's tests (her first, in figures, and its time).
DAYS = {
    "de": ("07.12.2026", "6. Dezember 2026", "79,0 s", "06.12.2026 09:01:19"),
    "es": ("07/12/2026", "6 de diciembre de 2026", "79,0 s", "06/12/2026 09:01:19"),
    "fr": ("07/12/2026", "6 décembre 2026", "79,0 s", "06/12/2026 09:01:19"),
    "pt_BR": ("07/12/2026", "6 de dezembro de 2026", "79,0 s", "06/12/2026 09:01:19"),
}
# The first of a month in words, on the page's heading (--since's day).
FIRST_OF_MONTH = {"de": "1. Dezember 2026", "es": "1 de diciembre de 2026",
                  "fr": "1er décembre 2026", "pt_BR": "1º de dezembro de 2026"}
# The English table headings: none may be left on a heading line.
HEADINGS = {"learner", "first", "latest", "mean", "best score", "latest score",
            "weakest skill", "trend (latest 20)", "skill", "answers", "accuracy", "ended",
            "elapsed"}



RUNS = [("table", ["class_week_records.txt", "--class", "class_fortnight_list.txt"]),
        ("skills", ["class_week_records.txt", "class_week_problems.jsonl", "--skills"]),
        ("learner", ["class_week_records.txt", "--learner", "Zoë"])]


# Wrong command lines (usage errors: 2) and a page that cannot be written
# (1), each with the status it must end with.
LOG = "class_week_records.txt"
WRONG = [(["--csv", "--json"], 2), (["--since", "2026-12-09", "--until", "2026-12-01"], 2),
         (["--width", "5"], 2), (["--since", "2026-13-01"], 2), (["--html=", LOG], 2),
         (["--class=", LOG], 2), (["--max-log-size", "5Q", LOG], 2),
         (["--exclude", "absent.txt", LOG], 2), (["--html", LOG, LOG], 2),
         (["--class", LOG, "--html", LOG, "class_week_problems.jsonl"], 2),
         (["--html", ".", LOG], 1)]


# Words a teacher reads in many messages, each to be said one way in a
# language: every message with the English term says the term's own
# translation (in the form its sentence needs around it).
TERMS = ["not started"]


def term_faults(language, entries):
    """Messages that say a term otherwise than its own translation."""
    own = {fields["msgid"]: fields.get("msgstr", "").lower() for fields, _ in entries
           if "msgctxt" not in fields and "msgid_plural" not in fields}
    faults = []
    for term in TERMS:
        for fields, _ in entries:
            if term in fields.get("msgid", "").lower():
                for key, value in fields.items():
                    if key.startswith("msgstr") and own[term] not in value.lower():
                        faults.append(f"{language}: {fields['msgid'][:60]!r} says "
                                      f"{value[:60]!r}, not {own[term]!r} for {term!r}")
    return faults


def summarise(progress, args, locale, locale_dir, width, fixtures, language=None):
    """Standard output and standard error of a run in the fixtures' folder
    (with LANGUAGE set when `language` is given)."""
    env = {"PATH": "/usr/bin:/bin", "HOME": "/nonexistent", "MIXDRILL_CONFIG": "",
           "TZ": "UTC0", "LC_ALL": locale, "MIXDRILL_LOCALEDIR": locale_dir,
           "SOURCE_DATE_EPOCH": "1893456000", **({"LANGUAGE": language} if language else {})}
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
        faults += term_faults(language, entries)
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
                    # Only a word longer than any line (a file's name) may
                    # have a line of its own past the width.
                    if width and dialogue.columns(line) > width and \
                            (len(line.split()) > 1 or dialogue.columns(line.strip()) <= width):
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
        for wrong, wanted in WRONG:
            _, warnings, status = summarise(progress, wrong, locale, locale_dir, None, fixtures)
            left = [stretch for stretch in english if stretch in warnings]
            if status != wanted or left or warnings == summarise(progress, wrong, "C.UTF-8",
                                                                 locale_dir, None, fixtures)[1]:
                faults.append(f"{language} {' '.join(wrong)}: not translated:\n{warnings}")
        page, _, _ = summarise(progress, ["--html", "/dev/stdout", LOG, "--since", "2026-12-01"],
                               locale, locale_dir, None, fixtures)
        heading = page.split("<h1>")[-1].split("</h1>")[0]
        if FIRST_OF_MONTH[language] not in heading:
            faults.append(f"{language}: the page's heading {heading!r} has no "
                          f"{FIRST_OF_MONTH[language]!r}")
        output, _, _ = summarise(progress, ["--help"], locale, locale_dir, None, fixtures)
        english_help, _, _ = summarise(progress, ["--help"], "C.UTF-8", locale_dir, None,
                                       fixtures)
        if output == english_help or any(dialogue.columns(line) > 80
                                         for line in output.split("\n")):
            faults.append(f"{language} --help: English, or a line over 80 columns:\n{output}")
    # Where no catalogue speaks the locale's language, days and decimals
    # stay English with the words: the German locale with no catalogues.
    table = RUNS[0][1]
    english_table = summarise(progress, table, "C.UTF-8", locale_dir, None, fixtures)[0]
    if summarise(progress, table, "de_DE.UTF-8", "/nonexistent", None, fixtures)[0] != \
            english_table:
        faults.append("de_DE.UTF-8 with no catalogue: not the English table")
    # LANGUAGE chose German under a French locale: the days are German too.
    mixed = summarise(progress, table, "fr_FR.UTF-8", locale_dir, None, fixtures, "de")[0]
    if "6. Dezember 2026" not in " ".join(mixed.split()):
        faults.append(f"LANGUAGE=de under fr_FR.UTF-8: the days not German:\n{mixed}")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
