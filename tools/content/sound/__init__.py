"""Scores, effects and voices, and the files of platform/sound that carry them. See docs/sound.md."""
