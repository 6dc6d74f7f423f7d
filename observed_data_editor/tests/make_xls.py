#!/usr/bin/env python3
"""Writes a small .xls workbook for the import tests: the rows are given as arguments, cells
separated by commas; cells that read as numbers are written as numbers."""
import sys

import xlwt

out = sys.argv[1]
book = xlwt.Workbook()
sheet = book.add_sheet("Sheet1")
for r, row in enumerate(sys.argv[2:]):
    for c, cell in enumerate(row.split(",")):
        if cell == "":
            continue
        try:
            sheet.write(r, c, float(cell))
        except ValueError:
            sheet.write(r, c, cell)
book.save(out)
