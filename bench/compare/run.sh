#!/bin/sh
# The side-by-side comparison: writes the inputs, runs every modeler found on them and prints
# the table of times and ratios.
#   bench/compare/run.sh [build folder] [work folder]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
work=${2:-out/compare}
mkdir -p "$work"
cmake --build "$build" --target compare_facetrix >/dev/null
"$build/bench/compare/compare_facetrix" "$work" | tee "$work/facetrix.txt"
set -- "facetrix=$work/facetrix.txt"
if cmake --build "$build" --target compare_cgal >/dev/null 2>&1; then
  "$build/bench/compare/compare_cgal" "$work" | tee "$work/cgal.txt"
  set -- "$@" "cgal=$work/cgal.txt"
else
  echo "CGAL not found: install libcgal-dev to compare with it" >&2
fi
if command -v node >/dev/null 2>&1; then
  if [ ! -d "$here/node_modules/manifold-3d" ]; then
    (cd "$here" && npm install --no-audit --no-fund >/dev/null)
  fi
  node "$here/manifold_compare.mjs" "$work" | tee "$work/manifold.txt"
  set -- "$@" "manifold=$work/manifold.txt"
else
  echo "Node.js not found: no Manifold column" >&2
fi
python3 "$here/compare_table.py" "$@"
