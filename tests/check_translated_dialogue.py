#!/usr/bin/env python3
"""Plays a learner through the drill in each language, at a terminal.

    check_translated_dialogue.py DRILL LOCALE_DIR SOURCE_DIR WORK_DIR

For German, Spanish, French and Brazilian Portuguese, in the language's
UTF-8 locale, the drill runs in a pseudo-terminal of 80 columns under each
option (plain; --explain, --hints and --pictures; --review; --practice with
a log; the subtractions alone; numbers up to 99) and is answered, problem by problem, with a
reply of each kind: right, each common mistake, a wrong form, not a number,
a decimal, cut short. After the first test the learner answers the
language's own word for yes, and after the second "n". --worksheet,
--help and wrong command lines are run too. On every screen, no line may be wider than
80 columns, no letter may be shown escaped (\\xC3...) and no English text
of the catalogue may be left (a stretch of a few words of an English
message that its translation does not share);
each screen must show translations, the second test must have been played,
and the records log and the per-problem log must still be in English.

Exits 77 (skipped) when a locale is missing, unless MIXDRILL_REQUIRE_LOCALES
is set (scripts/install-deps test makes them).
"""
import fcntl
import os
import pty
import re
import select
import struct
import subprocess
import sys
import termios
import time
import types
import unicodedata

LANGUAGES = {"de": ("de_DE.UTF-8", "ja"), "es": ("es_ES.UTF-8", "sí"),
             "fr": ("fr_FR.UTF-8", "oui"), "pt_BR": ("pt_BR.UTF-8", "sim")}
DIALOGUES = [
    ("plain", []),
    ("explain hints pictures", ["--explain", "--hints", "--pictures"]),
    ("review", ["--review", "--explain", "--log", "p.jsonl"]),
    ("practice", ["--practice", "--log", "p.jsonl", "--explain", "--hints"]),
    ("subtract only", ["--subtract-only", "--explain", "--hints", "--pictures"]),
    ("big numbers", ["--range", "1-99", "--explain", "--hints", "--pictures"]),
]
ONE_SHOT = [("worksheet", ["--worksheet", "6"]), ("help", ["--help"]),
            ("wrong option", ["--frobnicate"]), ("option without value", ["--problems"]),
            ("pictures alone", ["--pictures"]),
            ("levels", ["--levels", "--log", "p.jsonl", "--learner", "Ana"])]
PROBLEM = re.compile(r"\d+\.   (.+?)  ([+-])  (.+?) =   $")
PLACEHOLDER = re.compile(r"\{[A-Za-z]+\}|%(?:\d+\$)?[-+ #0]*(?:\*|\d+)?(?:\.(?:\*|\d+))?[dsu%]")


def load(name, path):
    """The Python script at `path` (a name without .py) as a module."""
    module = types.ModuleType(name)
    module.__file__ = path
    with open(path, encoding="utf-8") as script:
        exec(compile(script.read(), path, "exec"), module.__dict__)  # pylint: disable=exec-used
    return module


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


def columns(line):
    width = 0
    for character in line:
        if unicodedata.combining(character):
            continue
        width += 2 if unicodedata.east_asian_width(character) in "WF" else 1
    return width


def play(drill, args, env, folder, answer, yes):
    """The screen of a dialogue: `answer` gives the reply to each problem."""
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
            replies += 1
            os.write(terminal, reply.encode("utf-8", "surrogateescape") + b"\n")
    try:
        os.kill(pid, 9)
    except ProcessLookupError:
        pass
    os.waitpid(pid, 0)
    os.close(terminal)
    return screen.decode("utf-8", "replace").replace("\r", ""), tests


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

    faults = []
    for language, (locale, yes) in LANGUAGES.items():
        entries = catalogue.entries(os.path.join(source_dir, "po", language + ".po"))
        english = english_stretches(catalogue, entries)
        translations = translated_stretches(entries)
        folder = os.path.join(work, language)
        os.makedirs(folder, exist_ok=True)
        for old in os.listdir(folder):
            os.remove(os.path.join(folder, old))
        env = {"PATH": "/usr/bin:/bin", "HOME": folder, "MIXDRILL_CONFIG": "", "TZ": "UTC0",
               "LANG": locale, "TERM": "dumb", "MIXDRILL_LOCALEDIR": locale_dir}
        runs = [(label, args, True) for label, args in DIALOGUES]
        runs += [(label, args, False) for label, args in ONE_SHOT]
        for seed, (label, args, dialogue) in enumerate(runs, 1):
            # The same problems every time, so that a fault is met again.
            seeded = [*args, "--seed", str(seed)] if dialogue else args
            screen, tests = play(drill, seeded, env, folder, answer, yes)
            where = f"{language} {label}"
            if dialogue and tests < 2:
                faults.append(f"{where}: {yes!r} did not start a second test")
            for line in screen.split("\n"):
                if columns(line) > 80:
                    faults.append(f"{where}: a line of {columns(line)} columns: {line}")
            if re.search(r"\\x[89A-F][0-9A-F]", screen):
                faults.append(f"{where}: a letter shown as an escaped byte:\n{screen}")
            for stretch, message in english.items():
                if stretch in screen:
                    faults.append(f"{where}: English left: {stretch!r} (of {message!r})")
            seen = sum(1 for stretch in translations if stretch in screen)
            if seen < (5 if dialogue else 1):
                faults.append(f"{where}: {seen} translated texts on screen:\n{screen}")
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
