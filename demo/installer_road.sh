#!/bin/sh
# The installer's road: demo/installer_road.sh <build> <out>
# Packs the sample add-on into a store with zebpack on an authoring machine, then installs,
# updates and removes it on a fresh machine (installer_road).
set -eu
if [ $# -ne 2 ]; then
  echo "usage: demo/installer_road.sh <build folder> <output folder>" >&2
  exit 2
fi
build=$1
out=$2
here=$(dirname "$0")
rm -rf "$out"
mkdir -p "$out"
"$build/bin/zebpack" --machine "$out/author" --import "$here/sample_addon/files" \
  "$here/sample_addon/manifest.txt" 'C:\dist\zeb51.bin'
"$build/bin/installer_road" "$out/author/drives/c/dist/zeb51.bin" "$out/machine"
