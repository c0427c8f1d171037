#!/bin/sh
# The level sentences of `--levels` agree with every skill's name in each
# language: no pronoun or ending of one gender and number standing for names
# of any other. And where a language writes a small letter after a colon, the
# deeper hint does not put its step, a sentence with a capital, after one.
# Usage: check_level_sentences.sh MIXDRILL SOURCE_DIR LOCALEDIR WORK_DIR
set -u
drill=$1
source_dir=$2
localedir=$3
work=$4
status=0
rm -rf "$work"
mkdir -p "$work"
# The first two days of a pupil's answers, read on the second: levels of
# every kind, and checks to come.
head -n 20 "$source_dir/tests/fixtures/tops-and-bottoms.problems.jsonl" >"$work/answers.jsonl"
for case in "de_DE:Es kommt|mit die" "fr_FR:Il revient|Il est" "es_ES:dominada|conocida|Vuelve" \
    "pt_BR:Ela volta|dominada|conhecida"; do
    name=${case%%:*}
    wrong=${case#*:}
    locale -a 2>/dev/null | grep -qi "^$name\.utf-\?8\$" || { echo "SKIP: no $name.UTF-8 locale"; exit 77; }
    shown=$("$source_dir/scripts/program-env" LC_ALL= LANG="$name.UTF-8" MIXDRILL_LOCALEDIR="$localedir" \
        SOURCE_DATE_EPOCH=1799668800 "$drill" --no-config --levels --learner Ben \
        --log "$work/answers.jsonl" | tr '\n' ' ' | tr -s ' ')
    printf '%s\n' "$shown" | grep -q "9" || { echo "FAIL: $name: no check to come in: $shown"; status=1; }
    if printf '%s\n' "$shown" | grep -Eq "$wrong"; then
        echo "FAIL: $name: a sentence that does not agree with its skill: $shown"
        status=1
    fi
done
for language in es fr pt_BR; do
    if grep -A1 -F 'msgid "One step further: {step}"' "$source_dir/po/$language.po" |
        grep -q '^msgstr .*: {step}"'; then
        echo "FAIL: $language: the deeper hint's step, with its capital, after a colon"
        status=1
    fi
done
exit $status
