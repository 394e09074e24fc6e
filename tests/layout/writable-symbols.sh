#!/usr/bin/env bash
# Checks the writable data objects the core libraries define against the
# allow-list beside this script: a name not on the list fails (state that
# belongs in a machine or a window model's struct, not in a new global), and
# so, when STRICT is 1, does a listed name no longer defined (the list stays
# true). An optimised build may fold a listed name away, hence STRICT.
# Usage: writable-symbols.sh ALLOW_LIST STRICT LIBRARY...
set -euo pipefail
Allow=$1 Strict=$2
shift 2

Defined=$(for Lib in "$@"; do objdump -t --demangle "$Lib"; done | awk '
  {
    for (i = 2; i <= NF; i++) if ($i == "O") break
    if (i > NF) next
    sec = $(i + 1)
    if (sec !~ /^\.(data|bss|tdata|tbss)/ || sec ~ /^\.data\.rel\.ro/) next
    name = ""
    for (j = i + 3; j <= NF; j++) name = name (name == "" ? "" : " ") $j
    if (name ~ /^orvix::/) print name
  }' | sort -u)
Listed=$(grep -v -e '^#' -e '^[[:space:]]*$' "$Allow" | sort -u)

New=$(comm -23 <(echo "$Defined") <(echo "$Listed"))
Gone=$(comm -13 <(echo "$Defined") <(echo "$Listed"))
Status=0
if [ -n "$New" ]; then
  echo "Writable data not on the allow-list ($Allow):"
  echo "$New" | sed 's/^/  /'
  Status=1
fi
if [ -n "$Gone" ]; then
  echo "On the allow-list but no longer defined:"
  echo "$Gone" | sed 's/^/  /'
  [ "$Strict" = 1 ] && Status=1
fi
[ $Status = 0 ] && echo "$(echo "$Defined" | wc -l) writable data objects, all on the allow-list"
exit $Status
