#!/usr/bin/env bash
# IBM's 9AP assembler assembling 9DAP (../shared/software/9ap), run by one
# build of the batch runner N times with --mips: prints each run's seconds
# and the median. The files are copied to a temporary folder first.
#
#   run-9ap.sh [--runs N] BIN [SOFTWARE_DIR]
#
# BIN is a folder holding orvix-run (a Release build, for figures that mean
# anything); SOFTWARE_DIR defaults to ../shared/software beside the repository.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
runs=5
if [[ ${1:-} == --runs ]]; then runs=$2; shift 2; fi
[[ $# -ge 1 ]] || { sed -n '2,10p' "$0" >&2; exit 64; }
bin=$(cd "$1" && pwd)
software=${2:-$here/../../../shared/software}
[[ -f $software/9ap/9AP.BIN ]] || { echo "9AP is not at $software/9ap" >&2; exit 66; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$software/9ap/9AP.BIN" "$software/9ap/SYSIN.BCD" "$work/"
chmod u+w "$work"/*
printf '[Operation]\nSearchPath1=%s\nOutputPath=%s\n' "$work" "$work" > "$work/bench.ini"
seconds=()
for ((i = 1; i <= runs; i++)); do
  line=$(cd "$work" && "$bin/orvix-run" --ini "$work/bench.ini" --mips --cpu 7090 \
    --tape A1=SYSIN.BCD:ro --tape B2=SCRATCH --tape B3=SCRATCH --print "$work/PRINT.TXT" \
    --punch "$work/DECK.CBN" --load-tape B1=9AP.BIN 2>&1 >/dev/null | grep '^instructions=')
  echo "$line"
  seconds+=("$(sed 's/.*seconds=\([0-9.]*\).*/\1/' <<<"$line")")
done
printf '%s\n' "${seconds[@]}" | sort -n | awk '{a[NR]=$1} END {print "median seconds=" a[int((NR+1)/2)]}'
