"""Performs a score: one stem for each level of the arrangement, cut into blocks."""

import json
from typing import NamedTuple

import numpy as np

from ..errors import ContentError, check_keys, unknown
from . import audio
from .audio import RATE
from .formats import NO_BLOCK, Block, Cue, Track, Wave
from .instrument import Instruments
from .notation import BEATS_PER_BAR, bars_of, notes_of

LEVELS = (1, 2, 3, 4)
TAIL = RATE
ROOM_SECONDS = 1.4
LOUDNESS = -15
QUALITY = 3
METER_BEATS = 32
FEVER_METER_OFFSET = 10


class Passage(NamedTuple):
    """What one block plays."""

    beats: int
    next: int
    #: by the name of the part
    notes: dict
    #: whether the whole band plays at every level
    tutti: bool = False


def _section(score, name, library):
    section = score["sections"].get(name)
    if section is None:
        raise unknown("section", name, score["sections"], score)
    section = {**score["sections"].get(section.get("like"), {}), **section}
    try:
        check_keys(section, ["chords", "like", "tutti", *score["band"]], "part")
        chords = bars_of(section["chords"], {})
        notes = {
            part: notes_of(section[part], chords, settings, library["figures"], score.get("swing", 0))
            for part, settings in score["band"].items()
            if section.get(part)
        }
    except ContentError as error:
        raise ContentError(error.message, score["sections"][name]) from None
    return Passage(len(chords) * BEATS_PER_BAR, NO_BLOCK, notes, section.get("tutti", False))


def _join(passages, following):
    notes, beats = {}, 0
    for passage in passages:
        for part, played in passage.notes.items():
            notes.setdefault(part, []).extend(note._replace(start=note.start + beats) for note in played)
        beats += passage.beats
    return Passage(beats, following, notes)


def _excerpt(score, block, library):
    first, last = (block["bars"][0] - 1) * BEATS_PER_BAR, block["bars"][-1] * BEATS_PER_BAR
    passage = Passage(last - first, block.get("next", NO_BLOCK), {})
    if not score["band"]:
        return passage
    section = _section(score, block["play"], library)
    if section.beats < last:
        raise ContentError(f"the section '{block['play']}' needs {block['bars'][-1]} bars", score)
    for part, played in section.notes.items():
        passage.notes[part] = [note._replace(start=note.start - first) for note in played if first <= note.start < last]
    return passage._replace(tutti=section.tutti)


def passages_of(score, library):
    check_keys(score, ["tempo", "swing", "band", "sections", "loop", "once", "form", "meters"])
    if "form" in score:
        return [_excerpt(score, block, library) for block in library["forms"][score["form"]]]
    sections = [_section(score, name, library) for name in score.get("loop") or score["once"]]
    return [_join(sections, 0 if "loop" in score else NO_BLOCK)]


def _record(score, passages, frames_per_beat, lengths):
    """For each level and block, the dry stereo mix and a third channel with what is sent to the room."""
    stems = {}
    with Instruments() as instruments:
        for name, part in score["band"].items():
            check_keys(part, ["program", "kit", "gain", "pan", "room", "octave", "from", "level"])
            instruments.choose(part.get("kit", part.get("program")), "kit" in part)
            takes = {
                index: instruments.play(passage.notes[name], frames_per_beat, lengths[index] + TAIL)
                for index, passage in enumerate(passages)
                if passage.notes.get(name)
            }
            if not takes:
                continue
            # Instruments differ widely in the font, so each is measured and then set to its gain.
            gain = audio.decibels(part.get("gain", 0)) / audio.loudness(np.concatenate(list(takes.values())))
            pan, send = part.get("pan", 0), part.get("room", 0.25) / 2
            routing = gain * np.array([[1 - pan, 0, send], [0, 1 + pan, send]], np.float32)
            for index, take in takes.items():
                key = 1 if passages[index].tutti else part.get("level", 1), index
                stems[key] = stems.get(key, 0) + np.einsum("fc,co->fo", take, routing)
    return stems


def _master(stems):
    """Adds the room, and scales all stems alike so that their sum has the loudness of music."""
    mixed, sums = {}, {}
    for (level, index), stem in stems.items():
        room = [audio.reverberation(stem[:, 2], ROOM_SECONDS, side)[: len(stem)] for side in range(2)]
        mixed[level, index] = audio.fade_out(stem[:, :2] + np.transpose(room), TAIL // 2)
        sums[index] = sums.get(index, 0) + mixed[level, index]
    gain = audio.gain_to(np.concatenate(list(sums.values())), LOUDNESS) if sums else 0
    return {key: stem * gain for key, stem in mixed.items()}


def perform(score, library):
    """The score as a cue."""
    passages = passages_of(score, library)
    frames_per_beat = RATE * 60 / score["tempo"]
    if passages[0].next != NO_BLOCK and not frames_per_beat.is_integer():
        raise ContentError(f"at a tempo of {score['tempo']} a beat is no whole number of samples", score)
    lengths = [round(passage.beats * frames_per_beat) for passage in passages]
    stems = _master(_record(score, passages, frames_per_beat, lengths))

    blocks = [Block(length, length + TAIL, [], passage.next) for length, passage in zip(lengths, passages)]
    for block, passage in zip(blocks, passages if "form" in score else []):
        block.events = [round(beat * frames_per_beat) for beat in range(1, passage.beats)]
    tracks = []
    for level in sorted({level for level, _ in stems}):
        pieces = [stems.get((level, index), np.zeros((0, 2))) for index in range(len(blocks))]
        for block, piece, end in zip(blocks, pieces, np.cumsum([len(piece) for piece in pieces])):
            block.clips.append((int(end) - len(piece), len(piece)))
        sound = np.concatenate(pieces)
        wave = Wave(RATE, 2, len(sound), audio.encode(sound, RATE, QUALITY))
        labels = [f"LV{each}" for each in LEVELS if each >= level]
        tracks.append(Track(wave) if level == 1 else Track(wave, "MusicLV", labels))
    return Cue(tracks, blocks, str(score["tempo"]))


def meter_files(name, score, library):
    """The curves that move the battle's four level bars with the parts that the score names."""
    files, index = {}, []
    for section, offset in (("turn", 0), ("fever", FEVER_METER_OFFSET)):
        passage = _section(score, section, library)
        notes = _join([passage] * (METER_BEATS // passage.beats), NO_BLOCK).notes
        for channel, part in enumerate(score["meters"], 1 + offset):
            onsets = {note.start: round(note.velocity / 1.27) for note in notes[part]}
            points = {start + 0.2: 20 for start in onsets} | onsets
            curve = [{"time": round(time, 3), "volume": points[time]} for time in sorted(points)]
            files[f"sound/json/{name}_{channel}.json"] = json.dumps(curve)
            index.append({"id": channel, "fname": f"{name}_{channel}"})
    return {**files, f"sound/json/{name}.json": json.dumps(index)}
