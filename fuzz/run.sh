#!/bin/sh
# Builds the fuzz targets with clang and runs Body::restore's for a bounded time (FUZZ_SECONDS,
# 50 by default) on a scratch copy of the seed corpus, then the DXF polyline reader's
# (DXF_FUZZ_SECONDS, 30 by default), then the install store reader's (STORE_FUZZ_SECONDS, 30
# by default; a single allocation above 64 MB counts as a finding).
# A finding stops with a non-zero status and leaves the input in build-fuzz/; keep it under
# tests/modeler/topology/data/fuzz_regressions (or tests/modeler/draw/data/dxf_seeds,
# tests/installer/filetools/data/seeds).
set -eu
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-50}"
build=build-fuzz
CXX=clang++ cmake -S fuzz -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null
rm -rf "$build/corpus"
mkdir -p "$build/corpus"
cp tests/modeler/topology/data/seeds/*.bin tests/modeler/topology/data/fuzz_regressions/* \
  "$build/corpus/" 2>/dev/null || true
ASAN_OPTIONS=detect_leaks=1 "$build/body_restore_fuzzer" -max_total_time="$seconds" \
  -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$build/" "$build/corpus"
rm -rf "$build/dxf-corpus"
mkdir -p "$build/dxf-corpus"
cp tests/modeler/draw/data/dxf_seeds/* "$build/dxf-corpus/"
ASAN_OPTIONS=detect_leaks=1 "$build/dxf_reader_fuzzer" -max_total_time="${DXF_FUZZ_SECONDS:-30}" \
  -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -dict=fuzz/dxf.dict \
  -artifact_prefix="$build/dxf-" \
  "$build/dxf-corpus"
rm -rf "$build/store-corpus"
mkdir -p "$build/store-corpus"
cp tests/installer/filetools/data/seeds/* "$build/store-corpus/"
ASAN_OPTIONS=detect_leaks=1 "$build/store_reader_fuzzer" -max_total_time="${STORE_FUZZ_SECONDS:-30}" \
  -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=64 -print_final_stats=1 \
  -artifact_prefix="$build/store-" "$build/store-corpus"
