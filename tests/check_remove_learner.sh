#!/bin/sh
# docs/examples/remove-learner on copies of the class-week fixtures: the
# learner named (another case, other blanks) is gone from both logs, every
# other learner's summary is as before, a line outside any record stays,
# each log keeps its file (inode) and mode, and while a drill holds the
# log's lock the script waits: nothing is rewritten under it, and the
# record the drill appends is kept.
# Usage: check_remove_learner.sh SOURCE_DIR SUMMARISER
set -eu
source=$1
summariser=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "remove-learner: $*"; exit 1; }
records=$scratch/records.txt
problems=$scratch/problems.jsonl
{ echo "a stray line"; cat "$source/tests/fixtures/class_week_records.txt"; } >"$records"
cp "$source/tests/fixtures/class_week_problems.jsonl" "$problems"
chmod 640 "$records" "$problems"
summary() { "$source/scripts/program-env" "$summariser" "$records" "$problems" 2>/dev/null; }
others() { summary | grep -v '^Ada \|^learner\|^total:'; }
before=$(others)
[ "$(summary | grep -c '^Ada ')" -eq 1 ] || fail "the fixture has no Ada to remove"
inodes=$(stat -c '%i %a' "$records" "$problems")

# A drill holding the lock appends a record of Ben's while the script waits.
ben=$scratch/ben.txt
sed -n '/^Test results for Ben:/{x;p;x;p;n;p;n;p;n;p;n;p;n;p;n;p;n;p;n;p;q;};h' "$records" >"$ben"
[ "$(wc -l <"$ben")" -eq 10 ] || fail "no record of Ben's in the fixture"
held=$scratch/held
untouched=$scratch/untouched
(
    flock 9
    touch "$held"
    sleep 1
    # Nothing was rewritten while the lock was held.
    if grep -q '^Test results for Ada:' "$records"; then touch "$untouched"; fi
    cat "$ben" >>"$records"
) 9<"$records" &
holder=$!
while [ ! -e "$held" ]; do sleep 0.05; done
bash "$source/docs/examples/remove-learner" "  ADA " "$records" "$problems" >"$scratch/said" ||
    fail "failed: $(cat "$scratch/said")"
wait "$holder"

grep -qx "$records: removed 4 of the learner's records or lines" "$scratch/said" ||
    fail "records log: $(cat "$scratch/said")"
grep -qx "$problems: removed 30 of the learner's records or lines" "$scratch/said" ||
    fail "per-problem log: $(cat "$scratch/said")"
if grep -q 'Ada' "$records" "$problems"; then fail "Ada is still in a log"; fi
grep -qx "a stray line" "$records" || fail "the line outside any record went"
[ -e "$untouched" ] || fail "the log was rewritten while a drill held its lock"
[ "$(grep -c '^Test results for Ben:' "$records")" -eq 3 ] ||
    fail "the record appended under the lock meanwhile was lost"
[ "$(stat -c '%i %a' "$records" "$problems")" = "$inodes" ] ||
    fail "a log is another file now, or has another mode"
# Ben's appended record is a duplicate of one of his, so counted once.
[ "$(others)" = "$before" ] || fail "the others' summary changed: $(others)"
echo "remove-learner: Ada gone from both logs, everyone else as before"
