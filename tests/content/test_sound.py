"""The notation of scores, and how mistakes in scores and effects are reported."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools"))

from content.errors import ContentError
from content.sound import effects, notation

FIGURES = {"steady": "1 . 5 ."}


def notes(line, chords="Am", swing=0, **part):
    return [tuple(note) for note in notation.notes_of(line, notation.bars_of(chords, {}), part, FIGURES, swing)]


class NotationTest(unittest.TestCase):
    def test_a_note_is_held_over_the_bar_line_but_not_over_a_rest(self):
        self.assertEqual(notes(". c4! | - . - f#4?", "C | C"), [(2, 3, 60, 120), (7, 1, 66, 68)])

    def test_a_figure_repeats_and_follows_the_chords(self):
        keys = [key for _, _, key, _ in notes("steady", "Am | F G", **{"from": "e1"})]
        self.assertEqual(keys, [33, 40, 29, 38])

    def test_swing_delays_only_the_middle_of_a_beat(self):
        starts = [start for start, *_ in notes("k h k h . . . .", swing=0.125, kit=0)]
        self.assertEqual(starts, [0, 0.625, 1, 1.625])

    def test_mistakes_are_reported(self):
        for line, chords in [("c4 c4 c4 c4 c4", "C"), ("c4 | c4", "C | C | C"), ("h4", "C"), ("x", "Cwhat")]:
            with self.subTest(line), self.assertRaises(ContentError):
                notes(line, chords)
        for recipe in ["bel c6 0.1", "bell c6", "bell q6 0.1", "bell c6 0.1 loud=1"]:
            with self.subTest(recipe), self.assertRaises(ContentError):
                effects.synthesise(recipe)
