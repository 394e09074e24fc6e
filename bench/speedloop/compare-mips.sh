#!/usr/bin/env bash
# The speed loop loaded from tape (SPEEDLOOP.ASM, SPEEDLOOP.EC7) run by two
# builds of the batch runner, alternately, with --mips; prints every pair,
# the medians and their ratio. With --callgrind, counts instead the host
# instructions each build spends per emulated instruction (valgrind's
# callgrind, the loop run for 10 and for 30 outer passes, the difference
# divided by the 1,310,720 instructions between the two).
#
#   compare-mips.sh [--callgrind] [--runs N] OLD_BIN NEW_BIN
#
# OLD_BIN and NEW_BIN are folders holding orvix-run; the tape is assembled
# with NEW_BIN/orvix-asm.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../compare-common.sh"
mode=mips
runs=5
while [[ $# -gt 2 ]]; do
  case $1 in
    --callgrind) mode=callgrind; shift ;;
    --runs) runs=$2; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 64 ;;
  esac
done
[[ $# -eq 2 ]] || { sed -n '2,12p' "$0" >&2; exit 64; }
old=$(cd "$1" && pwd)
new=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '[Operation]\nSearchPath1=%s\nOutputPath=%s\n' "$work" "$work" > "$work/bench.ini"
cp "$here/SPEEDLOOP.EC7" "$work/"

# The tape with OUTER passes of the outer loop (1000 in the source).
assemble() {
  sed "s/AXT     1000,2/AXT     $1,2/" "$here/SPEEDLOOP.ASM" > "$work/SPEEDLOOP.ASM"
  "$new/orvix-asm" -t "$work/SPEEDLOOP.BIN" "$work/SPEEDLOOP.ASM"
}

if [[ $mode == mips ]]; then
  assemble 1000
  mips() { (cd "$work" && "$1/orvix-run" --ini bench.ini --mips SPEEDLOOP.EC7 2>&1 >/dev/null) |
             sed -n 's/.*mips=\([0-9.]*\).*/\1/p'; }
  compare_alternately "$runs" MIPS mips "$old" "$new"
else
  count() {
    (cd "$work" && valgrind --tool=callgrind --callgrind-out-file=/dev/null \
       "$1/orvix-run" --ini bench.ini SPEEDLOOP.EC7 2>&1 >/dev/null) | sed -n 's/.*Collected : //p'
  }
  declare -A ir
  for passes in 10 30; do
    assemble "$passes"
    ir[old$passes]=$(count "$old"); ir[new$passes]=$(count "$new")
  done
  per() { awk "BEGIN {printf \"%.1f\", ($2 - $1) / 1310720}"; }
  po=$(per "${ir[old10]}" "${ir[old30]}"); pn=$(per "${ir[new10]}" "${ir[new30]}")
  ratio=$(awk "BEGIN {printf \"%.2f\", $po / $pn}")
  echo "host instructions per emulated instruction: old $po, new $pn, ratio $ratio"
fi
