#!/bin/sh
# Installs the Debian packages the build, tests and benchmarks need, only
# those that are missing (quiet and idempotent). Uses sudo when not root.
set -eu
packages="cmake make g++ clang libgtest-dev libgmock-dev libbenchmark-dev python3 python3-ezdxf libfltk1.3-dev libpng-dev fonts-dejavu-core xvfb imagemagick"
missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "installing:$missing"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
# shellcheck disable=SC2086
$sudo apt-get install -y -qq --no-install-recommends $missing >/dev/null
