"""Writes the project file, cue sheets and banks."""

import struct
import zlib
from dataclasses import dataclass, field

import numpy as np

NO_BLOCK = -1
ENCIPHERED = 1
HEADER = struct.Struct("<4sIII")
TARGETS = ("gain", "pitch", "muffle")


@dataclass
class Wave:
    rate: int
    channels: int
    frames: int
    encoded: bytes


@dataclass
class Track:
    wave: Wave
    selector: str = ""
    labels: tuple = ()


@dataclass
class Block:
    frames: int
    audible_frames: int
    #: (first frame, frames) in each track's wave
    clips: list
    next: int = NO_BLOCK
    events: tuple = ()


@dataclass
class Curve:
    target: str
    points: list
    control: int = 0
    variable: str = ""


@dataclass
class Cue:
    tracks: list
    blocks: list
    user_data: str = ""
    name: str = ""
    category: int = 0
    limit: int = 0
    priority: int = 0
    volume: float = 1
    curves: list = field(default_factory=list)


def _pack(layout, *values):
    return struct.pack("<" + layout, *values)


def _text(text):
    return _pack("B", len(text.encode())) + text.encode()


def _list(items, write):
    return _pack("H", len(items)) + b"".join(map(write, items))


def _curve(curve):
    head = _pack("B", curve.control) + _text(curve.variable) + _pack("B", TARGETS.index(curve.target))
    return head + _list(curve.points, lambda point: _pack("ff", *point))


def _block(block):
    head = _pack("IIi", block.frames, block.audible_frames, block.next)
    return head + _list(block.events, lambda at: _pack("I", at)) + _list(block.clips, lambda clip: _pack("II", *clip))


def _cue(cue, waves):
    def track(each):
        return _pack("I", waves.index(each.wave)) + _text(each.selector) + _list(each.labels, _text)

    head = _text(cue.name) + _text(cue.user_data) + _pack("BBBf", cue.category, cue.limit, cue.priority, cue.volume)
    return head + _list(cue.curves, _curve) + _list(cue.tracks, track) + _list(cue.blocks, _block)


def _container(magic, body):
    return HEADER.pack(magic, 0, len(body), zlib.adler32(body)) + body


def project_file(categories, controls, bus_settings):
    """`categories` holds (id, bus, volume, curves); the others map names to an id and to volumes."""
    body = _list(categories, lambda each: _pack("BBf", *each[:3]) + _list(each[3], _curve))
    body += _list(controls, lambda name: _pack("B", controls[name]) + _text(name))
    body += _list(bus_settings, lambda name: _text(name) + _list(bus_settings[name], lambda level: _pack("f", level)))
    return _container(b"OSPJ", body)


def sheet_files(cues, with_bank):
    """The sheet, and its bank or None."""
    waves = []
    for track in (track for cue in cues for track in cue.tracks):
        if track.wave not in waves:
            waves.append(track.wave)

    def wave(each):
        head = _pack("IBIBI", each.rate, each.channels, each.frames, with_bank, len(each.encoded))
        return head if with_bank else head + each.encoded

    sheet = _container(b"OSCS", _list(waves, wave) + _list(cues, lambda cue: _cue(cue, waves)))
    return sheet, _container(b"OSBK", b"".join(each.encoded for each in waves)) if with_bank else None


def encipher(container, key):
    """A sheet or bank that only opens under the key, a signed or unsigned number of up to 64 bits."""
    magic, _, size, checksum = HEADER.unpack_from(container)
    groups = np.arange(1, (size + 7) // 8 + 1, dtype=np.uint64)
    bits = groups * np.uint64(0x9E3779B97F4A7C15) + np.uint64(key % 2**64)
    bits = (bits ^ bits >> np.uint64(30)) * np.uint64(0xBF58476D1CE4E5B9)
    bits = (bits ^ bits >> np.uint64(27)) * np.uint64(0x94D049BB133111EB)
    keystream = (bits ^ bits >> np.uint64(31)).astype("<u8").view(np.uint8)[:size]
    body = np.frombuffer(container, np.uint8, offset=HEADER.size) ^ keystream
    return HEADER.pack(magic, ENCIPHERED, size, checksum) + body.tobytes()
