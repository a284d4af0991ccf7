#!/bin/sh
# Builds the system and runs the demo's roads (output in out/demo) on a machine that may hold
# no more than git and a shell: installs what is missing first, with apt-get as root and
# through sudo otherwise.
set -eu
cd "$(dirname "$0")"
tools/install-deps.sh
exec make demo
