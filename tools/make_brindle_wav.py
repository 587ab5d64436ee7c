#!/usr/bin/env python3
"""Writes resources/Brindle.wav, the start-up sound played when the chosen one cannot be
opened: 0.3 s of two rising bell-like notes, 22050 Hz, mono, 16-bit. Standard library only.
Usage: tools/make_brindle_wav.py [OUT.wav]"""
import math
import struct
import sys
import wave

RATE = 22050
SECONDS = 0.3
NOTES = ((0.0, 660.0), (0.12, 990.0))  # start in seconds, frequency in Hz


def sample(t):
    value = 0.0
    for start, freq in NOTES:
        if t >= start:
            age = t - start
            envelope = math.exp(-age * 14.0) * min(1.0, age * 400.0)
            value += envelope * (math.sin(2 * math.pi * freq * age) + 0.3 * math.sin(4 * math.pi * freq * age))
    # A short fade keeps the end free of a click.
    fade = min(1.0, (SECONDS - t) * 100.0)
    return max(-1.0, min(1.0, 0.45 * value * fade))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "resources/Brindle.wav"
    frames = bytearray()
    for i in range(int(RATE * SECONDS)):
        frames += struct.pack("<h", int(round(sample(i / RATE) * 32767)))
    with wave.open(out, "wb") as wav:
        wav.setnchannels(1)
        wav.setsampwidth(2)
        wav.setframerate(RATE)
        wav.writeframes(bytes(frames))


if __name__ == "__main__":
    main()
