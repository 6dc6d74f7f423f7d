#!/usr/bin/env python3
"""A plain parse of a soil file, the yardstick of the soil builder's read: every profile, site,
surface and layer line taken apart by its columns into lists of numbers, nothing stored.

    plain_parse.py FILE [RUNS]

prints the fastest and the median of RUNS parses (default 5) in milliseconds, as
"min_ms median_ms profiles layers".

The lines are taken as the file is read rather than split from it whole, and the interpreter's
cycle collector is off while it parses: with a list of every line and the collector passing
over the growing profiles again and again, the parse itself grew faster than its file.
"""
import gc
import statistics
import sys
import time

LAYER_COLUMNS = [(13 + 6 * k, 18 + 6 * k) for k in range(15)]
SURFACE_COLUMNS = [(8, 12), (14, 18), (20, 24), (26, 30), (32, 36), (38, 42)]


def number(line, first, last):
    field = line[first - 1:last]
    try:
        return float(field)  # blanks around the number are allowed
    except ValueError:
        field = field.strip()
        if not field:
            return -99.0
        try:
            return float(field.replace("D", "E").replace("d", "e"))
        except ValueError:
            return -99.0


def stored_lines(f):
    for line in f:
        line = line.rstrip(" \t\r\n")
        if line.strip() and not line.startswith("!"):
            yield line


def parse(f):
    profiles = []
    current = None
    in_layers = False
    lines = stored_lines(f)
    for line in lines:
        if line.startswith("*") and not line[:5].upper() == "*SOIL":
            next(lines, "")
            site = next(lines, "")
            next(lines, "")
            surface = next(lines, "")
            current = {
                "id": line[1:11].rstrip(),
                "source": line[13:24].strip(),
                "texture": line[25:30].strip(),
                "depth": number(line, 32, 36),
                "description": line[37:87].strip(),
                "site": site[1:12].strip(),
                "country": site[12:23].strip(),
                "lat": number(site, 26, 34),
                "long": number(site, 35, 43),
                "family": site[43:93].strip(),
                "scom": surface[1:6].strip(),
                "surface": [number(surface, a, b) for a, b in SURFACE_COLUMNS],
                "layers": [],
            }
            profiles.append(current)
            in_layers = False
            continue
        if line.startswith("@  SLB  SLMH") or line.startswith("@  SLB SLMH"):
            in_layers = True
        elif line.startswith("@"):
            in_layers = False
        elif in_layers and current is not None:
            current["layers"].append(
                (number(line, 2, 6), line[7:12].strip(),
                 [number(line, a, b) for a, b in LAYER_COLUMNS]))
    return profiles


def main():
    path = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    times = []
    profiles = []
    gc.disable()
    for _ in range(runs):
        profiles = None
        start = time.perf_counter()
        with open(path, encoding="latin-1", newline="\n") as f:
            profiles = parse(f)
        times.append((time.perf_counter() - start) * 1000)
    layers = sum(len(p["layers"]) for p in profiles)
    print(f"{min(times):.1f} {statistics.median(times):.1f} {len(profiles)} {layers}")


if __name__ == "__main__":
    main()
