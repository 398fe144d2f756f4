"""Plays notes through FluidSynth and the General MIDI sound font."""

import ctypes
from ctypes import c_char_p, c_double, c_int, c_void_p

import numpy as np

from ..errors import ContentError
from .audio import RATE

SOUND_FONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
DRUM_BANK = 128
LEGATO = 0.94
SETTINGS = {"dynamic-sample-loading": 1, "lock-memory": 0, "reverb.active": 0, "chorus.active": 0}
SIGNATURES = {
    "new_fluid_settings": (c_void_p,),
    "delete_fluid_settings": (None, c_void_p),
    "fluid_settings_setint": (c_int, c_void_p, c_char_p, c_int),
    "fluid_settings_setnum": (c_int, c_void_p, c_char_p, c_double),
    "new_fluid_synth": (c_void_p, c_void_p),
    "delete_fluid_synth": (None, c_void_p),
    "fluid_synth_sfload": (c_int, c_void_p, c_char_p, c_int),
    "fluid_synth_program_select": (c_int, c_void_p, c_int, c_int, c_int, c_int),
    "fluid_synth_noteon": (c_int, c_void_p, c_int, c_int, c_int),
    "fluid_synth_noteoff": (c_int, c_void_p, c_int, c_int),
    "fluid_synth_all_sounds_off": (c_int, c_void_p, c_int),
    "fluid_synth_write_float": (c_int, c_void_p, c_int, c_void_p, c_int, c_int, c_void_p, c_int, c_int),
}


def _library():
    library = ctypes.CDLL("libfluidsynth.so.3")
    for name, (result, *arguments) in SIGNATURES.items():
        function = getattr(library, name)
        function.restype, function.argtypes = result, arguments
    return library


class Instruments:
    """A synthesiser without effects, to be used in a `with` statement."""

    def __enter__(self):
        self._api = api = _library()
        self._settings = api.new_fluid_settings()
        api.fluid_settings_setnum(self._settings, b"synth.sample-rate", RATE)
        for name, value in SETTINGS.items():
            api.fluid_settings_setint(self._settings, f"synth.{name}".encode(), value)
        self._synth = api.new_fluid_synth(self._settings)
        self._font = api.fluid_synth_sfload(self._synth, SOUND_FONT.encode(), 0)
        if self._font < 0:
            raise ContentError(f"the sound font {SOUND_FONT} cannot be loaded")
        return self

    def __exit__(self, *_):
        self._api.delete_fluid_synth(self._synth)
        self._api.delete_fluid_settings(self._settings)

    def choose(self, program, is_kit):
        if self._api.fluid_synth_program_select(self._synth, 0, self._font, DRUM_BANK if is_kit else 0, program) != 0:
            raise ContentError(f"the sound font has no {'kit' if is_kit else 'program'} {program}")

    def play(self, notes, frames_per_beat, frames):
        """That many stereo frames of the chosen instrument."""
        events = [(note.start, note.velocity, note.key) for note in notes]
        events += [(note.start + note.length * LEGATO, 0, note.key) for note in notes]
        sound = np.zeros((frames, 2), np.float32)
        done = 0
        for beat, velocity, key in sorted(events):
            done = self._fill(sound, done, min(frames, round(beat * frames_per_beat)))
            if velocity:
                self._api.fluid_synth_noteon(self._synth, 0, key, velocity)
            else:
                self._api.fluid_synth_noteoff(self._synth, 0, key)
        self._fill(sound, done, frames)
        self._api.fluid_synth_all_sounds_off(self._synth, 0)
        self._fill(np.zeros((128, 2), np.float32), 0, 128)  # what it had computed ahead
        return sound

    def _fill(self, sound, start, end):
        address = sound[start:].ctypes.data
        self._api.fluid_synth_write_float(self._synth, end - start, address, 0, 2, address, 1, 2)
        return end
