#!/usr/bin/env python3
"""Independent reference for the nearest-cultivar search: reads the outcome table and prints the
1-based row nearest to the observed values under each measure (euclidean5, euclidean4, cosine),
the first row winning ties.

usage: nearest_argmin.py crop.txt anthesis maturity yield biomass lai
"""
import math
import sys

W = [1.6, 1.0, 6.5, 4.1, 27.0]


def rows(path):
    with open(path, 'rb') as f:
        lines = f.read().decode('latin-1').splitlines()
    for line in lines[1:]:
        fields = line.split()
        if fields:
            yield [float(x) for x in fields[1:6]]


def main():
    path = sys.argv[1]
    o = [float(x) for x in sys.argv[2:7]]
    best = {'euclidean5': None, 'euclidean4': None, 'cosine': None}
    for n, s in enumerate(rows(path), start=1):
        d = {
            'euclidean5': math.sqrt(sum(W[i] * (o[i] - s[i]) ** 2 for i in range(5))),
            'euclidean4': math.sqrt(sum(W[i] * (o[i] - s[i]) ** 2 for i in range(4))),
            'cosine': 1 - sum(o[i] * s[i] for i in range(5)) /
            math.sqrt(sum(x * x for x in o) * sum(x * x for x in s)),
        }
        for k, v in d.items():
            if best[k] is None or v < best[k][1]:
                best[k] = (n, v)
    for k in ('euclidean5', 'euclidean4', 'cosine'):
        print(k, best[k][0])


main()
