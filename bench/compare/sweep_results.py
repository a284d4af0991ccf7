#!/usr/bin/env python3
"""Turns sweep_bench's JSON output into the RESULT lines that compare_table.py joins.

   sweep_results.py <benchmark json>

Prints "RESULT <shape>/<n> <seconds> <volume>" per case, the time being the best real time of
one iteration over the repetitions (as the other runners take the best of several runs)."""
import json
import sys

SCALE = {'ns': 1e-9, 'us': 1e-6, 'ms': 1e-3, 's': 1.0}

with open(sys.argv[1]) as f:
    runs = json.load(f)['benchmarks']
best = {}
for run in runs:
    if run.get('run_type') != 'iteration':
        continue
    name = run.get('run_name', run['name'])
    seconds = run['real_time'] * SCALE[run['time_unit']]
    if name not in best or seconds < best[name][0]:
        best[name] = (seconds, run['volume'])
for name, (seconds, volume) in best.items():
    print('RESULT %s %.6g %.12g' % (name, seconds, volume))
