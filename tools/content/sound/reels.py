"""Puts many short sounds on one wave, which is far smaller and quicker to decode than a wave for each."""

import numpy as np

from ..errors import ContentError
from . import audio, effects, speech
from .audio import RATE
from .formats import NO_BLOCK, Block, Cue, Track, Wave

GAP = 2048  # keeps a sound's coding noise out of its neighbours


def _reel(sounds, rate, quality):
    """The wave, and the clip of each sound."""
    clips, pieces, start = {}, [], 0
    for name, sound in sounds.items():
        clips[name] = start, len(sound)
        pieces += [sound, np.zeros(GAP)]
        start += len(sound) + GAP
    return Wave(rate, 1, start, audio.encode(np.concatenate(pieces), rate, quality)), clips


def _variants(cue):
    """The recipe for each label of the cue's selector."""
    return cue["sound"] if "selector" in cue else {"": cue["sound"]}


def effect_cues(cues):
    """The synthesised cues of a sheet, by name."""
    sounds = {}
    for name, cue in cues.items():
        try:
            sounds |= {(name, label): effects.synthesise(recipe) for label, recipe in _variants(cue).items()}
        except ContentError as error:
            raise ContentError(f"{name}: {error.message}", cue) from None
    wave, clips = _reel(sounds, RATE, 4)

    result = {}
    for name, cue in cues.items():
        labels = list(_variants(cue))
        own_clips = [clips[name, label] for label in labels]
        frames = max(length for _, length in own_clips)
        # The first variant also plays while the selector is not set.
        tracks = [Track(wave, cue.get("selector", ""), [each, ""] if each == labels[0] else [each]) for each in labels]
        period = int(cue["loop"] * RATE) if "loop" in cue else frames
        result[name] = Cue(tracks, [Block(period, frames, own_clips, 0 if "loop" in cue else NO_BLOCK)])
    return result


def voice_cues(lines, speaker):
    """A speaker's lines, by name."""
    wave, clips = _reel({name: speech.say(line, speaker) for name, line in lines.items()}, speech.RATE, 2)
    lengths = {name: frames * RATE // speech.RATE for name, (_, frames) in clips.items()}
    return {name: Cue([Track(wave)], [Block(lengths[name], lengths[name], [clips[name]])]) for name in lines}
