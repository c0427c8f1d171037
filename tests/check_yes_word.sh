#!/bin/sh
# The yes word and the days follow the language the drill speaks (its
# catalogue's), not the locale named for the messages: with German messages
# under a French locale "j" goes again and "o" does not, and with no
# catalogue for the language chosen the days stay in English.
# Usage: check_yes_word.sh MIXDRILL SOURCE_DIR LOCALEDIR
set -u
drill=$1
source_dir=$2
localedir=$3
for name in de_DE fr_FR; do
    locale -a 2>/dev/null | grep -qi "^$name\.utf-\?8\$" || { echo "SKIP: no $name.UTF-8 locale"; exit 77; }
done
status=0

# The number of tests played when the learner answers `reply` to going again.
tests_played() {
    language=$1
    locale_name=$2
    reply=$3
    {
        echo Tess
        yes 2 | head -n 10
        echo "$reply"
        yes 2 | head -n 10
        echo n
    } | "$source_dir/scripts/program-env" LC_ALL= LANGUAGE="$language" LANG="$locale_name" \
        MIXDRILL_LOCALEDIR="$localedir" "$drill" --no-config --seed 1 |
        grep -c "(j oder n)"
}
for case in "j 2" "J 2" "ja 2" "o 1" "y 2" "n 1"; do
    set -- $case
    played=$(tests_played de fr_FR.UTF-8 "$1")
    [ "$played" = "$2" ] || { echo "FAIL: '$1' under LANGUAGE=de LANG=fr_FR: $played tests, not $2"; status=1; }
done

shown=$(printf 'Tess\n\n' | "$source_dir/scripts/program-env" LC_ALL= LANGUAGE=nl \
    LANG=de_DE.UTF-8 MIXDRILL_LOCALEDIR="$localedir" "$drill" --no-config --seed 1 |
    grep -o "Starting time:.*")
english=$(TZ=UTC0 LC_ALL=C date '+%a %b')
case $shown in "Starting time:  $english "*) ;; *) false ;; esac ||
    { echo "FAIL: no Dutch catalogue, yet the days are not in English: $shown"; status=1; }
exit $status
