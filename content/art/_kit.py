"""What the theme's drawings share: the palette, and short ways to write shapes."""

from pathlib import Path
from types import SimpleNamespace

from content.art import Picture, darker, gradient, lighter, placed, star_points
from content.source import load

C = SimpleNamespace(**load(Path(__file__).with_name("_palette.yaml")))
THEME_SHEET = "ui/theme.plist"
#: In the order of the game's attribute numbers, from 1.
ATTRIBUTES = {"water": C.water, "wind": C.wind, "fire": C.fire, "soil": C.soil}
RAINBOW = gradient("#ff6b8b", "#ffc857", "#5cf0a0", "#4fc3ff", "#c58bff", direction="d")
METALS = {"bronze": C.bronze, "silver": C.silver, "gold": C.gold, "rainbow": "#d9a0ff"}


def themed(name, size, svg, insets=None):
    """A picture that layouts call by its short name."""
    size = size if isinstance(size, tuple) else (size, size)
    insets = (insets,) * 4 if isinstance(insets, int) else insets
    return Picture(f"ui/{name}.png", size, svg, THEME_SHEET, insets)


def _element(tag, geometry, fill, stroke, width, opacity):
    edge = f' stroke="{stroke}" stroke-width="{width}" stroke-linejoin="round" stroke-linecap="round"' if stroke else ""
    faded = f' opacity="{opacity:.2f}"' if opacity < 1 else ""
    return f'<{tag} {geometry} fill="{fill}"{edge}{faded}/>'


def rect(x, y, w, h, radius, fill, stroke=None, width=3, opacity=1):
    return _element(
        "rect", f'x="{x:g}" y="{y:g}" width="{w:g}" height="{h:g}" rx="{radius}"', fill, stroke, width, opacity
    )


def circle(x, y, radius, fill, stroke=None, width=3, opacity=1):
    return oval(x, y, radius, radius, fill, stroke, width, opacity)


def oval(x, y, rx, ry, fill, stroke=None, width=3, opacity=1):
    return _element("ellipse", f'cx="{x:g}" cy="{y:g}" rx="{rx:g}" ry="{ry:g}"', fill, stroke, width, opacity)


def path(d, fill, stroke=None, width=3, opacity=1):
    return _element("path", f'd="{d}" fill-rule="evenodd"', fill, stroke, width, opacity)


def line(d, stroke, width=3, opacity=1):
    return path(d, "none", stroke, width, opacity)


def star(x, y, outer, inner, fill, stroke=None, width=3, points=5, turn=0, opacity=1):
    return _element(
        "polygon", f'points="{star_points(x, y, outer, inner, points, turn)}"', fill, stroke, width, opacity
    )


def sparkle(x, y, size, fill="#ffffff", opacity=1):
    return placed(
        path(
            "M0-10C.6-1.5 1.5-.6 10 0C1.5.6 .6 1.5 0 10C-.6 1.5-1.5.6-10 0C-1.5-.6-.6-1.5 0-10z", fill, opacity=opacity
        ),
        x,
        y,
        size / 10,
    )


def glow(x, y, radius, colour, opacity=1):
    stops = (f"{colour}{round(255 * (1 - step / 6) ** 2):02x}" for step in range(7))
    return circle(x, y, radius, gradient(*stops, direction="r"), opacity=opacity)


def blurred(svg, radius):
    return f'<g filter="url(#blur-{radius})">{svg}</g>'


def clipped(svg, shape, name):
    return f'<clipPath id="{name}">{shape}</clipPath><g clip-path="url(#{name})">{svg}</g>'


def shaded(colour):
    """A colour lit from above."""
    return gradient(lighter(colour, 0.35), colour, darker(colour, 0.12))


def metal(name):
    return RAINBOW if name == "rainbow" else shaded(METALS[name])


def lantern(colour):
    """A paper lantern 44 wide and 66 high, hanging from the origin."""
    ribs = "".join(oval(0, 32, rx, 24, "none", darker(colour, 0.3), 1.2, 0.5) for rx in (7, 15))
    body = oval(0, 32, 22, 24, gradient(lighter(colour, 0.75), lighter(colour, 0.15), colour, direction="r"))
    caps = rect(-10, 5, 20, 6, 2, C.ink) + rect(-10, 53, 20, 6, 2, C.ink)
    return line("M0 0v6", C.ink, 2) + body + ribs + caps + line("M0 60v5", C.gold, 3)
