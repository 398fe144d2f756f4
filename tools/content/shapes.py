"""Pictures described in YAML: a mapping whose first key is the shape."""

import re

from . import art, fonts
from .errors import ContentError, check_keys, unknown
from .source import as_list

HEX_COLOUR = re.compile(r"#[0-9a-fA-F]{6}([0-9a-fA-F]{2})?$")
OPTIONS = (
    "size",
    "fill",
    "direction",
    "stroke",
    "border",
    "radius",
    "points",
    "inner",
    "color",
    "offset",
    "rotation",
    "opacity",
    "sheet",
    "file",
    "insets",
    "trim",
)
STRETCHED_MIDDLE = 8


def colour(value, palette, where):
    """`gold`, `gold/50` (half transparent), `#rrggbb` or `#rrggbbaa` as hexadecimal."""
    name, _, percent = str(value).partition("/")
    if not HEX_COLOUR.match(name) and name not in palette:
        raise unknown("colour", value, palette, where)
    found = palette.get(name, name)
    return art.alpha(found, float(percent) / 100) if percent else found


def pair(value):
    return tuple(value) if isinstance(value, (list, tuple)) else (value, value)


class Painter:
    """`find_picture(name, where)` gives the Picture that a `copy` repeats."""

    def __init__(self, palette, find_picture):
        self._palette = palette
        self._find_picture = find_picture

    def picture(self, path, spec):
        size, svg, insets = self._draw(spec)
        insets = spec.get("insets", insets)
        insets = (insets,) * 4 if isinstance(insets, int) else insets and tuple(insets)
        size = tuple(round(side) for side in size)
        return art.Picture(path, size, svg, spec.get("sheet"), insets, spec.get("file", False), spec.get("trim", False))

    def _draw(self, spec):
        shape = next(iter(spec), None) if isinstance(spec, dict) else None
        if shape not in SHAPES:
            raise unknown("shape", shape or spec, SHAPES, spec)
        check_keys(spec, (shape, *OPTIONS))
        try:
            return SHAPES[shape](self, spec[shape], spec)
        except (TypeError, ValueError) as error:
            raise ContentError(f"this {shape} cannot be drawn: {error}", spec) from None

    def _colours(self, spec, key, default):
        return [colour(each, self._palette, spec) for each in as_list(spec.get(key, default))]

    def _paint(self, spec, key="fill", default="white"):
        if spec.get(key, default) in (None, "none"):
            return "none"
        colours = self._colours(spec, key, default)
        return art.gradient(*colours, direction=spec.get("direction", "v")) if len(colours) > 1 else colours[0]

    def _style(self, spec):
        """The paint attributes of a shape, and how far its stroke reaches inwards."""
        border = spec.get("border", 3) if "stroke" in spec else 0
        stroke = self._paint(spec, "stroke", None)
        return f'fill="{self._paint(spec)}" stroke="{stroke}" stroke-width="{border}" stroke-linejoin="round"', border

    def _rect(self, radius, spec):
        style, border = self._style(spec)
        edge = int(max(radius, border)) + 1
        width, height = pair(spec.get("size", 2 * edge + STRETCHED_MIDDLE))
        box = f'x="{border / 2}" y="{border / 2}" width="{width - border}" height="{height - border}"'
        across, down = (min(edge, (int(side) - 1) // 2) for side in (width, height))
        down = 0 if len(as_list(spec.get("fill"))) > 1 and "size" in spec else down
        return (
            (width, height),
            f'<rect {box} rx="{max(0, radius - border / 2)}" {style}/>',
            (across, down, across, down),
        )

    def _circle(self, size, spec):
        (width, height), (style, border) = pair(size), self._style(spec)
        radii = f'rx="{(width - border) / 2 - 0.5}" ry="{(height - border) / 2 - 0.5}"'
        return (width, height), f'<ellipse cx="{width / 2}" cy="{height / 2}" {radii} {style}/>', None

    def _star(self, size, spec):
        style, border = self._style(spec)
        outer = (size - border) / 2
        points = art.star_points(size / 2, size / 2, outer, outer * spec.get("inner", 0.5), spec.get("points", 5))
        return (size, size), f'<polygon points="{points}" {style}/>', None

    def _polygon(self, points, spec):
        corners = " ".join(f"{x},{y}" for x, y in points)
        size = spec.get("size") or [max(axis) for axis in zip(*points)]
        return pair(size), f'<polygon points="{corners}" {self._style(spec)[0]}/>', None

    def _glow(self, size, spec):
        tint = self._colours(spec, "fill", "white")[0]
        paint = art.gradient(*(art.alpha(tint, (1 - step / 6) ** 2) for step in range(7)), direction="r")
        width, height = pair(size)
        return (width, height), f'<rect width="{width}" height="{height}" fill="{paint}"/>', None

    def _lettering(self, text, spec):
        """Outlined display text. `size` is the height of the letters, or the box that they must fit."""
        given = spec.get("size", 48)
        unit = fonts.text_width(str(text), 100, fonts.DISPLAY) * 1.06 / 100 + 0.6
        width, height = given if isinstance(given, list) else (given * unit, given * 1.4)
        size = min(height / 1.4, width / unit)
        fill, stroke = self._paint(spec, default=["cream", "gold"]), self._paint(spec, "stroke", "ink")
        border, x, y = spec.get("border"), width / 2, height / 2
        shadow = art.lettering(text, x, y + size / 20, size, stroke, stroke, border, slant=6)
        return (
            (width, height),
            shadow + art.lettering(text, x, y - size / 40, size, fill, stroke, border, slant=6),
            None,
        )

    def _badge(self, text, spec):
        unit = fonts.text_width(str(text), 100, fonts.DISPLAY) * 1.04 / 100
        given = spec.get("size", 32)
        width, height = given if isinstance(given, list) else (max(given, given * (unit * 0.62 + 0.7)), given)
        plate = {"fill": "fire", "stroke": "white", "border": 2, **spec, "size": [width, height]}
        size = min(height * 0.62, (width - height * 0.4) / max(unit, 0.1))
        ink = self._paint(spec, "color")
        edge = art.darker(self._colours(plate, "fill", None)[-1], 0.45) if "color" not in spec else None
        svg = self._rect(spec.get("radius", height / 2), plate)[1]
        return (width, height), svg + art.lettering(text, width / 2, height / 2, size, ink, edge, 1.5), None

    def _svg(self, svg, spec):
        if "size" not in spec:
            raise ContentError("an svg picture needs a size", spec)
        return pair(spec["size"]), svg, None

    def _copy(self, name, spec):
        original = self._find_picture(name, spec)
        size = pair(spec.get("size", original.size))
        scale = min(new / old for new, old in zip(size, original.size))
        x, y = ((new - old * scale) / 2 for new, old in zip(size, original.size))
        svg = original.svg.replace('"#ffffff"', f'"{self._colours(spec, "fill", "white")[0]}"')
        return size, art.placed(svg, x, y, scale), original.insets if scale == 1 else None

    def _layers(self, layers, spec):
        drawn = [self._draw(layer) for layer in layers]
        width, height = pair(spec.get("size") or [max(size[axis] for size, _, _ in drawn) for axis in (0, 1)])
        parts = []
        for layer, (size, svg, _) in zip(layers, drawn):
            x, y = layer.get("offset", (0, 0))
            svg = art.placed(svg, -size[0] / 2, -size[1] / 2)
            svg = art.placed(svg, width / 2 + x, height / 2 - y, turn=layer.get("rotation", 0))
            parts.append(f'<g opacity="{layer.get("opacity", 255) / 255:.3f}">{svg}</g>')
        return (width, height), "".join(parts), None


SHAPES = {
    name: getattr(Painter, f"_{name}")
    for name in ("rect", "circle", "star", "polygon", "glow", "lettering", "badge", "svg", "copy", "layers")
}
