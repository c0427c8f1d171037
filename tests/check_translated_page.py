#!/usr/bin/env python3
"""Renders mixdrill-progress's web page in each language in headless
Chromium and checks it as the English page is checked.

    check_translated_page.py PROGRESS LOCALE_DIR SOURCE_DIR FIXTURES OUT_DIR

For German, Spanish, French and Brazilian Portuguese, in the language's
UTF-8 locale, the page of the class-fortnight pair with its class list
(and a page of a review's outcome, with no tests in the dates chosen):
its lang attribute; no English word of the English page left on it (a word
of the English page that the language's catalogue never uses, other than
the logs' names), nor a stretch of an English message; its days in the
language's words and figures, its decimals with the language's mark; the
same tables with the same rows as the English page; on screen within the
window, every chart's label within its chart, the charts and levels in
their colours; printed on A4, every column of every table on the page, the
skill bars' figures within their charts, and no table's heading at the foot
of a page away from its rows (with more learners, which moves the tables
down the pages). The English page must fail the word check, so that it is
seen to find English.

Exits 77 (skipped) when Chromium, pdftotext, w3m or a locale is missing,
unless MIXDRILL_REQUIRE_BROWSER is set.
"""
import html.parser
import json
import os
import pwd
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_html_report as page_checks  # noqa: E402
from script_module import load  # noqa: E402

LANGUAGES = {
    # language: (locale, lang attribute, the first day in words, the first
    # test's day in figures, the mean seconds with the language's mark)
    "de": ("de_DE.UTF-8", "de", "7. Dezember 2026", "08.12.2026", "233,3"),
    "es": ("es_ES.UTF-8", "es", "7 de diciembre de 2026", "08/12/2026", "233,3"),
    "fr": ("fr_FR.UTF-8", "fr", "7 décembre 2026", "08/12/2026", "233,3"),
    "pt_BR": ("pt_BR.UTF-8", "pt-BR", "7 de dezembro de 2026", "08/12/2026", "233,3"),
}
# The day the page was made (check_html_report's MADE_AT), in words.
MADE = {"de": "19. Dezember 2026", "es": "19 de diciembre de 2026", "fr": "19 décembre 2026",
        "pt_BR": "19 de dezembro de 2026"}
LEARNERS = {"Cara", "Finn", "Gus", "emma", "Hana", "Zed"}
WORD = re.compile(r"[^\W\d_]{3,}")



class ShownText(html.parser.HTMLParser):
    """The text a reader is shown: every text but the style sheet's, with
    the charts' labels for a screen reader."""

    def __init__(self):
        super().__init__()
        self.parts = []
        self.lang = None
        self.in_style = False

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag == "html":
            self.lang = attrs.get("lang")
        if "aria-label" in attrs:
            self.parts.append(attrs["aria-label"])
        self.in_style = tag == "style"

    def handle_endtag(self, tag):
        if tag == "style":
            self.in_style = False
        # A cell, a heading or a paragraph ends a stretch of text.
        self.parts.append("\n")

    def handle_data(self, data):
        if not self.in_style:
            self.parts.append(data)

    def text(self):
        return re.sub(r"[ \t\u00a0\u202f]+", " ", "".join(self.parts))


def shown(flags, page):
    """The page's shown text and lang attribute, as Chromium's DOM has them."""
    dom = subprocess.run(flags + ["--dump-dom", "file://" + os.path.abspath(page)],
                         capture_output=True, text=True, timeout=120, check=True).stdout
    reader = ShownText()
    reader.feed(dom)
    return reader.text(), reader.lang


def english_left(english_words, text, language_words):
    """The English page's words on a page, other than those the language's
    own texts use."""
    return sorted({word for word in WORD.findall(text)
                   if word.lower() in english_words and word.lower() not in language_words})


def write_review_log(path):
    """A learner's test with its review: of two problems missed, a review
    reply puts one right (as check_html_report's review page)."""
    start = "2026-12-14T09:00:00+00:00"
    test_id = "5be0c3a1f29d4e87"
    with open(path, "w", encoding="utf-8") as out:
        for place, (number, reply, review, miss) in enumerate(
                [(1, "2/3", False, None), (2, "2/3", False, None), (1, "4/5", True, 1),
                 (1, "2/3", True, 2)], start=1):
            out.write(json.dumps({
                "format": 5, "learner": "Zed", "test_start": start, "test_id": test_id,
                "place": place, "number": number, "first": {"numerator": 1, "denominator": 5},
                "sign": "+", "second": {"numerator": 3, "denominator": 5},
                "problem": "1/5  +  3/5", "answer": "4/5", "reply": reply,
                "verdict": "right" if reply == "4/5" else "wrong", "mistakes": [],
                "seconds": 20, "skills": ["like denominators"], "review": review,
                "for_miss": None if miss is None else
                {"test_start": start, "test_id": test_id, "place": miss},
                "practice": False, "second_try": False}) + "\n")


def log_words(logs):
    """The words the logs give the page: the learners' names, and the files'
    paths and owners."""
    words = set(LEARNERS)
    for log in logs:
        words.update(WORD.findall(log))
        words.add(pwd.getpwuid(os.stat(log).st_uid).pw_name)
    return {word.lower() for word in words}


def check_language(language, flags, browser, progress, fixtures, out_dir, english, catalogue,
                   dialogue, source_dir):
    locale, lang, first_day, first_figures, seconds = LANGUAGES[language]
    os.makedirs(out_dir, exist_ok=True)
    english_words, english_structure, logs, review = english
    page = os.path.join(out_dir, "fortnight.html")
    page_checks.write_page(progress, page, logs, "--class",
                           os.path.join(fixtures, "class_fortnight_list.txt"), locale=locale)
    text, found_lang = shown(flags, page)
    assert found_lang == lang, f"lang {found_lang!r}, not {lang!r}"

    entries = catalogue.entries(os.path.join(source_dir, "po", language + ".po"))
    language_words = {word.lower() for fields, _ in entries for key, value in fields.items()
                      if key.startswith("msgstr") for word in WORD.findall(value)}
    left = english_left(english_words, text, language_words)
    assert not left, f"English words left: {left}"
    stretches = [stretch for stretch in dialogue.english_stretches(catalogue, entries)
                 if stretch in " ".join(text.split())]
    assert not stretches, f"English left: {stretches}"

    # A page of a review's outcome, and of no tests in the dates chosen.
    review_log, review_words = review
    review_page = os.path.join(out_dir, "review.html")
    page_checks.write_page(progress, review_page, [review_log], "--since", "2026-12-01",
                           locale=locale)
    review_text, _ = shown(flags, review_page)
    left = english_left(review_words, review_text, language_words)
    assert not left, f"English words left on the review's page: {left}"

    structure = page_checks.parsed(flags, page)
    heading = structure.sections[0]
    assert first_day in heading and MADE[language] in heading, heading
    headers, rows = structure.table_named("class")
    assert rows[0][0] == "Cara" and rows[0][2] == first_figures, rows[0]
    total = next(section for section in structure.sections if "233" in section)
    assert seconds in total, total
    # The same tables, each with the same rows, as the English page.
    assert [(classes, len(rows)) for classes, _, rows in structure.tables] == \
        [(classes, len(rows)) for classes, _, rows in english_structure.tables], \
        [table[0] for table in structure.tables]

    width = page_checks.page_width(flags, page, out_dir)
    assert width <= 1280, f"the page is {width} pixels wide"
    page_checks.check_names_whole(flags, browser, progress, fixtures, out_dir, locale=locale)
    page_checks.check_labels_on_screen(flags, page, out_dir)
    shot = os.path.join(out_dir, "fortnight.png")
    subprocess.run(flags + ["--screenshot=" + shot, "file://" + os.path.abspath(page)],
                   capture_output=True, timeout=120, check=True)
    colours = (page_checks.GRADE_BLUE, page_checks.MINUTES_PURPLE, *page_checks.LEVEL_COLOURS,
               *page_checks.MASTERY_COLOURS)
    counts = page_checks.count_colours(shot, colours)
    assert all(count > 200 for count in counts.values()), f"colours on screen: {counts}"

    pdf = os.path.join(out_dir, "fortnight.pdf")
    info, pages, printed = page_checks.print_to_pdf(browser, page, pdf)
    assert re.search(r"Page size:.*\(A4\)", info), info
    assert first_day in " ".join(printed.split()), "the heading's day not printed"
    page_checks.check_tables_printed(printed, structure)
    with open(page, encoding="utf-8") as source:
        page_checks.check_labels_in_print(pdf, source.read())
    # A sample of the English check's class sizes: every fourth.
    page_checks.check_headings_keep_their_rows(browser, progress, fixtures, out_dir,
                                               locale=locale, extras=range(0, 41, 4))
    return pages


def main(argv):
    progress, locale_dir, source_dir, fixtures, out_dir = (os.path.abspath(path)
                                                           for path in argv)
    browser = page_checks.chromium()
    installed = subprocess.run(["locale", "-a"], capture_output=True, text=True,
                               check=False).stdout.split()
    missing = [locale for locale, *_ in LANGUAGES.values()
               if locale.replace("UTF-8", "utf8") not in installed]
    if browser is None or page_checks.tools_missing() or missing:
        print(f"Chromium, a tool ({page_checks.tools_missing()}) or a locale ({missing}) is "
              "missing: skipped")
        return 1 if os.environ.get("MIXDRILL_REQUIRE_BROWSER") else 77
    os.makedirs(out_dir, exist_ok=True)
    page_checks.use_program_environment(os.path.join(out_dir, "home"))
    os.environ["MIXDRILL_LOCALEDIR"] = locale_dir
    catalogue = load("check_catalogue", os.path.join(source_dir, "scripts", "check-catalogue"))
    dialogue = load("check_translated_dialogue",
                    os.path.join(source_dir, "tests", "check_translated_dialogue.py"))
    flags = [browser, "--headless", *page_checks.SANDBOX, "--disable-gpu", "--hide-scrollbars",
             "--window-size=1280,4000"]

    logs = [os.path.join(fixtures, "class_fortnight_records.txt"),
            os.path.join(fixtures, "class_fortnight_problems.jsonl")]
    english_page = os.path.join(out_dir, "english.html")
    page_checks.write_page(progress, english_page, logs, "--class",
                           os.path.join(fixtures, "class_fortnight_list.txt"))
    english_text, english_lang = shown(flags, english_page)
    assert english_lang == "en", english_lang
    english_words = {word.lower() for word in WORD.findall(english_text)} - log_words(logs)
    # The check finds the English page's words on the English page.
    assert len(english_left(english_words, english_text, set())) > 50, english_text
    review_log = os.path.join(out_dir, "review.jsonl")
    write_review_log(review_log)
    review_page = os.path.join(out_dir, "english-review.html")
    page_checks.write_page(progress, review_page, [review_log], "--since", "2026-12-01")
    review_text, _ = shown(flags, review_page)
    assert "In review: 1 of 2 missed problems put right." in review_text, review_text
    review_words = {word.lower() for word in WORD.findall(review_text)} - log_words([review_log])
    english = (english_words, page_checks.parsed(flags, english_page), logs,
               (review_log, review_words))

    faults = []
    for language in LANGUAGES:
        try:
            pages = check_language(language, flags, browser, progress, fixtures,
                                   os.path.join(out_dir, language), english, catalogue, dialogue,
                                   source_dir)
            print(f"{language}: checked on screen and on {pages} printed pages")
        except AssertionError as fault:
            faults.append(f"{language}: {fault}")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:6]))
