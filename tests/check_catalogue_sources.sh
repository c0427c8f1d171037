#!/bin/sh
# The catalogues against the sources: po/mixdrill.pot holds every text the
# sources mark, and every language's catalogue compiles (msgfmt --check)
# with each of them translated and none fuzzy.
# Usage: check_catalogue_sources.sh SOURCE_DIR WORK_DIR XGETTEXT_OPTION...
set -u
source_dir=$1
work=$2
shift 2
status=0
mkdir -p "$work"
cd "$source_dir" || exit 1
# shellcheck disable=SC2046 # one word a source file
xgettext "$@" -o "$work/fresh.pot" $(find src -name '*.cpp' -o -name '*.h' | LC_ALL=C sort) || exit 1
msgcmp --use-untranslated "$work/fresh.pot" po/mixdrill.pot >"$work/pot.txt" 2>&1 || {
    echo "FAIL: po/mixdrill.pot holds a text the sources no longer mark:"; cat "$work/pot.txt"; status=1; }
msgcmp --use-untranslated po/mixdrill.pot "$work/fresh.pot" >"$work/pot.txt" 2>&1 || {
    echo "FAIL: po/mixdrill.pot lacks texts the sources mark (cmake --build BUILD --target pot):"
    cat "$work/pot.txt"; status=1; }
for catalogue in po/*.po; do
    statistics=$(msgfmt --check --statistics -o /dev/null "$catalogue" 2>&1) || {
        echo "FAIL: $catalogue: $statistics"; status=1; continue; }
    echo "$catalogue: $statistics"
    case $statistics in
        *fuzzy* | *untranslated*) echo "FAIL: $catalogue is not wholly translated"; status=1 ;;
    esac
    msgcmp "$catalogue" "$work/fresh.pot" >"$work/msgcmp.txt" 2>&1 || {
        echo "FAIL: $catalogue lacks texts of the sources:"; cat "$work/msgcmp.txt"; status=1; }
done
exit $status
