#!/usr/bin/env python3
"""Renders mixdrill-progress's web page in headless Chromium and checks it.

    check_html_report.py PROGRESS_BINARY FIXTURES_DIR OUT_DIR

Writes the page from the class-week fixture pair, checks that it needs
nothing from outside, has Chromium parse it and checks the
structure it sees, then takes a screenshot and checks that each kind of
chart was drawn, in its own colour. The screenshot is left in OUT_DIR as
progress-report.png. Exits 77 (skipped) when Chromium is not installed,
unless MIXDRILL_REQUIRE_BROWSER is set.
"""
import html.parser
import os
import shutil
import struct
import subprocess
import sys
import zlib

GRADE_BLUE = (0x15, 0x65, 0xC0)
SCORE_RED = (0xC6, 0x28, 0x28)
SKILL_GREEN = (0x2E, 0x7D, 0x32)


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
        if tag == "tr" and "class" in self.table:
            self.class_rows += 1
        if tag == "tr" and "grid" in self.table:
            self.grid_rows += 1
        if tag == "polyline":
            self.polylines.append(attrs.get("points", "").split())

    def handle_endtag(self, tag):
        if tag == "table":
            self.table = []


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


def main(progress, fixtures, out_dir):
    browser = chromium()
    if browser is None:
        print("Chromium is not installed: skipped")
        return 1 if os.environ.get("MIXDRILL_REQUIRE_BROWSER") else 77
    os.makedirs(out_dir, exist_ok=True)
    page = os.path.join(out_dir, "progress-report.html")
    subprocess.run([progress, "--html", page, os.path.join(fixtures, "class_week_records.txt"),
                    os.path.join(fixtures, "class_week_problems.jsonl")],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True,
                   env=dict(os.environ, LC_ALL="C.UTF-8"))
    with open(page, encoding="utf-8") as text:
        source = text.read()
    for outside in ("<script", "<link", "<img", "@import", "url("):
        assert outside not in source, f"the page reaches outside: {outside}"
    assert "content=\"default-src 'none'; style-src 'unsafe-inline'\"" in source, \
        "the page does not forbid itself scripts and fetches"

    flags = [browser, "--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
             "--window-size=1280,2600"]
    url = "file://" + os.path.abspath(page)
    # The page forbids itself scripts and fetches (its security policy), so
    # what Chromium shows is what a browser with scripts off shows.
    dom = subprocess.run(flags + ["--dump-dom", url], capture_output=True, text=True,
                         timeout=120, check=True).stdout
    structure = Structure()
    structure.feed(dom)
    assert structure.fetched == [], f"the page fetches {structure.fetched}"
    # The class first: its skills, its mistakes, the learner-by-skill grid;
    # then the table of learners.
    assert structure.tags.get("table") == 4, structure.tags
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

    shot = os.path.join(out_dir, "progress-report.png")
    if os.path.exists(shot):
        os.remove(shot)
    subprocess.run(flags + ["--screenshot=" + shot, url], capture_output=True, timeout=120,
                   check=True)
    counts = count_colours(shot, (GRADE_BLUE, SCORE_RED, SKILL_GREEN))
    # A chart drawn shows its colour in its line and points, or its bars.
    assert counts[GRADE_BLUE] > 1000, f"grade charts not drawn: {counts}"
    assert counts[SCORE_RED] > 1000, f"score charts not drawn: {counts}"
    assert counts[SKILL_GREEN] > 20000, f"skill bars not drawn: {counts}"
    print(f"page checked; colours on screen: {counts}")
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:4]))
