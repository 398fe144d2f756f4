"""Synthesises an effect from layers such as "bell c6,e6,g6 0.3 gap=0.06"."""

import zlib

import numpy as np

from ..errors import ContentError, unknown
from . import audio
from .audio import RATE

LOUDNESS = -15
OPTIONS = {"at": 0, "gain": 1, "attack": 0.002, "decay": 5, "gap": 0.07, "times": 1, "wobble": 0, "room": 0}
WOBBLE_HERTZ = 11


def _partials(*partials):
    """A tone of (frequency ratio, strength, how much faster than the whole it dies) partials."""

    def tone(phase, progress, _):
        highest = np.pi / np.diff(phase).max()
        kept = [partial for partial in partials if partial[0] < highest]
        return sum(strength * np.sin(ratio * phase) * np.exp(-damping * progress) for ratio, strength, damping in kept)

    return tone


def _noise(phase, _, random):
    """A band of noise that follows the pitch."""
    width = 0.45 * np.diff(phase).mean() / (2 * np.pi)
    inphase, quadrature = (audio.low_noise(random, len(phase), width) for _ in range(2))
    return 0.45 * (inphase * np.cos(phase) + quadrature * np.sin(phase))


def _crowd(phase, progress, random):
    """Many open vowels round the pitch, each wandering and swelling by itself."""
    sound = 0.5 * _noise(phase * 3, progress, random)
    turns = np.linspace(0, 1, 3 + len(phase) * 5 // RATE)

    def wander(low, high):
        return np.interp(progress, turns, random.uniform(low, high, len(turns)))

    for _ in range(24):
        own = np.cumsum(np.gradient(phase) * random.uniform(0.6, 1.5) * wander(0.9, 1.1))
        sound += 0.22 * np.sin(own + 1.6 * np.sin(own)) * wander(0, 1) ** 2
    return sound


def _claps(phase, progress, random):
    hits = np.zeros(len(phase))
    hits[random.integers(len(phase), size=1 + len(phase) * 45 // RATE)] = 1
    return 1.5 * _noise(phase, progress, random) * np.convolve(hits, np.exp(-np.arange(900) / 180))[: len(phase)]


TIMBRES = {
    "sine": _partials((1, 1, 0)),
    "soft": _partials((1, 1, 0), (2, 0.25, 2), (3, 0.12, 3)),
    "square": _partials(*((n, 0.8 / n, n / 6) for n in range(1, 14, 2))),
    "saw": _partials(*((n, 0.6 / n, n / 8) for n in range(1, 17))),
    "pluck": _partials(*((n, 0.8 / n, 2.2 * (n - 1)) for n in range(1, 11))),
    "bell": _partials((1, 0.8, 0), (2, 0.3, 2), (3.01, 0.18, 4), (4.2, 0.15, 7), (5.43, 0.1, 12)),
    "wood": _partials((1, 1, 0), (3.93, 0.4, 14), (9.2, 0.15, 30)),
    "metal": _partials((1, 0.5, 0), (1.47, 0.4, 1), (2.09, 0.35, 1), (2.56, 0.3, 2), (3.9, 0.25, 3), (5.2, 0.2, 4)),
    "drum": _partials((1, 1, 0), (1.59, 0.5, 6), (2.14, 0.35, 10), (2.92, 0.25, 16)),
    "noise": _noise,
    "crowd": _crowd,
    "claps": _claps,
}


def _frequency(word):
    number = audio.note_number(word)
    return float(word) if number is None else audio.hertz(number)


def _stroke(timbre, pitch, seconds, options, random):
    time = np.arange(int(seconds * RATE)) / RATE
    progress = time / seconds
    path = np.log([_frequency(word) for word in pitch.split(">")])
    frequency = np.exp(np.interp(progress, np.linspace(0, 1, len(path)), path))
    frequency *= 2 ** (options["wobble"] / 12 * np.sin(2 * np.pi * WOBBLE_HERTZ * time))
    rise = np.minimum(1, time / options["attack"])
    fall = np.exp(-options["decay"] * np.maximum(0, time - options["attack"]) / seconds)
    sound = timbre(2 * np.pi * np.cumsum(frequency) / RATE, progress, random) * rise * fall * options["gain"]
    return audio.fade_out(sound, len(sound) // 8)


def _layer(text, random):
    timbre, pitches, seconds, *rest = text.split()
    options = dict(OPTIONS)
    if timbre not in TIMBRES:
        raise unknown("timbre", timbre, TIMBRES)
    for name, value in (word.split("=") for word in rest):
        if name not in OPTIONS:
            raise unknown("option", name, OPTIONS)
        options[name] = float(value)

    strokes = [_stroke(TIMBRES[timbre], pitch, float(seconds), options, random) for pitch in pitches.split(",")]
    strokes *= int(options["times"])
    sound = audio.overlay([(int(index * options["gap"] * RATE), stroke) for index, stroke in enumerate(strokes)])
    if options["room"]:
        sound = audio.overlay([(0, sound), (0, audio.reverberation(sound, 0.6) * options["room"])])
    return int(options["at"] * RATE), sound


def synthesise(recipe):
    """The mono sound of layers that are separated by " + "."""
    random = np.random.default_rng(zlib.crc32(recipe.encode()))
    try:
        sound = audio.overlay([_layer(layer, random) for layer in recipe.split(" + ")])
    except ValueError:
        raise ContentError(f"'{recipe}' is not of the form 'timbre pitches seconds option=value + ...'") from None
    return sound * audio.gain_to(sound, LOUDNESS, RATE // 10)
