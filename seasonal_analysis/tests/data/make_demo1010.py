#!/usr/bin/env python3
"""Writes DEMO1010.WTH: ten years (2010-2019) of daily weather for the demo station, drawn from a
seeded generator so the file is the same on every run. Usage: python3 make_demo1010.py"""
import math
import random

random.seed(1010)
lines = [
    "*WEATHER DATA : Demo Valley",
    "",
    "@ INSI      LAT     LONG  ELEV   TAV   AMP REFHT WNDHT",
    "  DEMO   40.500   -4.250   620  14.5  22.0   2.0   2.0",
    "@DATE  SRAD  TMAX  TMIN  RAIN",
]
for year in range(2010, 2020):
    days = 366 if year % 4 == 0 else 365
    # Each year gets its own wetness, so seasons differ in yield.
    wetness = random.uniform(0.6, 1.4)
    for day in range(1, days + 1):
        season = math.cos(2 * math.pi * (day - 196) / days)
        tmax = 19.0 + 12.0 * season + random.gauss(0, 2.5)
        tmin = tmax - 10.0 - random.uniform(0, 4)
        srad = max(2.0, 17.0 + 9.0 * season + random.gauss(0, 3))
        wet_chance = (0.25 - 0.15 * season) * wetness
        rain = round(random.expovariate(1 / 7.0), 1) if random.random() < wet_chance else 0.0
        lines.append(
            f"{year % 100:02d}{day:03d}{srad:6.1f}{tmax:6.1f}{tmin:6.1f}{rain:6.1f}")
with open("DEMO1010.WTH", "wb") as f:
    f.write(("\r\n".join(lines) + "\r\n").encode("ascii"))
