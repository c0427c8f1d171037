#!/bin/sh
# A small run of bench/practice-run's simulated learners against the built
# drill: the benchmark still plays the dialogue as it is, its skills agree
# with the per-problem log's, and the figures come out. Not the benchmark's
# figures: three learners say nothing about them.
# Usage: check_practice_bench.sh MIXDRILL SOURCE_DIR SCRATCH_DIR
set -eu
drill=$1 source=$2 scratch=$3
mkdir -p "$scratch"
cc -shared -fPIC -O1 -o "$scratch/fixed_time.so" "$source/bench/fixed_time.c"
# Under the sanitizers the shim comes before their runtime in the list of
# libraries, which they then must not refuse.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
export ASAN_OPTIONS
out=$(python3 "$source/bench/simulated_learners.py" "$drill" "$scratch/fixed_time.so" \
    --learners 3 --tests 6 --jobs 2)
printf '%s\n' "$out"
for line in "plain drill  median problems to mastery" "--practice   median problems to mastery" \
    "learners whose skills differ from the drill's log: 0"; do
    printf '%s\n' "$out" | grep -qF -- "$line" || { echo "missing: $line" >&2; exit 1; }
done
