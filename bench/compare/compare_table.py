#!/usr/bin/env python3
"""Joins the RESULT lines of the modelers' runs into one table of times and ratios.

   compare_table.py facetrix=<file> [cgal=<file>] [manifold=<file>] ...

A ratio is our time divided by the other modeler's; "agrees" checks each other modeler's
result volume against ours (relative 1e-6)."""
import sys


def read(path):
    rows = {}
    with open(path) as f:
        for line in f:
            w = line.split()
            if len(w) >= 3 and w[0] == 'RESULT':
                rows[w[1]] = (float(w[2]), float(w[3]))
            elif len(w) >= 2 and w[0] == 'FAILED':
                rows[w[1]] = w[2] if len(w) > 2 else 'failed'
    return rows


def main():
    runs = []
    for arg in sys.argv[1:]:
        name, path = arg.split('=', 1)
        runs.append((name, read(path)))
    ours = runs[0][1]
    others = runs[1:]
    head = ['case', runs[0][0] + ' ms']
    for name, _ in others:
        head += [name + ' ms', 'ratio', 'volume agrees']
    print('| ' + ' | '.join(head) + ' |')
    print('|' + '---|' * len(head))
    for case in ours:
        mine = ours[case]
        if isinstance(mine, str):
            row = [case, 'fails: ' + mine]
            mine = None
        else:
            row = [case, '%.3f' % (mine[0] * 1e3)]
        for _, rows in others:
            theirs = rows.get(case)
            if theirs is None or isinstance(theirs, str):
                row += ['fails: ' + theirs if theirs else '-', '-', '-']
                continue
            row.append('%.3f' % (theirs[0] * 1e3))
            if mine is None:
                row += ['-', '-']
                continue
            row.append('%.3f' % (mine[0] / theirs[0]))
            rel = abs(mine[1] - theirs[1]) / max(abs(mine[1]), 1e-300)
            row.append('yes' if rel <= 1e-6 else 'no (%.1e)' % rel)
        print('| ' + ' | '.join(row) + ' |')


main()
