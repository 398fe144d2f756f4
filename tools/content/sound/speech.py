"""Sings short calls such as "ya0 ho7~" in a cartoon voice: harmonics shaped by the formants of each vowel."""

import re

import numpy as np

from ..errors import ContentError
from . import audio

RATE = 22050
LOUDNESS = -15
SYLLABLE = re.compile(r"(sh|ch|[bdfghjklmnprstvwyz])?([aeiou]{1,2}|n)(-?\d+)(~*)([_^]?)$")
SYLLABLE_SECONDS = 0.125
BENDS = {"": -0.4, "^": 4, "_": -4}
PERIOD = 512
#: The first three formants in Hz.
MOUTHS = {
    "a": (820, 1250, 2750),
    "e": (520, 1950, 2650),
    "i": (320, 2350, 3050),
    "o": (500, 860, 2700),
    "u": (350, 1050, 2400),
    "n": (260, 1100, 2500),
    "r": (380, 1300, 1800),
}
#: The mouth that a consonant opens from, and its hiss as (Hz, seconds, strength).
CONSONANTS = {
    None: (None, None),
    **{letter: ("n", None) for letter in "mn"},
    **{letter: ("r", None) for letter in "lr"},
    **{letter: ("u", None) for letter in "wv"},
    "y": ("i", None),
    "b": ("u", (700, 0.008, 0.3)),
    "d": ("e", (3200, 0.008, 0.3)),
    "g": ("i", (1900, 0.012, 0.3)),
    "j": ("i", (3400, 0.03, 0.2)),
    "z": ("e", (5500, 0.03, 0.15)),
    "p": (None, (900, 0.015, 0.4)),
    "t": (None, (4200, 0.02, 0.35)),
    "k": (None, (2100, 0.028, 0.35)),
    "f": (None, (4500, 0.05, 0.1)),
    "h": (None, (1500, 0.05, 0.15)),
    "s": (None, (6500, 0.07, 0.2)),
    "sh": ("i", (3500, 0.07, 0.22)),
    "ch": ("i", (3800, 0.04, 0.3)),
}


def _period(mouth, pitch, speaker):
    """One cycle of a held vowel."""
    numbers = np.arange(1, PERIOD // 2 + 1)
    frequencies = numbers * pitch
    formants = zip(np.array(MOUTHS[mouth]) * speaker["mouth"], (130, 170, 240), (1, 0.8, 0.4))
    resonance = sum(height / (1 + ((frequencies - centre) / width) ** 2) for centre, width, height in formants)
    strengths = (resonance + 0.3 / numbers**2) / np.sqrt(numbers) * (frequencies < 6000)
    cycle = np.fft.irfft(np.append(0, strengths * np.exp(0.4j * numbers**2)))
    return cycle / cycle.std() * (0.5 if mouth == "n" else 1)


def _hiss(centre, seconds, strength, random):
    frames = int(seconds * RATE)
    carrier = np.cos(2 * np.pi * centre / RATE * np.arange(frames))
    return 2 * strength * audio.low_noise(random, frames, 0.3 * centre / RATE) * carrier * np.hanning(frames)


def _syllable(word, speaker, random):
    match = SYLLABLE.match(word)
    if not match:
        raise ContentError(f"'{word}' is no syllable")
    consonant, vowels, step, stretch, bend = match.groups()
    opening, hiss = CONSONANTS[consonant]
    seconds = SYLLABLE_SECONDS * (0.5 + 0.5 * len(vowels) + 1.1 * len(stretch)) / speaker["pace"]
    time = np.arange(int(seconds * RATE)) / RATE

    semitones = int(step) * speaker["range"] - 1.5 * np.exp(-time / 0.025) + BENDS[bend] * (time / seconds) ** 2
    semitones += speaker["vibrato"] * np.minimum(1, time / 0.2) * np.sin(2 * np.pi * 6.5 * time)
    pitch = speaker["pitch"] * 2 ** (semitones / 12)
    place = (np.cumsum(pitch) / RATE * PERIOD).astype(int) % PERIOD

    moments = [0, 0.3 * min(seconds, 0.15), 0.5 * seconds, 0.85 * seconds]
    mouths = [opening or vowels[0], vowels[0], vowels[0], vowels[-1]]
    sound = sum(
        _period(mouth, pitch.mean(), speaker)[place] * np.interp(time, moments, weights)
        for mouth, weights in zip(mouths, np.eye(len(mouths)))
    )
    sound *= 1 + speaker["rasp"] * audio.low_noise(random, len(time), 0.006)
    sound *= np.interp(time, [0, 0.015, 0.65 * seconds, seconds], [0, 1, 0.8, 0])
    return np.concatenate([_hiss(*hiss, random), sound]) if hiss else sound


def say(line, speaker):
    """The mono sound of syllables, with "." for a breath."""
    random = np.random.default_rng(0)
    breath = np.zeros(int(0.08 * RATE))
    sound = np.concatenate([breath if word == "." else _syllable(word, speaker, random) for word in line.split()])
    return sound * audio.gain_to(sound, LOUDNESS, RATE // 10)
