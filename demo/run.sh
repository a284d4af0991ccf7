#!/bin/sh
# Runs the demo's roads end to end from a build folder: demo/run.sh <build> <out>
set -eu
build=$1
out=$2
mkdir -p "$out"
echo "== the modeler's road =="
"$build/bin/korv" "$build/bin/libFacetrix.so" "$build/bin/libkorvdemo.so" "$out/modeler"
for py in python3 /usr/bin/python3; do
  if "$py" -c "import ezdxf" 2>/dev/null; then
    "$py" "$(dirname "$0")/check_dxf.py" "$out/modeler/box_minus_cylinder.dxf"
    # Every hidden-line drawing is read, audited and rendered to a picture beside it, under
    # the title the road wrote beside the drawing.
    for dxf in "$out"/modeler/*_hidden.dxf "$out"/modeler/primitives_*.dxf; do
      "$py" "$(dirname "$0")/../tools/render_dxf.py" --title "$(cat "${dxf%.dxf}.title")" \
        "$dxf" "${dxf%.dxf}.png"
    done
    break
  fi
done
if [ -x "$(dirname "$0")/installer_road.sh" ]; then
  echo "== the installer's road =="
  "$(dirname "$0")/installer_road.sh" "$build" "$out/installer"
fi
if [ -x "$(dirname "$0")/setup_road.sh" ]; then
  echo "== the setup road =="
  "$(dirname "$0")/setup_road.sh" "$build" "$out/setup"
fi
