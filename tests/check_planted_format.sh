#!/bin/sh
# A catalogue from anywhere MIXDRILL_LOCALEDIR names cannot steer a printf
# format: `--levels` with a German catalogue whose check sentence reads two
# strings where the English reads a number writes that sentence in English,
# and the sentences the catalogue translates rightly in German.
# Usage: check_planted_format.sh MIXDRILL SOURCE_DIR WORK_DIR
set -u
drill=$1
source_dir=$2
work=$3
locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$' || { echo "SKIP: no de_DE.UTF-8 locale"; exit 77; }
rm -rf "$work"
mkdir -p "$work/de/LC_MESSAGES"
cat >"$work/planted.po" <<'PO'
msgid ""
msgstr ""
"Language: de\n"
"Content-Type: text/plain; charset=UTF-8\n"
"Plural-Forms: nplurals=2; plural=(n != 1);\n"

msgid "{skill}: mastered. Well done!"
msgstr "{skill}: sicher. Toll gemacht!"

msgid "It comes back in %d day for a check."
msgid_plural "It comes back in %d days for a check."
msgstr[0] "%s %s"
msgstr[1] "%s %s"
PO
msgfmt -o "$work/de/LC_MESSAGES/mixdrill.mo" "$work/planted.po" || exit 1
# The first two days of a pupil's answers, read on the second.
head -n 20 "$source_dir/tests/fixtures/tops-and-bottoms.problems.jsonl" >"$work/answers.jsonl"
shown=$("$source_dir/scripts/program-env" LC_ALL= LANG=de_DE.UTF-8 MIXDRILL_LOCALEDIR="$work" \
    SOURCE_DATE_EPOCH=1799668800 "$drill" --no-config --levels --learner Ben \
    --log "$work/answers.jsonl")
status=$?
printf '%s\n' "$shown"
[ $status -eq 0 ] || { echo "FAIL: --levels ended with status $status"; exit 1; }
printf '%s\n' "$shown" | grep -qF "borrowing: sicher. Toll gemacht! It comes back in 9 days for a check." ||
    { echo "FAIL: the planted sentence was not left in English"; exit 1; }
exit 0
