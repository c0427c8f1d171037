#!/usr/bin/env python3
"""Plays a learner through the drill in each language, at a terminal.

    check_translated_dialogue.py DRILL LOCALE_DIR SOURCE_DIR WORK_DIR

For German, Spanish, French and Brazilian Portuguese, in the language's
UTF-8 locale, the drill runs in a pseudo-terminal of 80 columns under every
option (plain; --explain, --hints and --pictures, together and apart;
--review; --practice with a log; the additions or the subtractions alone;
no negative results; numbers up to 99; a test's length; a records log named)
and is answered, problem by problem, with a reply of each kind: right, each
common mistake, a wrong form, not a number, a decimal, cut short. After the
first test the learner answers the language's own word for yes, and after
the second "n". --levels, --worksheet (plain, and for practice, of a learner
and of a class from a folder of logs with a line broken and answers twice),
--help, --version, wrong command lines and a wrong configuration are run too.
On every screen, no line may be wider than 80 columns, no letter may be
shown escaped (\\xC3...), no English text of the catalogue may be left (a
stretch of a few words of an English message that its translation does not
share), no English sentence at all (a line with words only English has, such
as "the", "your" or "which", however it was made), and no English day or
month name in a time; each screen must show translations, the second test
must have been played, and the records log and the per-problem log must
still be in English.

Before all that, the check is tried on a planted fault: the German catalogue
with one sentence left in English must be caught.

Exits 77 (skipped) when a locale is missing, unless MIXDRILL_REQUIRE_LOCALES
is set (scripts/install-deps test makes them).
"""
import fcntl
import locale
import os
import pty
import re
import select
import shutil
import struct
import subprocess
import sys
import termios
import time
import unicodedata

from script_module import load

LANGUAGES = {"de": ("de_DE.UTF-8", "ja"), "es": ("es_ES.UTF-8", "sí"),
             "fr": ("fr_FR.UTF-8", "oui"), "pt_BR": ("pt_BR.UTF-8", "sim")}
DIALOGUES = [
    ("plain", []),
    ("explain hints pictures", ["--explain", "--hints", "--pictures"]),
    ("review", ["--review", "--explain", "--log", "p.jsonl"]),
    ("practice", ["--practice", "--log", "p.jsonl", "--explain", "--hints"]),
    ("subtract only", ["--subtract-only", "--explain", "--hints", "--pictures"]),
    ("big numbers", ["--range", "1-99", "--explain", "--hints", "--pictures"]),
    ("explain alone", ["--explain", "--add-only", "--problems", "12"]),
    ("hints alone", ["--hints", "--no-negative", "--records", "r.txt"]),
    ("hints pictures review", ["--hints", "--pictures", "--review", "--log", "p.jsonl",
                               "--no-config"]),
    ("practice pictures", ["--practice", "--log", "p.jsonl", "--explain", "--pictures",
                           "--subtract-only"]),
]
# A run that asks nothing: its label, its arguments, and the configuration
# it is given, if any.
ONE_SHOT = [("worksheet", ["--worksheet", "6"]), ("help", ["--help"]),
            ("version", ["--version"]),
            ("levels", ["--levels", "--log", "p.jsonl", "--learner", "Ana"]),
            ("practice worksheet", ["--worksheet", "6", "--practice", "--learner", "Ana",
                                    "--log", "p.jsonl"]),
            ("class worksheet", ["--worksheet", "4", "--practice", "--class", "class.txt",
                                 "--log", "logs"]),
            ("wrong option", ["--frobnicate"]), ("option without value", ["--problems"]),
            ("wrong value", ["--range", "0-3"]), ("wrong seed", ["--seed", "x"]),
            ("argument", ["extra"]), ("both operations", ["--add-only", "--subtract-only"]),
            ("pictures alone", ["--pictures"]), ("practice alone", ["--practice"]),
            ("wrong configuration", ["--explain"], "problems = 0\n"),
            ("configuration without =", ["--explain"], "seed 4\n")]
# Words English has and none of the four languages writes as a word of its
# own: two of them in a line make an English sentence, whatever made it.
ENGLISH_WORDS = {"the", "your", "you", "which", "with", "is", "are", "of", "and", "that",
                 "this", "what", "have", "has", "from", "here", "again", "right", "wrong",
                 "answer", "number", "numbers", "problems", "seconds", "wrote", "looks", "like",
                 "take", "away", "bottom", "top", "tops", "borrow", "whole", "not", "only",
                 "but", "it", "to", "be", "can", "first"}
# English lines every language keeps: the records log's separator, shown as
# the report's first line, the banner's program name, and the licence's.
KEPT_ENGLISH = ("-------- mixdrill.exe freeware from", "Copyright (C)", "License MIT:",
                "mixdrill.exe -- free Quillmont software")
ENGLISH_TIME = re.compile(r"\b(Sun|Mon|Tue|Wed|Thu|Fri|Sat) (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|"
                          r"Sep|Oct|Nov|Dec) [ \d]\d\b")
PROBLEM = re.compile(r"\d+\.   (.+?)  ([+-])  (.+?) =   $")
PLACEHOLDER = re.compile(r"\{[A-Za-z]+\}|%(?:\d+\$)?[-+ #0]*(?:\*|\d+)?(?:\.(?:\*|\d+))?[dsu%]")



def fragments(text):
    """The stretches of words of a message between its placeholders."""
    return [part.strip() for part in PLACEHOLDER.split(text)]


def english_stretches(catalogue, entries):
    """Stretches of three words or more of the English messages that no
    translation shares, each with the message it comes from."""
    translated = "\n".join(value for fields, _ in entries
                           for key, value in fields.items() if key.startswith("msgstr"))
    found = {}
    for fields, _ in entries:
        for key in ("msgid", "msgid_plural"):
            for part in fragments(fields.get(key, "")):
                if len(part.split()) >= 3 and re.search("[a-z]{3}", part) and part not in translated:
                    found[part] = fields["msgid"]
    return found


def translated_stretches(entries):
    found = set()
    for fields, _ in entries:
        for key, value in fields.items():
            if key.startswith("msgstr") and fields.get("msgid"):
                found.update(p for p in fragments(value) if len(p.split()) >= 3)
    return found


def english_sentences(screen, replies):
    """The lines of `screen` that read as English, with what the learner
    typed (echoed by the terminal, quoted back) left out."""
    found = []
    for line in screen.split("\n"):
        if any(line.lstrip().startswith(kept) for kept in KEPT_ENGLISH):
            continue
        for reply in sorted(replies, key=len, reverse=True):
            if reply.strip():
                line = line.replace(reply.strip(), " ")
        # Options and the names of what they take are the same in every language.
        line = re.sub(r"--[a-z-]+|\b[A-Z]{2,}\b", " ", line)
        words = {word.lower() for word in re.findall(r"[A-Za-z]+", line)}
        if len(words & ENGLISH_WORDS) >= 2:
            found.append(line)
    return found


def columns(line):
    width = 0
    for character in line:
        if unicodedata.combining(character):
            continue
        width += 2 if unicodedata.east_asian_width(character) in "WF" else 1
    return width


def play(drill, args, env, folder, answer, yes, sent):
    """The screen of a dialogue: `answer` gives the reply to each problem;
    each line written is added to `sent`."""
    pid, terminal = pty.fork()
    if pid == 0:
        os.chdir(folder)
        os.execve(drill, ["mixdrill", *args], env)
    # 80 columns: the terminal's size as the drill asks it.
    fcntl.ioctl(terminal, termios.TIOCSWINSZ, struct.pack("HHHH", 24, 80, 0, 0))
    screen = b""
    tests = 0
    replies = 0
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline:
        ready, _, _ = select.select([terminal], [], [], 5)
        if not ready:
            break
        try:
            chunk = os.read(terminal, 65536)
        except OSError:
            break
        if not chunk:
            break
        screen += chunk
        tail = screen.decode("utf-8", "replace").replace("\r", "").rsplit("\n", 1)[-1]
        reply = None
        if tail.endswith(") ") and "?" in tail and tests < 2 and replies > 0:
            tests += 1
            reply = yes if tests == 1 else "n"
        elif tail.endswith("? ") and replies == 0:
            reply = "Ana"
        else:
            problem = PROBLEM.search(tail)
            if problem is not None:
                reply = answer(replies, *problem.groups())
        if reply is not None:
            sent.add(reply)
            replies += 1
            os.write(terminal, reply.encode("utf-8", "surrogateescape") + b"\n")
    try:
        os.kill(pid, 9)
    except ProcessLookupError:
        pass
    os.waitpid(pid, 0)
    os.close(terminal)
    return screen.decode("utf-8", "replace").replace("\r", ""), tests


PROGRAM = "mixdrill: "
# The sentence the planted catalogue leaves in English: the working's first
# step, which every explained problem through fractions shows.
PLANTED = "Write each number as a fraction"


def plant_english(source_dir, folder):
    """A German catalogue, compiled into `folder`, whose working's first step
    is left in English: the check must find it."""
    shutil.rmtree(folder, ignore_errors=True)
    messages = os.path.join(folder, "de", "LC_MESSAGES")
    os.makedirs(messages)
    with open(os.path.join(source_dir, "po", "de.po"), encoding="utf-8") as german:
        text = german.read()
    planted = re.sub(r'(msgid "(Write each number as a fraction: [^"]*)"\n)msgstr "[^"]*"',
                     r'\1msgstr "\2"', text, count=1)
    if planted == text:
        raise SystemExit(f"the German catalogue has no message {PLANTED!r} to plant")
    source = os.path.join(folder, "planted.po")
    with open(source, "w", encoding="utf-8") as written:
        written.write(planted)
    subprocess.run(["msgfmt", "-o", os.path.join(messages, "mixdrill.mo"), source], check=True)
    return folder


def month_of(locale_name):
    """This month's short name as the locale writes it (the report's times
    are today's)."""
    before = locale.setlocale(locale.LC_TIME)
    try:
        locale.setlocale(locale.LC_TIME, locale_name)
        return time.strftime("%b")
    finally:
        locale.setlocale(locale.LC_TIME, before)


def prepare(folder):
    """An empty folder for a language's runs, with a class list and a folder
    of logs in which one pupil's answers are read twice and a line is broken."""
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(os.path.join(folder, "logs"))
    with open(os.path.join(folder, "class.txt"), "w", encoding="utf-8") as names:
        names.write("Ana\nBea\n")


def fill_logs(folder):
    """The folder of logs from the answers the dialogues logged."""
    with open(os.path.join(folder, "p.jsonl"), encoding="utf-8") as logged:
        lines = logged.read()
    for name, extra in (("ana.problems.jsonl", ""), ("ana2.problems.jsonl", "{broken\n")):
        with open(os.path.join(folder, "logs", name), "w", encoding="utf-8") as log:
            log.write(lines + extra)


def main(argv):
    drill, locale_dir, source_dir, work = (os.path.abspath(path) for path in argv)
    installed = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split()
    missing = [name for name, _ in LANGUAGES.values()
               if name.replace("UTF-8", "utf8") not in installed]
    if missing:
        print("missing locales:", *missing, "(scripts/install-deps test)")
        return 1 if os.environ.get("MIXDRILL_REQUIRE_LOCALES") else 77
    catalogue = load("check_catalogue", os.path.join(source_dir, "scripts", "check-catalogue"))
    compare = load("compare_builds", os.path.join(source_dir, "scripts", "compare-builds"))
    kinds = [kind for kind in compare.KINDS if kind not in ("long", "nul", "bad bytes", "empty")]

    def answer(number, first, sign, second):
        return compare.reply_for(kinds[number % len(kinds)], first, sign, second)

    english_messages = {}

    def check(language, locale_folder, runs):
        """The faults of every run in one language, with its catalogues
        from `locale_folder`."""
        locale_name, yes = LANGUAGES.get(language, ("C.UTF-8", "y"))
        entries = catalogue.entries(os.path.join(source_dir, "po", language + ".po")) \
            if language in LANGUAGES else []
        english = english_stretches(catalogue, entries)
        translations = translated_stretches(entries)
        folder = os.path.join(work, language)
        prepare(folder)
        env = {"PATH": "/usr/bin:/bin", "HOME": folder, "MIXDRILL_CONFIG": "", "TZ": "UTC0",
               "LANG": locale_name, "TERM": "dumb", "MIXDRILL_LOCALEDIR": locale_folder}
        faults = []
        for seed, (label, args, dialogue, configuration) in enumerate(runs, 1):
            # The same problems every time, so that a fault is met again.
            seeded = [*args, "--seed", str(seed)] if dialogue else args
            if not dialogue and not os.listdir(os.path.join(folder, "logs")):
                fill_logs(folder)
            if configuration is not None:
                with open(os.path.join(folder, "given.conf"), "w", encoding="utf-8") as given:
                    given.write(configuration)
            run_env = {**env, "MIXDRILL_CONFIG": "given.conf"} if configuration else env
            sent = {"Ana"}
            screen, tests = play(drill, seeded, run_env, folder, answer, yes, sent)
            where = f"{language} {label}"
            if language not in LANGUAGES:
                english_messages[label] = [columns(line) for line in screen.split("\n")
                                           if line.startswith(PROGRAM)]
                continue
            if dialogue and tests < 2:
                faults.append(f"{where}: {yes!r} did not start a second test")
            messages = iter(english_messages.get(label, []))
            for line in screen.split("\n"):
                # A message is one line, as long as its English allows (a
                # file's name in it is as long as it is), and a fifth more
                # for the longer words of other languages.
                widest = max(80, next(messages, 0) * 6 // 5) if line.startswith(PROGRAM) else 80
                if columns(line) > widest:
                    faults.append(f"{where}: a line of {columns(line)} columns: {line}")
            if re.search(r"\\x[89A-F][0-9A-F]", screen):
                faults.append(f"{where}: a letter shown as an escaped byte:\n{screen}")
            for stretch, message in english.items():
                if stretch in screen:
                    faults.append(f"{where}: English left: {stretch!r} (of {message!r})")
            for line in english_sentences(screen, sent):
                faults.append(f"{where}: an English sentence: {line!r}")
            for time_text in ENGLISH_TIME.findall(screen):
                faults.append(f"{where}: a time in English: {' '.join(time_text)}")
            if dialogue and month_of(locale_name) not in screen:
                faults.append(f"{where}: no time with this month as {locale_name} names it, "
                              f"{month_of(locale_name)!r}")
            seen = sum(1 for stretch in translations if stretch in screen)
            if seen < (5 if dialogue else 1):
                faults.append(f"{where}: {seen} translated texts on screen:\n{screen}")
        return faults, folder

    runs = [(label, args, True, None) for label, args in DIALOGUES]
    runs += [(one[0], one[1], False, one[2] if len(one) > 2 else None) for one in ONE_SHOT]
    faults = []
    check("C", locale_dir, runs)
    planted = plant_english(source_dir, os.path.join(work, "planted"))
    caught, _ = check("de", planted, runs[:2])
    if not any(PLANTED in fault for fault in caught):
        faults.append(f"a sentence planted in English was not caught: {PLANTED!r}")
    for language in LANGUAGES:
        found, folder = check(language, locale_dir, runs)
        faults += found
        # The learner's name is ASCII: so is everything else in the logs.
        for log, english in (("records.txt", "Test results for Ana:\n"), ("p.jsonl", '"right"')):
            with open(os.path.join(folder, log), "rb") as written:
                text = written.read()
            if english.encode() not in text or not text.isascii():
                faults.append(f"{language}: {log} is not in English")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
