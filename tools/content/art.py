"""Pictures as SVG, and the few helpers that all drawings share."""

import math
import re
from typing import NamedTuple
from xml.sax.saxutils import escape

GRADIENT = re.compile(r"url\(#([vhdr])((?:-[0-9a-fA-F]{6,8})+)\)")
BLUR = re.compile(r"url\(#blur-([\d.]+)\)")
DIRECTIONS = {"v": 'x2="0" y2="1"', "h": 'x2="1" y2="0"', "d": 'x2="1" y2="1"'}


class Picture(NamedTuple):
    """One picture. `svg` is what goes inside the svg element, with the origin at the top left and y down."""

    path: str
    size: tuple
    svg: str
    #: The sprite sheet that holds it; without one it is a file of its own.
    sheet: str = None
    #: Left, top, right and bottom borders that are not stretched.
    insets: tuple = None
    #: Also a file of its own, though it is in a sheet.
    file: bool = False
    #: The sheet stores it without its transparent margin.
    trim: bool = False


def gradient(*colours, direction="v"):
    """A paint that runs through the colours: v downwards, h to the right, d diagonally, r outwards."""
    return f"url(#{direction}-{'-'.join(colour.lstrip('#') for colour in colours)})"


def mix(colour, other, amount):
    channels = ((int(colour[i : i + 2], 16), int(other[i : i + 2], 16)) for i in (1, 3, 5))
    return "#" + "".join(f"{round(a + (b - a) * amount):02x}" for a, b in channels)


def lighter(colour, amount=0.3):
    return mix(colour, "#ffffff", amount)


def darker(colour, amount=0.3):
    """Shadows lean towards the night sky, not towards grey."""
    return mix(colour, "#1c0f33", amount)


def alpha(colour, opacity):
    return f"{colour[:7]}{round(opacity * 255):02x}"


def star_points(x, y, outer, inner, points=5, turn=0):
    corners = []
    for index in range(points * 2):
        angle, radius = math.radians(turn + index * 180 / points), inner if index % 2 else outer
        corners.append(f"{x + radius * math.sin(angle):.1f},{y - radius * math.cos(angle):.1f}")
    return " ".join(corners)


def lettering(text, x, y, size, fill="#ffffff", stroke=None, border=None, weight=900, slant=0):
    """A line of text centred on (x, y)."""
    outline = f' stroke="{stroke}" stroke-width="{2 * (border or size / 9):.1f}"' if stroke else ""
    return (
        f'<text transform="translate({x} {y + size * 0.365:.1f}) skewX({-slant})" font-family="\'M PLUS 1\'" '
        f'font-weight="{weight}" font-size="{size}" text-anchor="middle" fill="{fill}" paint-order="stroke" '
        f'stroke-linejoin="round"{outline}>{escape(str(text))}</text>'
    )


def placed(svg, x=0, y=0, scale=1, turn=0):
    return f'<g transform="translate({x:g} {y:g}) rotate({turn:g}) scale({scale:g})">{svg}</g>'


def _gradient_definition(direction, colours):
    stops = colours.strip("-").split("-")
    body = "".join(
        f'<stop offset="{index / max(1, len(stops) - 1):.3f}" stop-color="#{stop[:6]}" '
        f'stop-opacity="{int(stop[6:] or "ff", 16) / 255:.3f}"/>'
        for index, stop in enumerate(stops)
    )
    if direction == "r":
        return f'<radialGradient id="r{colours}">{body}</radialGradient>'
    return f'<linearGradient id="{direction}{colours}" {DIRECTIONS[direction]}>{body}</linearGradient>'


def document(size, svg):
    """A whole SVG file. Gradients named like `url(#v-ff0000-0000ff)` and filters like `url(#blur-4)` get defined."""
    definitions = [_gradient_definition(*found) for found in sorted(set(GRADIENT.findall(svg)))]
    definitions += [
        f'<filter id="blur-{radius}" filterUnits="userSpaceOnUse" x="-2000" y="-2000" width="4000" height="4000" '
        f'color-interpolation-filters="sRGB"><feGaussianBlur stdDeviation="{radius}"/></filter>'
        for radius in sorted(set(BLUR.findall(svg)))
    ]
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
        f'width="{size[0]}" height="{size[1]}"><defs>{"".join(definitions)}</defs>{svg}</svg>'
    )
