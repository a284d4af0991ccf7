#!/bin/sh
# Runs the demo's roads end to end from a build folder: demo/run.sh <build> <out>
set -eu
build=$1
out=$2
mkdir -p "$out"
echo "== the modeler's road =="
"$build/bin/korv" "$build/bin/libFacetrix.so" "$build/bin/libkorvdemo.so" "$out/modeler"
if [ -x "$(dirname "$0")/installer_road.sh" ]; then
  echo "== the installer's road =="
  "$(dirname "$0")/installer_road.sh" "$build" "$out/installer"
fi
