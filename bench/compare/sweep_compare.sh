#!/bin/sh
# The sweeps side by side: sweep_bench (ours) and manifold_sweeps.mjs (Manifold's Revolve and
# Extrude) on the same profiles and segment counts in one run, joined into one table.
#   bench/compare/sweep_compare.sh [build folder] [work folder]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
work=${2:-out/compare}
mkdir -p "$work"
cmake --build "$build" --target sweep_bench >/dev/null
"$build/bench/sweep_bench" --benchmark_out="$work/sweeps.json" --benchmark_out_format=json \
  --benchmark_repetitions=5 >/dev/null
python3 "$here/sweep_results.py" "$work/sweeps.json" >"$work/sweeps_facetrix.txt"
set -- "facetrix=$work/sweeps_facetrix.txt"
if command -v node >/dev/null 2>&1; then
  if [ ! -d "$here/node_modules/manifold-3d" ]; then
    (cd "$here" && npm install --no-audit --no-fund >/dev/null)
  fi
  node "$here/manifold_sweeps.mjs" >"$work/sweeps_manifold.txt"
  set -- "$@" "manifold=$work/sweeps_manifold.txt"
else
  echo "Node.js not found: no Manifold column" >&2
fi
python3 "$here/compare_table.py" "$@"
