#!/usr/bin/env python3
"""Opens the workbooks of the export test with another reader (openpyxl) and checks what a user
of the spreadsheet would see: sheet name, bold heading, widths, row limits, text kept as text."""
import os
import subprocess
import sys
import tempfile

import openpyxl


def main():
    tests = sys.argv[1]
    with tempfile.TemporaryDirectory() as out:
        env = dict(os.environ, LOMEDA_WORKBOOK_OUT=out)
        subprocess.run([tests, "--gtest_filter=Workbook.*"], env=env, check=True)

        book = openpyxl.load_workbook(os.path.join(out, "limit100.xlsx"))
        assert book.sheetnames == ["AbsDb"], book.sheetnames
        sheet = book["AbsDb"]
        assert [c.value for c in sheet[1]] == ["FileName", "Wide", "WSTA", "V_1_HWAH"]
        assert all(c.font.b for c in sheet[1])
        assert sheet["D1"].alignment.horizontal == "right"
        assert sheet["A1"].alignment.horizontal in (None, "general")
        # Records 1..100 in rows 2..101.
        assert sheet.max_row == 101, sheet.max_row
        assert sheet["A2"].value == "007" and sheet["A2"].data_type == "s"
        assert sheet["D2"].value == 1001.5 and sheet["D2"].data_type == "n"
        assert sheet["A101"].value == "F100.OSU"
        # Widths: display width + 2, at most 50 (the file stores a little padding).
        widths = {k: sheet.column_dimensions[k].width for k in "ABCD"}
        for col, expected in {"A": 22, "B": 50, "C": 10, "D": 12}.items():
            assert abs(widths[col] - expected) < 1, (col, widths[col])

        empty = openpyxl.load_workbook(os.path.join(out, "limit0.xlsx"))["AbsDb"]
        assert empty.max_row == 1, empty.max_row

        ticked = openpyxl.load_workbook(os.path.join(out, "ticked.xlsx"))["AbsDb"]
        assert [c.value for c in ticked[1]] == ["FileName", "WSTA", "V_1_HWAH"]
        assert ticked.max_row == 151
    print("workbooks as expected")


if __name__ == "__main__":
    main()
