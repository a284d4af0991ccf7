#!/bin/sh
# The side-by-side comparison: writes the inputs, runs every modeler found on them, one case
# at a time with a time limit, and prints the table of times and ratios.
#   bench/compare/run.sh [build folder] [work folder] [largest prism] [seconds per case]
# The largest prisms take the other modelers minutes; a smaller largest prism (say 4096) makes
# a quick run. A case over the time limit (120 s unless given) is reported as "timeout", one
# whose program dies of a signal as "crash" with the signal's name.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
work=${2:-out/compare}
largest=${3:-65536}
limit=${4:-120}
mkdir -p "$work"
cmake --build "$build" --target compare_facetrix >/dev/null
"$build/bench/compare/compare_facetrix" "$work" "$largest" | tee "$work/facetrix.txt"
set -- "facetrix=$work/facetrix.txt"

# Why a case's program stopped without a result line, from its exit status: 124 is the time
# limit, 128 + n the signal n (timeout passes the program's own status through).
failure() {
  case $1 in
    124) echo "timeout-${limit}s" ;;
    12[5-7]) echo "not-run-status-$1" ;;
    *) if [ "$1" -gt 128 ]; then
         sig=$(kill -l "$(($1 - 128))" 2>/dev/null || echo "$(($1 - 128))")
         echo "crash-SIG$sig"
       else
         echo "exit-status-$1"
       fi ;;
  esac
}

# Runs "$@" once per case of the manifest into the file named first, each under the limit.
per_case() {
  out=$1
  shift
  : >"$out"
  for name in $(cut -d' ' -f1 "$work/cases.txt"); do
    status=0
    timeout "$limit" "$@" "$work" "$name" >>"$out" || status=$?
    if [ "$status" -ne 0 ]; then
      grep -q " $name " "$out" || echo "FAILED $name $(failure "$status")" >>"$out"
    fi
    tail -n 1 "$out"
  done
}

if cmake --build "$build" --target compare_cgal >/dev/null 2>&1; then
  per_case "$work/cgal.txt" "$build/bench/compare/compare_cgal"
  set -- "$@" "cgal=$work/cgal.txt"
else
  echo "CGAL not found: install libcgal-dev to compare with it" >&2
fi
if command -v node >/dev/null 2>&1; then
  if [ ! -d "$here/node_modules/manifold-3d" ]; then
    (cd "$here" && npm install --no-audit --no-fund >/dev/null)
  fi
  per_case "$work/manifold.txt" node "$here/manifold_compare.mjs"
  set -- "$@" "manifold=$work/manifold.txt"
else
  echo "Node.js not found: no Manifold column" >&2
fi
python3 "$here/compare_table.py" "$@"
