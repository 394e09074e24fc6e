# Shared by the scripts that compare two builds: the median of a list of
# figures, and a measurement run for both builds alternately.

median() { sort -g | awk '{v[NR]=$1} END {print (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2)}'; }

# compare_alternately RUNS LABEL MEASURE OLD NEW: runs "MEASURE OLD" and
# "MEASURE NEW" one after the other RUNS times (MEASURE prints one figure),
# then prints every pair, the medians and their ratio.
compare_alternately() {
  local runs=$1 label=$2 measure=$3 old=$4 new=$5
  local olds=() news=() o n i mo mn
  for ((i = 1; i <= runs; i++)); do
    o=$("$measure" "$old"); n=$("$measure" "$new")
    echo "run $i: old $o, new $n"
    olds+=("$o"); news+=("$n")
  done
  mo=$(printf '%s\n' "${olds[@]}" | median); mn=$(printf '%s\n' "${news[@]}" | median)
  echo "median $label: old $mo, new $mn, ratio $(awk "BEGIN {printf \"%.2f\", $mn / $mo}")"
}
