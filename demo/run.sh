#!/bin/sh
# Runs the demo's roads end to end from a build folder: demo/run.sh <build> <out>
set -eu
if [ $# -ne 2 ]; then
  echo "usage: demo/run.sh <build folder> <output folder>" >&2
  exit 2
fi
build=$1
out=$2
mkdir -p "$out"
echo "== the modeler's road =="
"$build/bin/korv" "$build/bin/libFacetrix.so" "$build/bin/libkorvdemo.so" "$out/modeler"
# The DXF files are read back by an outside reader (ezdxf) and rendered (matplotlib).
py=""
for candidate in python3 /usr/bin/python3; do
  if "$candidate" -c "import ezdxf, matplotlib" 2>/dev/null; then
    py=$candidate
    break
  fi
done
if [ -z "$py" ]; then
  echo "demo: reading the DXF files back needs python3 with ezdxf and matplotlib" \
    "(tools/install-deps.sh installs python3-ezdxf and python3-matplotlib)" >&2
  exit 1
fi
"$py" "$(dirname "$0")/check_dxf.py" "$out/modeler/box_minus_cylinder.dxf"
# Every hidden-line drawing is read, audited and rendered to a picture beside it, under the
# title the road wrote beside the drawing.
for dxf in "$out"/modeler/*_hidden.dxf "$out"/modeler/primitives_*.dxf; do
  "$py" "$(dirname "$0")/../tools/render_dxf.py" --title "$(cat "${dxf%.dxf}.title")" \
    "$dxf" "${dxf%.dxf}.png"
done
echo "== the installer's road =="
"$(dirname "$0")/installer_road.sh" "$build" "$out/installer"
echo "== the setup road =="
"$(dirname "$0")/setup_road.sh" "$build" "$out/setup"
