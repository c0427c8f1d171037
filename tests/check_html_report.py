#!/usr/bin/env python3
"""Renders mixdrill-progress's web page in headless Chromium and checks it.

    check_html_report.py PROGRESS_BINARY FIXTURES_DIR OUT_DIR

Writes the page from the class-week fixture pair, checks that it needs
nothing from outside, has Chromium parse it and checks the
structure it sees, then takes a screenshot and checks that each kind of
chart was drawn, in its own colour. Then, from the class-fortnight pair (a
learner who leaves right values in the wrong form, one who did not
practise in the second week, one whose name is spelled two ways), checks
the class section as a teacher reads it; prints the page to PDF and checks
with pdftotext that it is A4 and that no column of any table is cut off;
and checks that w3m reads the charts as sentences and tables. The
screenshot of the fortnight's page is left in OUT_DIR as
progress-report.png. Exits 77 (skipped) when Chromium, pdftotext or w3m is
not installed, unless MIXDRILL_REQUIRE_BROWSER is set.
"""
import concurrent.futures
import html
import html.parser
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import urllib.parse
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts"))
from program_env import use_program_environment  # noqa: E402

GRADE_BLUE = (0x15, 0x65, 0xC0)
SCORE_RED = (0xC6, 0x28, 0x28)
MINUTES_PURPLE = (0x6A, 0x1B, 0x9A)
LEVEL_COLOURS = [(0xE5, 0x73, 0x73), (0xFB, 0xC0, 0x2D), (0x66, 0xBB, 0x6A)]
# The mastery levels' colours: not started, practising, familiar, mastered.
MASTERY_COLOURS = [(0xE0, 0xE0, 0xE0), (0xFF, 0xB7, 0x4D), (0x81, 0xD4, 0xFA), (0x26, 0xA6, 0x9A)]
# Chromium will not start as root with its sandbox; anyone else keeps it.
SANDBOX = ["--no-sandbox"] if os.geteuid() == 0 else []
# 2026-12-19 12:00 UTC: the day the page says it was made.
MADE_AT = "1797681600"
# A skill bar's figure, "80% of 12" in English, "80 % von 12" in German: a
# percentage (a space before its sign in some languages), a word, a count.
FIGURE = re.compile(r"^\d+[ \u00a0\u202f]?% \S+ \d+$")


class Structure(html.parser.HTMLParser):
    """Counts what the page is made of, as the browser's DOM has it."""

    def __init__(self):
        super().__init__()
        self.tags = {}
        self.classes = {}
        self.fetched = []
        self.polylines = []
        self.class_rows = 0
        self.grid_rows = 0
        self.table = []
        self.tables = []  # (classes, headers, rows of cells) of each table
        self.text = None
        self.sections = []  # the text of each <p>, <h1> and <h2>
        self.captions = {}  # the caption of each table that has one, by its index in tables

    def handle_data(self, data):
        if self.text is not None:
            self.text += data

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        self.tags[tag] = self.tags.get(tag, 0) + 1
        for name in (attrs.get("class") or "").split():
            self.classes[name] = self.classes.get(name, 0) + 1
        for key in ("src", "href", "xlink:href", "srcset", "data"):
            if key in attrs:
                self.fetched.append(f"{tag} {key}={attrs[key]}")
        if tag == "table":
            self.table = (attrs.get("class") or "").split()
            self.tables.append((self.table, [], []))
        if tag == "tr" and self.tables:
            self.tables[-1][2].append([])
        if tag in ("th", "td", "p", "h1", "h2", "title", "caption"):
            self.text = ""
        if tag == "tr" and "class" in self.table:
            self.class_rows += 1
        if tag == "tr" and "grid" in self.table:
            self.grid_rows += 1
        if tag == "polyline":
            self.polylines.append(attrs.get("points", "").split())

    def handle_endtag(self, tag):
        if tag == "table":
            self.table = []
        if tag == "th" and self.tables:
            self.tables[-1][1].append(self.text)
        if tag == "td" and self.tables:
            self.tables[-1][2][-1].append(self.text)
        if tag in ("p", "h1", "h2", "title"):
            self.sections.append(self.text)
        if tag == "caption" and self.tables:
            self.captions[len(self.tables) - 1] = self.text
        if tag in ("th", "td", "p", "h1", "h2", "title", "caption"):
            self.text = None

    def table_named(self, name):
        """The headers and the rows (each a list of cells) of the table of class `name`."""
        found = self.tables_named(name)
        assert len(found) == 1, f"tables of class {name}: {len(found)}"
        return found[0]

    def tables_named(self, name):
        """The headers and rows of each table of class `name`, in page order."""
        return [(table[1], [row for row in table[2] if row]) for table in self.tables
                if name in table[0]]


def pixels(png_path):
    """The RGB(A) rows of an 8-bit, non-interlaced PNG such as Chromium writes."""
    with open(png_path, "rb") as png:
        data = png.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    at, idat, header = 8, b"", None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    assert depth == 8 and colour in (2, 6) and interlace == 0, f"unexpected PNG {header}"
    step = 4 if colour == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * step
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - step] if x >= step else 0
            up = previous[x]
            up_left = previous[x - step] if x >= step else 0
            if kind == 1:
                line[x] = (line[x] + left) & 0xFF
            elif kind == 2:
                line[x] = (line[x] + up) & 0xFF
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 0xFF
            elif kind == 4:
                guess = left + up - up_left
                near = min((abs(guess - left), 0, left), (abs(guess - up), 1, up),
                           (abs(guess - up_left), 2, up_left))
                line[x] = (line[x] + near[2]) & 0xFF
        rows.append(line)
        previous = line
    return width, step, rows


def count_colours(png_path, colours):
    width, step, rows = pixels(png_path)
    counts = dict.fromkeys(colours, 0)
    for line in rows:
        for x in range(width):
            rgb = tuple(line[x * step:x * step + 3])
            if rgb in counts:
                counts[rgb] += 1
    return counts


def chromium():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        found = shutil.which(name)
        if found:
            return found
    return None


def write_page(progress, page, logs, *options, locale="C.UTF-8"):
    subprocess.run([progress, *options, "--html", page, *logs], stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, check=True,
                   env=dict(os.environ, LC_ALL=locale, TZ="UTC0", SOURCE_DATE_EPOCH=MADE_AT))


def parsed(flags, page):
    """The page's structure as Chromium's DOM has it."""
    url = "file://" + os.path.abspath(page)
    # The page forbids itself scripts and fetches (its security policy), so
    # what Chromium shows is what a browser with scripts off shows.
    dom = subprocess.run(flags + ["--dump-dom", url], capture_output=True, text=True,
                         timeout=120, check=True).stdout
    structure = Structure()
    structure.feed(dom)
    return structure


def check_class_fortnight(flags, progress, fixtures, out_dir):
    """The class section as a teacher reads it, for the whole fortnight and
    for its second week."""
    logs = [os.path.join(fixtures, "class_fortnight_records.txt"),
            os.path.join(fixtures, "class_fortnight_problems.jsonl")]
    page = os.path.join(out_dir, "fortnight.html")
    write_page(progress, page, logs)
    whole = parsed(flags, page)
    assert "Progress, 2026-12-07 to 2026-12-18, made 2026-12-19" in whole.sections, \
        whole.sections[:3]
    # Emma and emma are one learner, shown as last spelled.
    headers, rows = whole.table_named("grid")
    assert [row[0] for row in rows] == ["Cara", "Finn", "Gus", "emma"], rows
    assert headers[1:] == ["writing answers in lowest terms", "whole-number result",
                           "negative result", "borrowing", "unlike denominators",
                           "whole-number operand", "carrying", "like denominators"], headers
    # Cara's right values in the wrong form show as her writing in lowest
    # terms, and her whole numbers written as fractions (3/3 for 1) as her
    # whole-number results, not as other weak skills; Gus has under 5
    # answers in negative results: an empty cell.
    assert rows[0][1:] == ["10%", "0%", "100%", "", "100%", "100%", "", ""], rows[0]
    assert rows[2][2] == "", rows[2]
    headers, rows = whole.table_named("class")
    weakest = {row[0]: row[headers.index("weakest skill")] for row in rows}
    # No weakest skill from 90% on (Finn), nor with under 5 answers (Gus,
    # whose wrong signs count against negative results alone).
    assert weakest == {"Cara": "whole-number result 0% of 5",
                       "Finn": "",
                       "Gus": "",
                       "emma": "whole-number operand 43% of 7"}, weakest
    _, mistakes = whole.table_named("class-mistakes")
    assert ["improper fraction", "12", "1"] in mistakes, mistakes
    assert ["not in lowest terms", "7", "1"] in mistakes, mistakes
    # Finn's latest test is 8 days before the latest of all.
    assert "Did not practise: Finn" in whole.sections, whole.sections
    assert whole.classes.get("minutes-chart") == 1, whole.classes
    # Accuracy per skill week by week, for the class and for each learner:
    # Cara writes fewer answers in lowest terms in the second week than the
    # class did in the first.
    weeks = whole.tables_named("skill-weeks")
    assert len(weeks) == 1 + 4, len(weeks)
    for headers, _ in weeks[:2]:
        assert headers == ["skill", "week of 2026-12-07", "week of 2026-12-14"], headers
    lowest = "writing answers in lowest terms"
    assert [lowest, "25% of 12", "23% of 13"] in weeks[0][1], weeks[0][1]
    assert weeks[1][1][:2] == [["whole-number result", "", "0% of 5"],
                               [lowest, "0% of 9", "17% of 12"]], weeks[1][1]

    week = os.path.join(out_dir, "second-week.html")
    write_page(progress, week, logs, "--since", "2026-12-14", "--until", "2026-12-20")
    second = parsed(flags, week)
    assert "Progress, 2026-12-14 to 2026-12-20, made 2026-12-19" in second.sections
    assert "Re-teach: whole-number result, writing answers in lowest terms" in second.sections, \
        second.sections
    assert "Did not practise: Finn" in second.sections, second.sections
    _, rows = second.table_named("grid")
    assert [row[0] for row in rows] == ["Cara", "Gus", "emma"], rows
    return page, whole


def print_to_pdf(browser, page, pdf):
    """Prints the page to `pdf` as Chromium does; gives pdfinfo's report,
    the number of pages and the text pdftotext reads."""
    subprocess.run([browser, "--headless", *SANDBOX, "--disable-gpu",
                    "--no-pdf-header-footer", "--print-to-pdf=" + pdf,
                    "file://" + os.path.abspath(page)],
                   capture_output=True, timeout=120, check=True)
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, check=True).stdout
    pages = int(re.search(r"Pages:\s+(\d+)", info).group(1))
    text = subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True, text=True,
                          check=True).stdout
    return info, pages, text


def check_print(browser, page, structure, out_dir):
    """Printed: A4, and every column of every table printed is on the page."""
    info, pages, text = print_to_pdf(browser, page, os.path.join(out_dir, "fortnight.pdf"))
    assert re.search(r"Page size:.*\(A4\)", info), info
    printed = check_tables_printed(text, structure)
    # The class's six, its skills week by week, and each learner's.
    assert len(printed) == 6 + 1 + 4, [table[0] for table in printed]
    assert "week of 2026-12-14" in text and "17% of 12" in text, text
    # A learner to a page: the class section, then one page at least each.
    learners = structure.classes.get("learner", 0)
    assert pages >= learners + 1, f"{pages} pages for {learners} learners"
    return pages


def check_tables_printed(text, structure):
    """Every column of every table printed (all but the charts' figures,
    folded away) is on the page; gives those tables."""
    words = set(text.split())
    printed = [table for table in structure.tables if "chart-data" not in table[0]]
    for classes, headers, rows in printed:
        # A header may wrap onto lines of its own, but each of its words is
        # printed; so is the last cell of every row (the column a wide table
        # would lose first).
        for header in headers:
            missing = [word for word in header.split() if word not in words]
            assert not missing, f"{classes}: header {header!r} cut: {missing}"
        for row in rows:
            if row and row[-1]:
                assert row[-1].split()[-1] in words, f"{classes}: {row} cut"
    return printed


def check_empty_bar(browser, progress, out_dir):
    """A skill answered wrong every time (0% of 6) still shows its level on
    screen and on paper: its empty bar is outlined in the low level's red,
    and its figure and count are printed beside it."""
    log = os.path.join(out_dir, "zero.jsonl")
    with open(log, "w", encoding="utf-8") as out:
        for place in range(1, 7):
            out.write(json.dumps({
                "format": 2, "learner": "Zed", "test_start": "2026-12-14T09:00:00+00:00",
                "place": place, "number": place, "first": {"numerator": 1, "denominator": 5},
                "sign": "+", "second": {"numerator": 2, "denominator": 5},
                "problem": "1/5  +  2/5", "answer": "3/5", "reply": "3/10", "verdict": "wrong",
                "mistake": "", "seconds": 20, "skills": ["like denominators"],
                "review": False}) + "\n")
    page = os.path.join(out_dir, "zero.html")
    write_page(progress, page, [log])
    with open(page, encoding="utf-8") as text:
        source = text.read()
    assert re.search(r'<text x="\d+" y="16">0% of 6</text>', source), source
    pdf = os.path.join(out_dir, "zero.pdf")
    _, pages, text = print_to_pdf(browser, page, pdf)
    assert "0% of 6" in text, text
    # The learner's page is the last: the bar alone, no grid cell, is red there.
    png = os.path.join(out_dir, "zero-page")
    subprocess.run(["pdftoppm", "-png", "-r", "100", "-f", str(pages), "-l", str(pages),
                    "-singlefile", pdf, png], capture_output=True, check=True)
    red = count_colours(png + ".png", (LEVEL_COLOURS[0],))[LEVEL_COLOURS[0]]
    assert red > 200, f"the empty bar's level is not shown on paper: {red} red pixels"


def check_review_outcome(flags, browser, progress, out_dir):
    """How review went shows under the learner's mistakes, on screen and on
    paper: of two problems missed, a review reply put one right."""
    log = os.path.join(out_dir, "review.jsonl")
    start = "2026-12-14T09:00:00+00:00"
    test_id = "5be0c3a1f29d4e87"
    with open(log, "w", encoding="utf-8") as out:
        for place, (number, reply, review, miss) in enumerate(
                [(1, "2/3", False, None), (2, "2/3", False, None), (1, "4/5", True, 1),
                 (1, "2/3", True, 2)], start=1):
            right = reply == "4/5"
            out.write(json.dumps({
                "format": 5, "learner": "Zed", "test_start": start, "test_id": test_id,
                "place": place, "number": number, "first": {"numerator": 1, "denominator": 5},
                "sign": "+", "second": {"numerator": 3, "denominator": 5},
                "problem": "1/5  +  3/5", "answer": "4/5", "reply": reply,
                "verdict": "right" if right else "wrong", "mistakes": [], "seconds": 20,
                "skills": ["like denominators"], "review": review,
                "for_miss": None if miss is None else
                {"test_start": start, "test_id": test_id, "place": miss},
                "practice": False, "second_try": False}) + "\n")
    page = os.path.join(out_dir, "review.html")
    write_page(progress, page, [log])
    said = "In review: 1 of 2 missed problems put right."
    assert said in parsed(flags, page).sections, said
    _, _, text = print_to_pdf(browser, page, os.path.join(out_dir, "review.pdf"))
    assert said in " ".join(text.split()), text
    assert "week of 2026-12-14" in text, text


def check_levels(flags, browser, progress, fixtures, out_dir):
    """The levels at a glance, for the fortnight's class with its class list
    (Hana never started): each learner's level per skill as its word on its
    colour with the answers counted beside it, and the learners at each
    level per skill, on screen and on paper."""
    logs = [os.path.join(fixtures, "class_fortnight_records.txt"),
            os.path.join(fixtures, "class_fortnight_problems.jsonl")]
    page = os.path.join(out_dir, "levels.html")
    write_page(progress, page, logs, "--class", os.path.join(fixtures, "class_fortnight_list.txt"))
    structure = parsed(flags, page)
    headers, rows = structure.table_named("levels-grid")
    assert headers[:3] == ["learner", "like denominators", "unlike denominators"], headers
    grid = {row[0]: row[1:] for row in rows}
    assert list(grid) == ["Cara", "Finn", "Gus", "emma", "Hana"], list(grid)
    assert grid["Cara"][:2] == ["practising 2", "kept 15"], grid["Cara"]
    assert grid["Cara"][-1] == "practising 21 stuck", grid["Cara"]
    # Who is stuck on what is the first section after the title and the total.
    assert structure.sections[3] == "Stuck", structure.sections[:5]
    assert set(grid["Hana"]) == {"not started"}, grid["Hana"]
    headers, rows = structure.table_named("level-counts")
    assert headers == ["skill", "not started", "practising", "familiar", "mastered", "kept"], \
        headers
    assert ["unlike denominators", "1", "1", "1", "0", "2"] in rows, rows
    # Every learner is counted once in each skill.
    assert all(sum(int(cell) for cell in row[1:]) == 5 for row in rows), rows
    assert "Not started" in structure.sections, structure.sections

    shot = os.path.join(out_dir, "levels.png")
    if os.path.exists(shot):
        os.remove(shot)
    subprocess.run(flags + ["--screenshot=" + shot, "file://" + os.path.abspath(page)],
                   capture_output=True, timeout=120, check=True)
    on_screen = count_colours(shot, MASTERY_COLOURS)
    assert all(on_screen[colour] > 500 for colour in MASTERY_COLOURS), on_screen

    # Every skill a column, cells with their marks ("check due", "stuck"):
    # the page still keeps within a window 1200 pixels wide, and on paper
    # every column is printed.
    width = page_width(flags, page, out_dir, window=1200)
    assert width <= 1200, f"the levels make the page {width} pixels wide at 1200"
    pdf = os.path.join(out_dir, "levels.pdf")
    _, pages, text = print_to_pdf(browser, page, pdf)
    for printed in ("kept 15", "practising 2", "not started", "familiar 5"):
        assert printed in text, f"{printed!r} not printed"
    check_tables_printed(text, structure)
    # The class's pages come first; the levels are on them, in colour.
    png = os.path.join(out_dir, "levels-page")
    on_paper = dict.fromkeys(MASTERY_COLOURS, 0)
    for number in range(1, min(pages, 3) + 1):
        subprocess.run(["pdftoppm", "-png", "-r", "100", "-f", str(number), "-l", str(number),
                        "-singlefile", pdf, png], capture_output=True, check=True)
        for colour, count in count_colours(png + ".png", MASTERY_COLOURS).items():
            on_paper[colour] += count
    assert all(on_paper[colour] > 200 for colour in MASTERY_COLOURS), on_paper


def page_width(flags, page, out_dir, window=1280):
    """How wide the page lays itself out in a window `window` pixels wide:
    read from a frame, since the page allows itself no scripts."""
    frame = os.path.join(out_dir, "measure.html")
    with open(frame, "w", encoding="utf-8") as out:
        out.write("<!DOCTYPE html><html><body style=\"margin:0\"><iframe id=\"page\" src=\""
                  + "file://" + os.path.abspath(page) + f"\" style=\"width:{window}px;"
                  "height:800px;border:0\"></iframe><script>"
                  "document.getElementById('page').onload = function() {"
                  "document.body.dataset.width ="
                  " this.contentDocument.documentElement.scrollWidth; };"
                  "</script></body></html>")
    dom = subprocess.run(flags + ["--allow-file-access-from-files", "--virtual-time-budget=5000",
                                  "--dump-dom", "file://" + os.path.abspath(frame)],
                         capture_output=True, text=True, timeout=120, check=True).stdout
    found = re.search(r'data-width="(\d+)"', dom)
    assert found, dom
    return int(found.group(1))


def check_long_names(flags, browser, progress, fixtures, out_dir):
    """A name of 300 letters in one word wraps in its cells, its heading and
    the list of who did not practise, on screen and on paper."""
    long_name = "Finn" + "a" * 296
    logs = []
    for log in ("class_fortnight_records.txt", "class_fortnight_problems.jsonl"):
        with open(os.path.join(fixtures, log), encoding="utf-8") as text:
            renamed = text.read().replace("Finn", long_name)
        logs.append(os.path.join(out_dir, "long-name-" + log))
        with open(logs[-1], "w", encoding="utf-8") as out:
            out.write(renamed)
    page = os.path.join(out_dir, "long-name.html")
    write_page(progress, page, logs)
    for window in (1200, 1280):
        width = page_width(flags, page, out_dir, window=window)
        assert width <= window, f"a long name makes the page {width} pixels wide at {window}"
    _, _, text = print_to_pdf(browser, page, os.path.join(out_dir, "long-name.pdf"))
    check_tables_printed(text, parsed(flags, page))
    # Wrapped, the name is printed whole after "Did not practise:", a piece
    # a line, rather than cut at the page's edge.
    listed = re.search(r"Did not practise:\s*((?:[Fina]+\n)+)", text)
    assert listed, text
    printed = re.sub(r"\s", "", listed.group(1))
    assert printed == long_name, f"{len(printed)} letters of the name printed"


def svg_texts(flags, page, out_dir):
    """Where each <text> of each chart lies, as laid out in a window 1280
    pixels wide: (the chart's class, the text, its left and right edges from
    the chart's left, the chart's width, the x of the chart's first bar or
    None). Read from a frame, since the page allows itself no scripts."""
    frame = os.path.join(out_dir, "measure-texts.html")
    with open(frame, "w", encoding="utf-8") as out:
        out.write("<!DOCTYPE html><html><body style=\"margin:0\"><iframe id=\"page\" src=\""
                  + "file://" + os.path.abspath(page) + "\" style=\"width:1280px;"
                  "height:800px;border:0\"></iframe><script>"
                  "document.getElementById('page').onload = function() {"
                  "var found = [];"
                  "this.contentDocument.querySelectorAll('figure svg').forEach(function(svg) {"
                  " var box = svg.getBoundingClientRect();"
                  " var bar = svg.querySelector('rect');"
                  " svg.querySelectorAll('text').forEach(function(text) {"
                  "  var edges = text.getBoundingClientRect();"
                  "  found.push([svg.parentNode.className, text.textContent,"
                  "   edges.left - box.left, edges.right - box.left, box.width,"
                  "   bar ? bar.getAttribute('x') : ''].join('\\t'));"
                  " });"
                  "});"
                  "document.body.dataset.texts = encodeURIComponent(found.join('\\n'));"
                  "};</script></body></html>")
    dom = subprocess.run(flags + ["--allow-file-access-from-files", "--virtual-time-budget=5000",
                                  "--dump-dom", "file://" + os.path.abspath(frame)],
                         capture_output=True, text=True, timeout=120, check=True).stdout
    found = re.search(r'data-texts="([^"]*)"', dom)
    assert found, dom
    texts = []
    for line in urllib.parse.unquote(found.group(1)).splitlines():
        kind, text, left, right, width, bar = line.split("\t")
        texts.append((kind, text, float(left), float(right), float(width),
                      float(bar) if bar else None))
    return texts


def check_labels_on_screen(flags, page, out_dir):
    """Every label of every chart lies within its chart, and a skill's name
    ends before its bar begins."""
    texts = svg_texts(flags, page, out_dir)
    assert any(kind == "chart skill-chart" and FIGURE.match(text) for kind, text, *_ in texts), \
        texts
    for kind, text, left, right, width, bar in texts:
        assert left >= -0.5 and right <= width + 0.5, \
            f"{kind}: {text!r} from {left:.1f} to {right:.1f} in a chart {width:.0f} wide"
        if kind == "chart skill-chart" and not FIGURE.match(text):
            assert right <= bar, f"the skill {text!r} runs to {right:.1f}, its bar starts at {bar}"


def check_labels_in_print(pdf, source):
    """Printed, each skill bar's figure ("100% of 12") ends within its chart:
    the chart's left edge is where the skill's name starts, and its scale on
    paper is read from where the figure starts."""
    charts = re.findall(r'<figure class="chart skill-chart"><svg [^>]*width="(\d+)"[^>]*>'
                        r'<text x="0"[^>]*>[^<]*</text>: <rect x="\d+"[^>]*/><rect[^>]*>'
                        r'<title>.*?</title></rect><text x="(\d+)"', source)
    assert charts, "no skill chart in the page"
    width, figure_x = (float(value) for value in charts[0])
    names = {html.unescape(name) for name in re.findall(r'<text x="0" y="\d+">([^<]*)</text>: ',
                                                        source)}
    layout = subprocess.run(["pdftotext", "-bbox-layout", pdf, "-"], capture_output=True,
                            text=True, check=True).stdout
    checked = 0
    # A chart's texts are blocks of their own: its rows are the words of a
    # page at one height, left to right.
    rows = {}
    for number, page in enumerate(re.findall(r"<page [^>]*>(.*?)</page>", layout, re.S)):
        for x_min, y_min, x_max, word in re.findall(
                r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">'
                r'([^<]*)</word>', page):
            rows.setdefault((number, round(float(y_min))), []).append(
                (float(x_min), float(x_max), html.unescape(word)))
    for words in rows.values():
        words.sort()
        # The figure is its last three words, or four where the sign is a
        # word of its own ("80 % von 12").
        size = next((size for size in (3, 4) if len(words) > size and FIGURE.match(
            re.sub(r"(\d)[ \u00a0\u202f]%", r"\1%", " ".join(w for _, _, w in words[-size:])))),
                    None)
        if size is None or " ".join(w for _, _, w in words[:-size]) not in names:
            continue
        left = words[0][0]
        scale = (words[-size][0] - left) / figure_x
        assert 0.3 < scale < 1.5, f"{words}: a scale of {scale}"
        right = left + width * scale
        assert words[-1][1] <= right + 0.5, \
            f"printed, {' '.join(w for _, _, w in words[-size:])!r} ends at {words[-1][1]:.1f} " \
            f"pt, its chart at {right:.1f} pt"
        checked += 1
    assert checked >= 4, f"{checked} printed skill bars found"


def ends_with_heading(page_text, structure):
    """The table heading (caption or header row) that ends a printed page
    with none of its rows after it, or None."""
    raw = [line for line in page_text.splitlines() if line.strip()]
    lines = [line.split() for line in raw]
    if not lines:
        return None
    # A line of figures alone (a date a cell wrapped onto a line of its own)
    # is read with the line above it, the one with words.
    end = len(lines) - 1
    while end > 0 and not any(re.search(r"[^\W\d_]", word) for word in lines[end]):
        end -= 1
    last = {word for line in lines[end:] for word in line}
    # A header row starts at the margin, as its table's rows do, and an
    # indented line below one is the rest of its cells, wrapped: read from
    # there, it is a heading only if that line is (a caption stands alone).
    start = end
    while start > 0 and raw[start].startswith(" "):
        start -= 1
    row = {word for line in lines[start:] for word in line}
    for index, (_, headers, _) in enumerate(structure.tables):
        caption = set(structure.captions.get(index, "").split())
        header = {word for header in headers for word in header.split()}
        if last <= caption or row <= caption | header:
            return " ".join(" ".join(line) for line in lines[end:])
    return None


def check_headings_keep_their_rows(browser, progress, fixtures, out_dir, locale="C.UTF-8",
                                   extras=range(41)):
    """Printed, no table's heading ends a page away from its rows, wherever
    the tables fall: the fortnight's class with 0 to 40 more learners (Finn's
    tests under other names), which moves each table down the pages."""
    with open(os.path.join(fixtures, "class_fortnight_records.txt"), encoding="utf-8") as text:
        records = re.split(r"(?=-------- mixdrill)", text.read())
    finn = [record for record in records if "Test results for Finn:" in record]
    problems = os.path.join(fixtures, "class_fortnight_problems.jsonl")

    def printed(extra):
        log = os.path.join(out_dir, f"more-learners-{extra}.txt")
        with open(log, "w", encoding="utf-8") as out:
            out.write("".join(records))
            out.write("".join(record.replace("for Finn:", f"for Extra {number:02d}:")
                              for number in range(extra) for record in finn))
        page = os.path.join(out_dir, f"more-learners-{extra}.html")
        write_page(progress, page, [log, problems], locale=locale)
        pdf = os.path.join(out_dir, f"more-learners-{extra}.pdf")
        _, pages, _ = print_to_pdf(browser, page, pdf)
        with open(page, encoding="utf-8") as source:
            structure = Structure()
            structure.feed(source.read())
        found = []
        for number in range(1, pages + 1):
            text = subprocess.run(["pdftotext", "-layout", "-f", str(number), "-l", str(number),
                                   pdf, "-"], capture_output=True, text=True, check=True).stdout
            heading = ends_with_heading(text, structure)
            if heading:
                found.append(f"{extra} more learners, page {number} ends with {heading!r}")
        return found

    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        cut = [line for found in pool.map(printed, extras) for line in found]
    assert not cut, "\n".join(cut)


def check_text_browser(page):
    """w3m reads the charts as sentences and tables, not as run-together numbers."""
    text = subprocess.run(["w3m", "-dump", "-cols", "100", "-T", "text/html", "-I", "UTF-8",
                           "-O", "UTF-8", page], capture_output=True, text=True,
                          check=True).stdout
    assert "Scale: 0, 50, 100; tests from 2026-12-08 to 2026-12-18." in text, text
    assert "Scale: 0, 2.5, 5; tests from 2026-12-08 to 2026-12-18." in text, text
    assert re.search(r"^2026-12-15 +30% +defaults$", text, re.M), "Cara's grades as a table"
    assert re.search(r"^writing answers in lowest terms +25 +6 +24%$", text, re.M), \
        "Cara's skills as a table"
    assert "writing answers in lowest terms: 10% of 21." in text, text
    assert "Timed score: the number right times the grade" in text, text
    # No number or date glued to the next, as "0501002026-12-142026-12-14".
    glued = re.findall(r"\d{4}-\d\d-\d\d\d|\d%\d|(?<![\d-])0\d", text)
    assert not glued, f"run-together figures: {glued}"


def tools_missing():
    return [tool for tool in ("pdftotext", "pdfinfo", "w3m") if shutil.which(tool) is None]


def check_names_whole(flags, browser, progress, fixtures, out_dir, locale="C.UTF-8"):
    """A learner's name of ten letters is never broken inside the word in
    the grids, beside their many headings: on screen in windows 1200 and
    1280 pixels wide, and on paper (where the Stuck list and the learner's
    own heading name them too)."""
    name = "Maximilian"
    logs = []
    for log in ("class_fortnight_records.txt", "class_fortnight_problems.jsonl"):
        with open(os.path.join(fixtures, log), encoding="utf-8") as text:
            renamed = text.read().replace("Cara", name)
        logs.append(os.path.join(out_dir, "whole-name-" + log))
        with open(logs[-1], "w", encoding="utf-8") as out:
            out.write(renamed)
    page = os.path.join(out_dir, "whole-name.html")
    write_page(progress, page, logs, "--class", os.path.join(fixtures, "class_fortnight_list.txt"),
               locale=locale)
    for window in (1200, 1280):
        lines = name_lines(flags, page, out_dir, window)
        assert lines.count(f"{name}:1") == 2, f"at {window} pixels, names' lines: {lines}"
    # On paper the grids alone: the class table's name column is narrow
    # beside its figures.
    grids = os.path.join(out_dir, "whole-name-grids.html")
    with open(page, encoding="utf-8") as source, open(grids, "w", encoding="utf-8") as out:
        out.write(source.read().replace("</style>", "table.class{display:none}</style>", 1))
    _, _, text = print_to_pdf(browser, grids, os.path.join(out_dir, "whole-name.pdf"))
    pieces = [word for word in text.split()
              if word.startswith(name[:4]) and not word.startswith(name)]
    assert not pieces, f"the name printed broken: {pieces}"


def name_lines(flags, page, out_dir, window):
    """Each name in the grids' first column with the lines it takes
    ("Gus:1"), as Chromium lays the page out in a window `window` wide."""
    frame = os.path.join(out_dir, "names.html")
    with open(frame, "w", encoding="utf-8") as out:
        out.write("<!DOCTYPE html><html><body style=\"margin:0\"><iframe id=\"page\" src=\""
                  + "file://" + os.path.abspath(page) + f"\" style=\"width:{window}px;"
                  "height:800px;border:0\"></iframe><script>"
                  "document.getElementById('page').onload = function() {"
                  " var page = this.contentDocument, found = [];"
                  " page.querySelectorAll('table.grid td:first-child,"
                  "table.levels-grid td:first-child').forEach(function(cell) {"
                  "  var range = page.createRange(); range.selectNodeContents(cell);"
                  "  found.push(cell.textContent + ':' + range.getClientRects().length); });"
                  " document.body.dataset.names = found.join('|'); };"
                  "</script></body></html>")
    dom = subprocess.run(flags + ["--allow-file-access-from-files", "--virtual-time-budget=5000",
                                  "--dump-dom", "file://" + os.path.abspath(frame)],
                         capture_output=True, text=True, timeout=120, check=True).stdout
    found = re.search(r'data-names="([^"]*)"', dom)
    assert found, dom
    return found.group(1).split("|")


def main(progress, fixtures, out_dir):
    browser = chromium()
    if browser is None or tools_missing():
        print(f"Chromium, pdftotext or w3m is not installed ({tools_missing()}): skipped")
        return 1 if os.environ.get("MIXDRILL_REQUIRE_BROWSER") else 77
    os.makedirs(out_dir, exist_ok=True)
    # Every program below runs as it would on a fresh machine.
    use_program_environment(os.path.join(out_dir, "home"))
    page = os.path.join(out_dir, "progress-report.html")
    write_page(progress, page, [os.path.join(fixtures, "class_week_records.txt"),
                                os.path.join(fixtures, "class_week_problems.jsonl")])
    with open(page, encoding="utf-8") as text:
        source = text.read()
    for outside in ("<script", "<link", "<img", "@import", "url("):
        assert outside not in source, f"the page reaches outside: {outside}"
    assert "content=\"default-src 'none'; style-src 'unsafe-inline'\"" in source, \
        "the page does not forbid itself scripts and fetches"

    flags = [browser, "--headless", *SANDBOX, "--disable-gpu", "--hide-scrollbars",
             "--window-size=1280,4000"]
    structure = parsed(flags, page)
    assert structure.fetched == [], f"the page fetches {structure.fetched}"
    # The class first: its skills, its mistakes, the learner-by-skill grid,
    # the levels per learner and skill and the learners at each level; then
    # the table of learners. Each chart's figures are in a table of their own
    # beside it: 3 a learner. Each skill week by week: the class's and each
    # learner's.
    assert structure.tags.get("table") == 6 + 3 * 4 + 1 + 4, structure.tags
    assert structure.classes.get("skill-weeks") == 1 + 4, structure.classes
    assert structure.classes.get("chart-data") == 2 * 3 * 4, structure.classes
    assert structure.classes.get("class-view") == 1, structure.classes
    assert structure.grid_rows == 5, f"grid rows: {structure.grid_rows}"  # header + 4
    assert structure.class_rows == 5, f"class table rows: {structure.class_rows}"  # header + 4
    assert structure.classes.get("learner") == 4, structure.classes
    assert structure.classes.get("grade-chart") == 4, structure.classes
    assert structure.classes.get("score-chart") == 4, structure.classes
    assert structure.classes.get("skill-chart") == 4, structure.classes
    assert structure.classes.get("skill-bar", 0) >= 4 * 4, structure.classes
    # One point a test: Ada 3, Ben 2, Zoë 2, 李华 2; once for grade, once for score.
    assert sorted(len(points) for points in structure.polylines) == [2] * 6 + [3] * 2, \
        structure.polylines

    url = "file://" + os.path.abspath(page)
    shot = os.path.join(out_dir, "class-week.png")
    if os.path.exists(shot):
        os.remove(shot)
    subprocess.run(flags + ["--screenshot=" + shot, url], capture_output=True, timeout=120,
                   check=True)
    counts = count_colours(shot, (GRADE_BLUE, SCORE_RED, *LEVEL_COLOURS))
    # A chart drawn shows its colour in its line and points, or its bars;
    # bars come in every level's colour here.
    assert counts[GRADE_BLUE] > 1000, f"grade charts not drawn: {counts}"
    assert counts[SCORE_RED] > 1000, f"score charts not drawn: {counts}"
    assert all(counts[colour] > 2000 for colour in LEVEL_COLOURS), f"skill bars: {counts}"

    fortnight, structure = check_class_fortnight(flags, progress, fixtures, out_dir)
    pages = check_print(browser, fortnight, structure, out_dir)
    check_labels_on_screen(flags, fortnight, out_dir)
    with open(fortnight, encoding="utf-8") as text:
        check_labels_in_print(os.path.join(out_dir, "fortnight.pdf"), text.read())
    check_headings_keep_their_rows(browser, progress, fixtures, out_dir)
    check_text_browser(fortnight)
    check_long_names(flags, browser, progress, fixtures, out_dir)
    check_names_whole(flags, browser, progress, fixtures, out_dir)
    check_empty_bar(browser, progress, out_dir)
    check_review_outcome(flags, browser, progress, out_dir)
    check_levels(flags, browser, progress, fixtures, out_dir)
    shot = os.path.join(out_dir, "progress-report.png")
    if os.path.exists(shot):
        os.remove(shot)
    subprocess.run(flags + ["--screenshot=" + shot, "file://" + os.path.abspath(fortnight)],
                   capture_output=True, timeout=120, check=True)
    purple = count_colours(shot, (MINUTES_PURPLE,))[MINUTES_PURPLE]
    assert purple > 500, f"the minutes chart not drawn: {purple}"
    print(f"pages checked; colours on screen: {counts}; printed on {pages} A4 pages")
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:4]))
