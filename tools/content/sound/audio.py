"""Arithmetic on recordings, which are arrays of frames by channels (or flat, when mono)."""

import re
import subprocess

import numpy as np

RATE = 44100
NOTE = re.compile(r"([a-g])([#b]?)(\d)$")
STEPS = {"c": 0, "d": 2, "e": 4, "f": 5, "g": 7, "a": 9, "b": 11}
ACCIDENTALS = {"": 0, "#": 1, "b": -1}


def note_number(name):
    """The MIDI number of a name such as c4 (60) or f#5, or None."""
    match = NOTE.match(name)
    return STEPS[match[1]] + ACCIDENTALS[match[2]] + 12 * (int(match[3]) + 1) if match else None


def hertz(number):
    return 440 * 2 ** ((number - 69) / 12)


def decibels(level):
    return 10 ** (level / 20)


def loudness(sound, window=RATE // 4):
    """The RMS of the louder stretches, so that rests and tails do not count."""
    power = np.square(sound).reshape(len(sound), -1).mean(axis=1)
    power = np.pad(power, (0, -len(power) % window)).reshape(-1, window).mean(axis=1)
    return float(np.sqrt(power[power >= power.max() / 4].mean()))


def gain_to(sound, level, window=RATE // 4, ceiling=0.88):
    """The gain that brings a sound to a loudness in dB, or as near as its peaks allow."""
    peak = float(np.abs(sound).max())
    return min(decibels(level) / loudness(sound, window), ceiling / peak) if peak > 0 else 0


def overlay(placed):
    """The sum of (first frame, sound) pairs."""
    result = np.zeros((max(at + len(sound) for at, sound in placed), *placed[0][1].shape[1:]))
    for at, sound in placed:
        result[at : at + len(sound)] += sound
    return result


def fade_out(sound, frames):
    frames = min(frames, len(sound))
    sound[len(sound) - frames :].T[...] *= np.linspace(1, 0, frames)
    return sound


def low_noise(random, frames, corner):
    """Noise of unit strength with nothing much above `corner`, given as a share of the sampling rate."""
    size = _fast_size(frames)
    spectrum = np.fft.rfft(random.standard_normal(size)) / (1 + (np.fft.rfftfreq(size) / corner) ** 4)
    noise = np.fft.irfft(spectrum, size)[:frames]
    return noise / noise.std()


def reverberation(mono, seconds, seed=0):
    """What a room gives back of a sound; it is longer by the room's time."""
    frames = int(seconds * RATE)
    room = low_noise(np.random.default_rng(seed), frames, 0.12) * np.exp(-6 * np.arange(frames) / frames)
    room[: RATE // 60] = 0
    length = len(mono) + frames
    size = _fast_size(length)
    spectrum = np.fft.rfft(mono, size) * np.fft.rfft(room / np.linalg.norm(room), size)
    rumble = np.clip(np.fft.rfftfreq(size, 1 / RATE) / 400, 0, 1)
    return np.fft.irfft(spectrum * rumble, size)[:length]


def _fast_size(frames):
    unit = 1 << max(0, frames.bit_length() - 4)
    return next(unit * factor for factor in (8, 9, 10, 12, 15, 16) if unit * factor >= frames)


def encode(sound, rate, quality):
    """The sound as Ogg Vorbis; the same sound always gives the same bytes."""
    channels = 1 if sound.ndim == 1 else sound.shape[1]
    samples = (np.clip(sound, -1, 1) * 32767).astype("<i2").tobytes()
    command = ["oggenc", "-Q", "-r", "-C", channels, "-R", rate, "-q", quality, "--serial", 1, "-o", "-", "-"]
    return subprocess.run(list(map(str, command)), input=samples, stdout=subprocess.PIPE, check=True).stdout
