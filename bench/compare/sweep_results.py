#!/usr/bin/env python3
"""Turns sweep_bench's JSON output into the RESULT lines that compare_table.py joins.

   sweep_results.py <benchmark json>

Prints "RESULT <shape>/<n> <seconds> <volume>" per run, the time being the real time of one
iteration."""
import json
import sys

SCALE = {'ns': 1e-9, 'us': 1e-6, 'ms': 1e-3, 's': 1.0}

with open(sys.argv[1]) as f:
    runs = json.load(f)['benchmarks']
for run in runs:
    if run.get('run_type') != 'iteration':
        continue
    seconds = run['real_time'] * SCALE[run['time_unit']]
    print('RESULT %s %.6g %.12g' % (run['name'], seconds, run['volume']))
