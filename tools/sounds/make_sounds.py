#!/usr/bin/env python3
"""Synthesises the game's sound effects and music loops into assets/Sound/ as small WAV files.

Standard library only; the output is deterministic, so re-running it reproduces the same files.
Usage: tools/sounds/make_sounds.py [output folder]
"""
import math
import os
import struct
import sys
import wave

RATE = 22050


def note(name):
    """Frequency of a note name such as 'C5' or 'F#4'."""
    names = {"C": -9, "C#": -8, "D": -7, "D#": -6, "E": -5, "F": -4, "F#": -3, "G": -2, "G#": -1,
             "A": 0, "A#": 1, "B": 2}
    pitch, octave = name[:-1], int(name[-1])
    return 440.0 * 2 ** ((names[pitch] + 12 * (octave - 4)) / 12)


def wave_at(kind, phase):
    if kind == "sine":
        return math.sin(2 * math.pi * phase)
    if kind == "square":
        return 0.6 if (phase % 1) < 0.5 else -0.6
    if kind == "triangle":
        p = phase % 1
        return 4 * p - 1 if p < 0.5 else 3 - 4 * p
    raise ValueError(kind)


def tone(buf, start, length, freq, volume=0.5, kind="sine", attack=0.005, release=0.05, slide=0.0):
    """Adds one tone to `buf` (a list of floats); `slide` bends the pitch by that factor over the note."""
    first = int(start * RATE)
    count = int(length * RATE)
    if len(buf) < first + count:
        buf.extend([0.0] * (first + count - len(buf)))
    phase = 0.0
    for i in range(count):
        t = i / RATE
        env = min(1.0, t / attack) if attack > 0 else 1.0
        tail = length - t
        if tail < release:
            env *= max(0.0, tail / release)
        f = freq * (1 + slide * (t / length))
        phase += f / RATE
        buf[first + i] += volume * env * wave_at(kind, phase)


def save(folder, name, buf, peak=0.85):
    top = max(1e-9, max(abs(v) for v in buf))
    scale = peak / top if top > peak else 1.0
    frames = b"".join(struct.pack("<h", int(max(-1, min(1, v * scale)) * 32767)) for v in buf)
    with wave.open(os.path.join(folder, name + ".wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def effects(folder):
    b = []
    tone(b, 0, 0.06, 1800, 0.5, "square", release=0.04, slide=-0.3)
    save(folder, "click", b)

    b = []
    tone(b, 0, 0.09, note("E5"), 0.45, "triangle")
    tone(b, 0.07, 0.12, note("A4"), 0.45, "triangle")
    save(folder, "close", b)

    b = []
    tone(b, 0, 0.12, note("C6"), 0.35, "sine", release=0.08)
    tone(b, 0.08, 0.2, note("G6"), 0.3, "sine", release=0.15)
    save(folder, "common", b)

    b = []
    tone(b, 0, 0.16, 180, 0.4, "square", slide=-0.2)
    tone(b, 0.18, 0.22, 140, 0.4, "square", slide=-0.25)
    save(folder, "error", b)

    b = []
    for i, n in enumerate(["C5", "E5", "G5", "C6"]):
        tone(b, i * 0.07, 0.18, note(n), 0.32, "triangle", release=0.1)
    save(folder, "right", b)

    b = []
    for i, n in enumerate(["G4", "C5", "E5", "G5"]):
        tone(b, i * 0.12, 0.14, note(n), 0.3, "square", release=0.06)
    for n in ["C5", "E5", "G5", "C6"]:
        tone(b, 0.5, 0.7, note(n), 0.18, "triangle", release=0.4)
    save(folder, "congratulate", b)

    b = []
    tone(b, 0, 0.08, note("B5"), 0.35, "square", release=0.03)
    tone(b, 0.06, 0.25, note("E6"), 0.35, "square", release=0.2)
    save(folder, "coin", b)


def music(folder, name, melody, bass, beat):
    """A loop: `melody` and `bass` are lists of (note or None, beats)."""
    b = []
    t = 0.0
    for n, beats in melody:
        if n:
            tone(b, t, beats * beat * 0.95, note(n), 0.22, "square", attack=0.01, release=0.06)
        t += beats * beat
    total = t
    t = 0.0
    for n, beats in bass:
        if n:
            tone(b, t, beats * beat * 0.9, note(n), 0.3, "triangle", attack=0.01, release=0.05)
        t += beats * beat
    b.extend([0.0] * max(0, int(total * RATE) - len(b)))
    save(folder, name, b[: int(total * RATE)], peak=0.6)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets", "Sound")
    os.makedirs(folder, exist_ok=True)
    effects(folder)
    music(folder, "bgMain",
          [("C5", 1), ("E5", 1), ("G5", 1), ("E5", 1), ("F5", 1), ("A5", 1), ("G5", 2),
           ("E5", 1), ("G5", 1), ("C6", 1), ("G5", 1), ("F5", 1), ("D5", 1), ("C5", 2)],
          [("C3", 2), ("G3", 2), ("F3", 2), ("C3", 2), ("A2", 2), ("E3", 2), ("F3", 2), ("G3", 2)],
          beat=0.25)
    music(folder, "bgGame",
          [("A4", 1), (None, 1), ("C5", 1), ("E5", 1), ("D5", 2), ("C5", 2),
           ("G4", 1), (None, 1), ("B4", 1), ("D5", 1), ("C5", 2), ("A4", 2)],
          [("A2", 4), ("F2", 4), ("G2", 4), ("A2", 4)],
          beat=0.3)


if __name__ == "__main__":
    main()
