#!/bin/sh
# Installs the Debian packages the build, tests and benchmarks need, only those that are
# missing (quiet and idempotent): with apt-get as root, through sudo otherwise. Needs nothing
# but a shell and dpkg, so that it runs first on a bare machine.
set -eu
packages="cmake make g++ clang clang-format libgtest-dev libgmock-dev libbenchmark-dev python3
  python3-ezdxf python3-matplotlib libfltk1.3-dev libpng-dev fonts-dejavu-core xvfb imagemagick"
missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "installing:$missing"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "install-deps: not root and no sudo; as root run: apt-get install$missing" >&2
    exit 1
  fi
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
# shellcheck disable=SC2086
$sudo apt-get install -y -qq --no-install-recommends $missing >/dev/null
