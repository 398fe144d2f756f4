"""The game's two fonts, and how much room a text takes in them."""

import functools
import math
from pathlib import Path

from PIL import ImageFont

FOLDER = Path("/usr/share/fonts/opentype/mplus")
FONTS = {"fonts/FGFont.ttf": FOLDER / "Mplus1-Bold.otf", "fonts/Display.ttf": FOLDER / "Mplus1-ExtraBold.otf"}
BODY, DISPLAY = FONTS
MEASURED_SIZE = 100


@functools.lru_cache(maxsize=None)
def _font(name):
    return ImageFont.truetype(str(FONTS[name]), MEASURED_SIZE)


def text_width(text, size, font=BODY):
    return math.ceil(max(_font(font).getlength(line) for line in text.split("\n")) * size / MEASURED_SIZE)


def line_height(size, font=BODY):
    return math.ceil(sum(_font(font).getmetrics()) * size / MEASURED_SIZE) + 1
