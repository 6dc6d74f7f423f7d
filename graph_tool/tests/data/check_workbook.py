#!/usr/bin/env python3
"""Checks a workbook the graph program wrote: sheets, Data cells, chart series and ranges,
statistics rows. Usage: check_workbook.py FILE key=value ..."""
import re
import sys
import zipfile

import openpyxl


def main():
    path = sys.argv[1]
    failures = []
    with zipfile.ZipFile(path) as z:
        charts = [n for n in z.namelist() if re.match(r"xl/charts/chart\d+\.xml$", n)]
        chart = z.read(charts[0]).decode("utf-8") if charts else ""
    book = openpyxl.load_workbook(path)
    for arg in sys.argv[2:]:
        key, _, value = arg.partition("=")
        if key == "sheets":
            got = ",".join(book.sheetnames)
            if got != value:
                failures.append(f"sheets {got!r}, expected {value!r}")
        elif key == "series":
            got = chart.count("<c:ser>")
            if got != int(value):
                failures.append(f"{got} series, expected {value}")
        elif key == "A1":
            got = book["Data"]["A1"].value
            if got != value:
                failures.append(f"A1 {got!r}, expected {value!r}")
        elif key == "statistic_rows":
            sheet = book["Statistic"]
            if sheet["A2"].value != "Variable Name":
                failures.append(f"Statistic A2 {sheet['A2'].value!r}")
            rows = [r for r in range(3, sheet.max_row + 1) if sheet.cell(r, 1).value]
            if len(rows) != int(value):
                failures.append(f"{len(rows)} statistic rows, expected {value}")
            elif rows and not isinstance(sheet.cell(3, 13).value, (int, float)):
                failures.append("row 3 has no total number of observations")
        elif key == "range":
            if f"<c:f>{value}</c:f>" not in chart:
                found = re.findall(r"<c:f>([^<]*)</c:f>", chart)
                failures.append(f"no series range {value} among {found}")
        else:
            failures.append(f"unknown check {key}")
    if failures:
        print("\n".join(failures))
        sys.exit(1)


main()
