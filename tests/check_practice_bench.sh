#!/bin/sh
# A small run of bench/practice-run's simulated learners against the built
# programs: the benchmark still plays the dialogue as it is, one run of tests
# and one test a day, its skills agree with the per-problem log's, the
# forgetting learner's tests are a day apart on the drill's clock, the
# levels are read from the log, and every model's figures come out. Not the
# benchmark's figures: three learners say nothing about them.
# Usage: check_practice_bench.sh MIXDRILL MIXDRILL_PROGRESS SOURCE_DIR SCRATCH_DIR
set -eu
drill=$1 progress=$2 source=$3 scratch=$4
mkdir -p "$scratch"
cc -shared -fPIC -O1 -o "$scratch/fixed_time.so" "$source/bench/fixed_time.c"
# Under the sanitizers the shim comes before their runtime in the list of
# libraries, which they then must not refuse.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
export ASAN_OPTIONS
status=0
out=$(python3 "$source/bench/simulated_learners.py" "$drill" "$progress" "$scratch/fixed_time.so" \
    --learners 3 --tests 6 --jobs 2) || status=$?
printf '%s\n' "$out"
[ "$status" -eq 0 ] || { echo "the simulated learners failed: status $status" >&2; exit 1; }
for model in "gradual:" "at once:" "forgetting (one test a day):"; do
    # The model's heading, then its figures before the next heading.
    figures=$(printf '%s\n' "$out" | sed -n "/^$model\$/,/^[a-z]/p")
    for line in "  plain drill  median problems to mastery" "  --practice   median problems to mastery" \
        "  limit        median problems to mastery" "  ratio of medians: --practice / limit" \
        "  --practice learner x skill pairs stopped while below mastery: " \
        "  --practice learners left with a skill not mastered after 6 tests: "; do
        printf '%s\n' "$figures" | grep -qF -- "$line" || { echo "missing for $model $line" >&2; exit 1; }
    done
done
for line in "learners whose skills differ from the drill's log: 0" \
    "runs whose tests were not a day apart in the drill's log: 0"; do
    printf '%s\n' "$out" | grep -qxF -- "$line" || { echo "missing: $line" >&2; exit 1; }
done
