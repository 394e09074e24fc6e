#!/usr/bin/env bash
# Runs one Google Benchmark program of two builds alternately and compares a
# counter of its first benchmark: every pair, the medians and their ratio.
#
#   compare-bench.sh [--runs N] [--filter REGEX] OLD_PROGRAM NEW_PROGRAM COUNTER
#
# for example
#   compare-bench.sh ../baseline/bench_cpu build/release/bench/bench_cpu MIPS
#   compare-bench.sh ../baseline/bench_float build/release/bench/bench_float instr_per_sec
#   compare-bench.sh --filter RunWith ../baseline/bench_ui_desktop \
#       build/release/bench/bench_ui_desktop MIPS
set -euo pipefail
source "$(dirname "$0")/compare-common.sh"
runs=5
filter=.
while [[ $# -gt 3 ]]; do
  case $1 in
    --runs) runs=$2; shift 2 ;;
    --filter) filter=$2; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 64 ;;
  esac
done
[[ $# -eq 3 ]] || { sed -n '2,11p' "$0" >&2; exit 64; }
old=$1 new=$2 counter=$3

# The counter of the first benchmark the filter selects.
value() {
  "$1" --benchmark_filter="$filter" --benchmark_format=csv 2>/dev/null |
    awk -F, -v want="\"$counter\"" 'NR == 1 {for (i = 1; i <= NF; i++) if ($i == want) c = i}
                                    NR == 2 {print $c; exit}'
}
compare_alternately "$runs" "$counter" value "$old" "$new"
