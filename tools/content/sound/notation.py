"""Turns the text of a score's section into notes."""

import re
from typing import NamedTuple

from ..errors import ContentError, unknown
from .audio import ACCIDENTALS, STEPS, note_number

BEATS_PER_BAR = 4
CHORD = re.compile(r"([A-G])([#b]?)(.*)$")
QUALITIES = {
    "": (0, 4, 7),
    "m": (0, 3, 7),
    "7": (0, 4, 7, 10),
    "m7": (0, 3, 7, 10),
    "M7": (0, 4, 7, 11),
    "sus": (0, 5, 7),
    "dim": (0, 3, 6),
}
#: Chord tones as (index in the chord, octaves up).
DEGREES = {"1": (0, 0), "3": (1, 0), "5": (2, 0), "8": (0, 1), "10": (1, 1), "12": (2, 1), "15": (0, 2)}
DRUMS = {
    "k": 36,  # kick
    "r": 37,  # rim
    "s": 38,  # snare
    "p": 39,  # clap
    "h": 42,  # closed hi-hat
    "l": 43,  # low tom
    "o": 46,  # open hi-hat
    "m": 47,  # middle tom
    "c": 49,  # crash
    "t": 50,  # high tom
    "b": 54,  # tambourine
    "w": 76,  # wood block
    "g": 81,  # triangle
    "z": 82,  # shaker
}
VELOCITIES = {"!": 120, "?": 68}
PLAIN_VELOCITY = 98


class Note(NamedTuple):
    start: float  # in beats
    length: float
    key: int
    velocity: int


def bars_of(line, figures):
    """The words of each bar, with the names of figures replaced by their bars."""
    bars = []
    for bar in str(line).split("|"):
        bars += bars_of(figures[bar.strip()], {}) if bar.strip() in figures else [bar.split()]
    if not all(bars):
        raise ContentError(f"an empty bar in '{line}'")
    return bars


def notes_of(line, chords, part, figures, swing):
    """The notes of a line, which repeats until the chords end."""
    bars = bars_of(line, figures)
    if len(chords) % len(bars):
        raise ContentError(f"{len(bars)} bars do not fill a section of {len(chords)}: '{line}'")
    notes, sounding = [], 0
    for number, bar_chords in enumerate(chords):
        words = bars[number % len(bars)]
        if 48 % len(words):
            raise ContentError(f"{len(words)} steps do not divide a bar: '{' '.join(words)}'")
        for index, word in enumerate(words):
            start, end = (_swung(BEATS_PER_BAR * (number + step / len(words)), swing) for step in (index, index + 1))
            if word == "-":
                held = slice(len(notes) - sounding, None)
                notes[held] = [note._replace(length=end - note.start) for note in notes[held]]
                continue
            chord = bar_chords[index * len(bar_chords) // len(words)]
            keys = [] if word == "." else _keys(word.rstrip("!?"), chord, part)
            notes += [Note(start, end - start, key, VELOCITIES.get(word[-1], PLAIN_VELOCITY)) for key in keys]
            sounding = len(keys)
    return notes


def _swung(beat, swing):
    """Delays the middle of every beat by `swing` beats."""
    whole, share = divmod(beat, 1)
    return whole + share + swing * (1 - abs(2 * share - 1))


def _keys(word, chord, part):
    if "kit" in part:
        if any(letter not in DRUMS for letter in word):
            raise unknown("drum", word, DRUMS)
        return [DRUMS[letter] for letter in word]
    if (number := note_number(word)) is not None:
        return [number + 12 * part.get("octave", 0)]

    root, intervals = _parse_chord(chord)
    lowest = note_number(part.get("from", "g3"))
    if word == "x":
        return [lowest + (root + interval - lowest) % 12 for interval in intervals]
    if word not in DEGREES:
        raise ContentError(f"'{word}' is no note, chord tone or figure")
    tone, octaves = DEGREES[word]
    return [lowest + (root - lowest) % 12 + intervals[tone] + 12 * octaves]


def _parse_chord(name):
    match = CHORD.match(name)
    if not match or match[3] not in QUALITIES:
        raise ContentError(f"'{name}' is no chord")
    return STEPS[match[1].lower()] + ACCIDENTALS[match[2]], QUALITIES[match[3]]
