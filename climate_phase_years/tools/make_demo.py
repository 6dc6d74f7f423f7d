#!/usr/bin/env python3
"""Writes the climate-phase program's demo inputs: ten years of history for station DEMO
(2016-2025) as yearly files and one integrated file, and the reference season (the first 120
days of 2026, taken from the demo's DEMO2601.WTH). Synthetic weather from a fixed seed, so the
files come out the same on every run; not a climate record.

Usage: make_demo.py <demo folder>
"""
import math
import os
import sys

HEAD = [
    "*WEATHER DATA : Demo Valley",
    "",
    "@ INSI      LAT     LONG  ELEV   TAV   AMP REFHT WNDHT",
    "  DEMO   40.500   -4.250   620  14.5  22.0   2.0   2.0",
    "@DATE  SRAD  TMAX  TMIN  RAIN",
]

# A phase shifts each year's temperatures and rain a little: cold years cooler and wetter.
PHASES = {2016: +1.2, 2017: -0.9, 2018: 0.1, 2019: 0.3, 2020: -1.1,
          2021: -0.7, 2022: -1.3, 2023: +0.9, 2024: +1.4, 2025: -0.2}


class Lcg:
    """A small linear congruential generator: the same numbers everywhere."""

    def __init__(self, seed):
        self.state = seed

    def uniform(self):
        self.state = (self.state * 1103515245 + 12345) % 2147483648
        return self.state / 2147483648.0


def leap(year):
    return year % 4 == 0 and (year % 100 != 0 or year % 400 == 0)


def year_days(year, rng):
    anomaly = PHASES[year]
    days = []
    wet = False
    for doy in range(1, (366 if leap(year) else 365) + 1):
        season = math.cos(2 * math.pi * (doy - 200) / 365.0)
        noise = rng.uniform() - 0.5
        wet = rng.uniform() < (0.45 if wet else 0.18) - 0.03 * anomaly
        srad = 15.5 + 9.5 * season + 6.0 * noise - (4.0 if wet else 0.0)
        tmax = 18.5 + 11.5 * season + anomaly + 5.0 * (rng.uniform() - 0.5) - (2.5 if wet else 0)
        tmin = tmax - 9.0 - 4.0 * rng.uniform() + (3.0 if wet else 0.0)
        rain = round(-math.log(1.0 - rng.uniform() * 0.999) * (7.0 - 1.5 * anomaly), 1) if wet else 0.0
        days.append((year % 100 * 1000 + doy, max(srad, 1.0), tmax, tmin, rain))
    return days


def row(day):
    date, srad, tmax, tmin, rain = day
    return "%05d%6.1f%6.1f%6.1f%6.1f" % (date, srad, tmax, tmin, rain)


def write(path, lines):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write("".join(line + "\r\n" for line in lines).encode("latin-1"))


def main():
    demo = sys.argv[1] if len(sys.argv) > 1 else "demo"
    rng = Lcg(45045)
    history = os.path.join(demo, "Weather", "History")
    every = []
    for year in sorted(PHASES):
        days = year_days(year, rng)
        every += days
        write(os.path.join(history, "DEMO%02d01.WTH" % (year % 100)), HEAD + [row(d) for d in days])
    write(os.path.join(history, "Integrated", "DEMO1610.WTH"), HEAD + [row(d) for d in every])

    # The reference: what has been observed of 2026 so far.
    with open(os.path.join(demo, "Weather", "DEMO2601.WTH"), "rb") as f:
        observed = f.read().decode("latin-1").splitlines()
    data = [line for line in observed if line[:2] == "26" and line[2:5].isdigit()]
    write(os.path.join(demo, "Tools", "Olbrek", "DEMO2601.WTH"),
          HEAD + [line[:29] for line in data[:120]])


if __name__ == "__main__":
    main()
