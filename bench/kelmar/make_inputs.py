#!/usr/bin/env python3
"""Writes the Kelmar benchmark inputs into a suite folder made from demo/: 31 generated yearly
weather files BNCH2601.WTH ... BNCH5601.WTH and Sunflower/BENCH.INP, the demo treatment with
NYERS 30, FROPT 1 and every output on; and Sunflower/BENCHN.INP, the same with nitrogen (NITRO "Y",
two fertiliser rows) on weather generated from Weather/Climate/DEMO.CLI (WTHER "W")."""
import math
import os
import sys

suite = sys.argv[1]
weather = os.path.join(suite, "Weather")
for year in range(2026, 2057):
    days = 366 if (year % 4 == 0 and year % 100 != 0) or year % 400 == 0 else 365
    lines = ["*WEATHER DATA : Benchmark station", "",
             "@ INSI      LAT     LONG  ELEV   TAV   AMP REFHT WNDHT",
             "  BNCH   40.500   -4.250   620  14.5  22.0   2.0   2.0",
             "@DATE  SRAD  TMAX  TMIN  RAIN"]
    for d in range(1, days + 1):
        phase = math.cos(2 * math.pi * (d - 200) / 365.0)
        wobble = math.sin(d * 0.7 + year)  # day-to-day variation, the same in every run
        tmean = 14 + 9 * phase + 2 * wobble
        srad = 16 + 8 * phase + 2 * wobble
        rain = 12.0 if (d * 7 + year) % 9 == 0 else 0.0
        lines.append("%05d %5.1f %5.1f %5.1f %5.1f" % ((year % 100) * 1000 + d, srad,
                                                       tmean + 6, tmean - 6, rain))
    with open(os.path.join(weather, "BNCH%02d01.WTH" % (year % 100)), "w", newline="") as f:
        f.write("\r\n".join(lines) + "\r\n")

with open(os.path.join(suite, "Sunflower", "KELMAR.INP"), newline="") as f:
    inp = f.read().split("\r\n")


def put(line, col, text):
    line = line.ljust(col - 1 + len(text))
    return line[:col - 1] + text + line[col - 1 + len(text):]


inp[11] = put(inp[11], 16, "BNCH2601.WTH")
inp[14] = put(inp[14], 19, "30")
inp[18] = put(inp[18], 37, " 1")
with open(os.path.join(suite, "Sunflower", "BENCH.INP"), "w", newline="") as f:
    f.write("\r\n".join(inp))


# The nitrogen variant on generated weather.
n = list(inp)
n[11] = put(n[11], 16, "DEMO.CLI    ")
n[11] = n[11][:28] + "..\\Weather\\Climate\\"
n[15] = put(n[15], 26, "Y")
n[16] = put(n[16], 20, "W")
n[17] = put(n[17], 32, "R")
at = next(k for k, l in enumerate(n) if l.startswith("@F FDATE")) + 1
n[at:at] = ["   26120 FE005 AP002   10.   60.   -99   -99   -99   -99   -99",
            "   26160 FE001 AP002    5.   40.   -99   -99   -99   -99   -99"]
with open(os.path.join(suite, "Sunflower", "BENCHN.INP"), "w", newline="") as f:
    f.write("\r\n".join(n))
