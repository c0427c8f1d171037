#!/usr/bin/env python3
"""The teaching texts are whole sentences, never pieces to paste together.

    check_whole_sentences.py POT

Every message that only the renderers of explanations, hints, worked steps,
practice lines, worksheets, the report and the logs' warnings mark must be
whole: no message may begin with a space or a mark that goes on from
something before it (", which you wrote as ...", ". A top ..."), nor end
with a space that waits for something after it ("Your answer has the right
value, but "). A translator then sees each sentence at once and can order it
as the language needs. Exits 1 listing each piece.
"""
import re
import sys

RENDERERS = ("src/quiz/explanation.cpp", "src/quiz/hint.cpp", "src/problems/worked_steps.cpp",
             "src/quiz/practice_text.cpp", "src/quiz/worksheet.cpp",
             "src/quiz/practice_worksheet.cpp", "src/quiz/test_report.cpp",
             "src/quiz/report_lines.cpp", "src/console/log_warnings.cpp",
             "src/progress/figures_text.cpp")


def messages(path):
    """Each message of the template: its English and the files that mark it."""
    found, places, english, key = [], [], None, None
    with open(path, encoding="utf-8") as template:
        for raw in template:
            line = raw.rstrip("\n")
            if line.startswith("#:"):
                places += line[2:].split()
            elif line.startswith("msgid "):
                english, key = line[6:], "msgid"
            elif line.startswith('"') and key == "msgid":
                english += line
            elif line.startswith("msgid_plural") or line.startswith("msgstr"):
                if key == "msgid":
                    text = "".join(re.findall(r'"((?:[^"\\]|\\.)*)"', english))
                    found.append((text.replace("\\n", "\n").replace('\\"', '"'), places))
                key = None
            elif not line:
                places, key = [], None
    return found


def main(argv):
    pieces = []
    for english, places in messages(argv[0]):
        if not english or not places or not all(place in RENDERERS for place in places):
            continue
        if re.match(r"[ ,.;:]", english) or english.endswith(" "):
            pieces.append(f"{' '.join(places)}: a piece of a sentence: {english!r}")
    for piece in pieces:
        print(piece)
    return 1 if pieces else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
