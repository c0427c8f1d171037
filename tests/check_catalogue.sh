#!/bin/sh
# scripts/check-catalogue over the project's catalogues, and over a catalogue
# with a fault planted in each message but three, which it must name, each
# fault and no right message.
# Usage: check_catalogue.sh SOURCE_DIR
set -u
source_dir=$1
checker=$source_dir/scripts/check-catalogue
status=0

"$checker" "$source_dir"/po/*.po || { echo "FAIL: the catalogues do not pass"; status=1; }

planted=$source_dir/tests/fixtures/catalogue/planted.po
found=$("$checker" "$planted")
[ $? -eq 1 ] || { echo "FAIL: a catalogue with faults passes"; status=1; }
for fault in \
    "'Hint: do not leave out the fractions {first} and {second}.': placeholders" \
    "'{kept} fits both fractions: {other} = {rewritten}.': placeholders" \
    "'{whole} has no fraction part, so borrow 1 from it.': numbers [] instead of ['1']" \
    "'Timed performance score is %d\\n': printf directives ['%s'] instead of ['%d']" \
    "'Try once more.': fuzzy" \
    "'Not quite. Here is how to work it out.': not translated" \
    "'{wholes} whole' (form 1): placeholders [] instead of ['{wholes}']" \
    "'What is your name? ': begins or ends with other spaces" \
    "'strftime: a day in words|%Y-%m-%d': %Q is not a strftime conversion" \
    "'strftime: a day in words|%Y-%m-%d': writes no year"; do
    printf '%s\n' "$found" | grep -qF -- "$fault" || { echo "FAIL: not found: $fault"; status=1; }
done
for right in "As a mixed number" "(form 0)" "what to do|add" "a day in figures" \
    "the first of a month"; do
    if printf '%s\n' "$found" | grep -qF -- "$right"; then
        echo "FAIL: a right message named: $right"
        status=1
    fi
done
[ "$(printf '%s\n' "$found" | wc -l)" -eq 11 ] || { echo "FAIL: not one line a fault:"; status=1; }
[ $status -eq 0 ] || printf '%s\n' "$found"
exit $status
