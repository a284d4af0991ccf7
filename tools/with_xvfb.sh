#!/bin/sh
# Runs a program on a virtual X display of its own: with_xvfb.sh PROGRAM [ARGS...]
# Tries displays from :57 up until an Xvfb starts on a free one (a display in use makes the
# server give up at once), so parallel runs never meet; the server ends with the program.
set -eu
work=$(mktemp -d)
xvfb=""
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT INT TERM
display=57
while [ $display -lt 120 ]; do
  : >"$work/display"
  Xvfb ":$display" -displayfd 3 -screen 0 1024x768x24 -nolisten tcp \
    3>"$work/display" 2>"$work/xvfb.log" &
  xvfb=$!
  i=0
  while [ ! -s "$work/display" ] && kill -0 $xvfb 2>/dev/null && [ $i -lt 200 ]; do
    sleep 0.05
    i=$((i + 1))
  done
  [ -s "$work/display" ] && break
  kill $xvfb 2>/dev/null || true
  wait $xvfb 2>/dev/null || true
  xvfb=""
  display=$((display + 1))
done
if [ -z "$xvfb" ]; then
  echo "with_xvfb: no Xvfb could start" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
rc=0
DISPLAY=:$display "$@" || rc=$?
exit $rc
