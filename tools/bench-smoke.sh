#!/usr/bin/env bash
# Runs every benchmark of koplar_bench once, on the first input it is registered with (the
# smallest), and fails when one of them fails or reports an error; no time is judged. A benchmark
# that no longer builds or runs is found by the test run instead of by the next measurement.
# Usage: tools/bench-smoke.sh PATH/TO/koplar_bench
set -euo pipefail
bench=$1

# Instances are listed in the order registered: the first of each family is its smallest.
firsts=$("$bench" --benchmark_list_tests | awk -F/ '!seen[$1]++')
[ -n "$firsts" ] || { echo "no benchmarks listed" >&2; exit 1; }
filter="^($(sed 's/[].[()*+?^$|\\]/\\&/g' <<<"$firsts" | paste -sd'|'))\$"

output=$("$bench" --benchmark_filter="$filter" --benchmark_min_time=0 2>&1) || {
  echo "$output"
  exit 1
}
echo "$output"
ran=$(grep -c '^BM_' <<<"$output" || true)
if grep -q 'ERROR OCCURRED' <<<"$output"; then
  echo "a benchmark reported an error" >&2
  exit 1
fi
if [ "$ran" -ne "$(wc -l <<<"$firsts")" ]; then
  echo "ran $ran benchmarks of $(wc -l <<<"$firsts")" >&2
  exit 1
fi
