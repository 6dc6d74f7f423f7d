#!/usr/bin/env python3
"""Writes the weather manager's sounds (short tones of our own) into a Sounds folder.

    weather_manager/tools/make_sounds.py demo/Tools/Skyrel/Sounds
"""
import math
import struct
import sys
import wave
from pathlib import Path

RATE = 22050

# name: notes as (frequency in Hz, length in seconds); 0 Hz is a pause.
SOUNDS = {
    "SKZ.wav": [(880, 0.12), (1175, 0.18)],                 # About
    "MS.wav": [(660, 0.15)],
    "Welcome.wav": [(523, 0.12), (659, 0.12), (784, 0.22)],  # at start
    "Start.wav": [(784, 0.10), (0, 0.04), (784, 0.10)],
    "Undefined.wav": [(440, 0.10)],
}


def samples(notes):
    for freq, seconds in notes:
        count = int(RATE * seconds)
        fade = max(1, int(RATE * 0.01))
        for i in range(count):
            if freq == 0:
                yield 0
                continue
            envelope = min(1.0, i / fade, (count - 1 - i) / fade)
            yield int(12000 * envelope * math.sin(2 * math.pi * freq * i / RATE))


def main():
    folder = Path(sys.argv[1])
    folder.mkdir(parents=True, exist_ok=True)
    for name, notes in SOUNDS.items():
        with wave.open(str(folder / name), "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(b"".join(struct.pack("<h", s) for s in samples(notes)))


if __name__ == "__main__":
    main()
