#!/usr/bin/env python3
"""Writes the game's sound effects and music loops into assets/audio/.

Every clip is synthesised here, so the repository carries no recorded sound. The output is
16-bit PCM mono at 22050 Hz; the same run always writes the same bytes.

    python3 scripts/make-sounds.py
"""

import math
import random
import struct
import wave
from pathlib import Path

RATE = 22050
OUT = Path(__file__).resolve().parent.parent / "assets" / "audio"


def note(name):
    """Frequency of a note such as 'A4' or 'C#5' (equal temperament, A4 = 440 Hz)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = steps[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semis += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semis -= 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2 ** ((semis + 12 * (octave - 4)) / 12)


def silence(seconds):
    return [0.0] * int(RATE * seconds)


def tone(freq, seconds, volume=0.5, attack=0.005, release=0.05, shape="sine", slide=0.0):
    """One note with a linear attack and release; `slide` bends the pitch by that ratio."""
    n = int(RATE * seconds)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = freq * (1 + slide * i / max(n - 1, 1))
        phase += 2 * math.pi * f / RATE
        if shape == "square":
            v = 1.0 if math.sin(phase) >= 0 else -1.0
            v *= 0.5
        elif shape == "triangle":
            v = 2 / math.pi * math.asin(math.sin(phase))
        else:
            v = math.sin(phase) + 0.25 * math.sin(2 * phase)
        env = 1.0
        if t < attack:
            env = t / attack
        left = seconds - t
        if left < release:
            env *= max(left / release, 0.0)
        out.append(v * env * volume)
    return out


def noise(seconds, volume=0.3, seed=7, decay=20.0):
    rnd = random.Random(seed)
    n = int(RATE * seconds)
    return [rnd.uniform(-1, 1) * volume * math.exp(-decay * i / RATE) for i in range(n)]


def mix(*tracks):
    n = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(n)]


def seq(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def at(seconds, samples):
    return silence(seconds) + samples


def loop(chords, beat, volume):
    """A soft pad: each chord for one beat, with a bass note, ending where it starts."""
    out = []
    for chord in chords:
        voices = [tone(note(n), beat, volume, attack=0.08, release=0.12, shape="triangle")
                  for n in chord[1:]]
        bass = tone(note(chord[0]), beat, volume * 1.2, attack=0.02, release=0.1)
        out.extend(mix(bass, *voices))
    return out


def write(name, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = 1.0 if peak <= 0.95 else 0.95 / peak
    frames = b"".join(struct.pack("<h", int(round(s * scale * 32767))) for s in samples)
    with wave.open(str(OUT / name), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    effects = {
        "button_click.wav": mix(tone(1400, 0.05, 0.5, attack=0.001, release=0.04),
                                noise(0.02, 0.2, seed=1, decay=200)),
        "match.wav": seq(tone(note("E5"), 0.09, 0.45), tone(note("A5"), 0.16, 0.45)),
        "win.wav": mix(*[at(0.09 * i, tone(note(n), 0.5 - 0.09 * i, 0.35, release=0.2))
                         for i, n in enumerate(["C5", "E5", "G5", "C6"])]),
        "match_fail.wav": seq(tone(note("E3"), 0.15, 0.45, shape="square"),
                              tone(note("C3"), 0.25, 0.45, shape="square", slide=-0.1)),
        "coin_move.wav": seq(tone(note("B5"), 0.06, 0.4, attack=0.001, release=0.01),
                             tone(note("E6"), 0.18, 0.4, attack=0.001, release=0.15)),
        "hint.wav": mix(tone(note("G5"), 0.35, 0.3, release=0.25),
                        at(0.08, tone(note("D6"), 0.27, 0.25, release=0.2))),
        "screenshot.wav": seq(noise(0.05, 0.6, seed=2, decay=60), silence(0.04),
                              noise(0.08, 0.5, seed=3, decay=40)),
        "claim_extra_word.wav": mix(*[at(0.06 * i, tone(note(n), 0.22, 0.3, release=0.15))
                                      for i, n in enumerate(["E5", "G#5", "B5", "E6", "G#6"])]),
        "slider_show.wav": tone(500, 0.14, 0.25, attack=0.03, release=0.08, slide=0.6),
        "slider_hide.wav": tone(800, 0.14, 0.25, attack=0.03, release=0.08, slide=-0.4),
    }
    music = {
        "music_menu.wav": loop([("C3", "E4", "G4"), ("A2", "C4", "E4"),
                                ("F2", "A3", "C4"), ("G2", "B3", "D4")], 0.75, 0.12),
        "music_main_0.wav": loop([("D3", "F4", "A4"), ("Bb2", "D4", "F4"),
                                  ("C3", "E4", "G4"), ("A2", "C#4", "E4")], 0.75, 0.12),
        "music_main_1.wav": loop([("G2", "B3", "D4"), ("E3", "G3", "B3"),
                                  ("C3", "E4", "G4"), ("D3", "F#4", "A4")], 0.75, 0.12),
        "music_main_2.wav": loop([("F2", "A3", "C4"), ("C3", "E4", "G4"),
                                  ("D3", "F4", "A4"), ("Bb2", "D4", "F4")], 0.75, 0.12),
    }
    for name, samples in {**effects, **music}.items():
        write(name, samples)


if __name__ == "__main__":
    main()
