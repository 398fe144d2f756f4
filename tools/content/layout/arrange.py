"""Gives every box a size and a place: `measure` works upwards from the leaves, then `place` downwards."""

import math
import re

from .. import fonts
from ..errors import ContentError, unknown
from ..shapes import pair

NAMED_SIZES = {"screen": [640, 1136]}
FILL = re.compile(r"fill(?:\s*([-+])\s*(\d+))?$")
SIDES = {"left": (0, 0), "right": (0, 1), "bottom": (1, 0), "top": (1, 1)}
ALONG = {"start": 0, "center": 0.5, "end": 1, "spread": None}
TEXT_ALIGNS = {0: "left", 0.5: "center", 1: "right"}
FONTS = {"body": fonts.BODY, "display": fonts.DISPLAY}
DEFAULT_FONT_SIZE = 24


def fractions(name, where):
    """`top-left` as [0, 1]; a pair of numbers stands for itself."""
    if isinstance(name, list):
        return list(name)
    result = [0.5, 0.5]
    for word in str(name).split("-"):
        if word in SIDES:
            result[SIDES[word][0]] = SIDES[word][1]
        elif word != "center":
            raise unknown("place", word, [*SIDES, "center"], where)
    return result


def padding(box):
    """Left, bottom, right, top, from `all`, `[sides, ends]` or `[left, top, right, bottom]`."""
    pad = box.keys.get("pad", 0)
    left, top, right, bottom = (pad * 2)[:4] if isinstance(pad, list) else [pad] * 4
    return left, bottom, right, top


def wanted(box):
    """For each axis a number, ("fill", extra) or None."""
    size = box.keys.get("size")
    size = NAMED_SIZES.get(size, size) if isinstance(size, str) else size
    if isinstance(size, (int, float)) and box.kind in ("sprite", "image", "layout") and max(box.natural) > 0:
        size = [side * size / max(box.natural) for side in box.natural]
    sides = [box.keys.get(key, side) for key, side in zip(("width", "height"), pair(size))]
    return [_side(side, box) for side in sides]


def _side(value, box):
    if value in (None, "auto") or isinstance(value, (int, float)):
        return None if value == "auto" else value
    if not (fill := FILL.match(str(value))):
        raise ContentError(f"a size is a number, fill, fill-32, auto or screen, not {value!r}", box.keys)
    return "fill", int(fill[1] + fill[2]) if fill[1] else 0


def in_flow(box):
    return box.space or not ("at" in box.keys or all(isinstance(side, tuple) for side in box.wanted))


def outer(box):
    return [side * abs(scale) for side, scale in zip(box.size, box.scale)]


def step(box, axis):
    """The room that a member takes along its line: its `cell`, in whose middle it stands, or its own length."""
    return box.keys.get("cell", outer(box)[axis])


def font_of(keys):
    font = keys.get("font", "body")
    if font not in FONTS:
        raise unknown("font", font, FONTS, keys)
    return FONTS[font]


def _text_size(box):
    keys, text = box.keys, str(box.keys.get("say", ""))
    size, font = keys.get("fontSize", DEFAULT_FONT_SIZE), font_of(keys)
    outline = keys.get("outline")
    border = 2 * (outline.get("size", 2) if isinstance(outline, dict) else 2) if outline else 0
    lines = keys.get("lines", text.count("\n") + 1)
    height = lines * fonts.line_height(size, font) + (lines - 1) * keys.get("lineSpacing", 0)
    return [fonts.text_width(text, size, font) + border, height + border]


def _cells(box, members):
    """Columns, rows, the size of a cell and the gaps of a grid."""
    columns = max(1, min(box.keys["grid"], len(members)))
    cell = [max((outer(child)[axis] for child in members), default=0) for axis in (0, 1)]
    return columns, math.ceil(len(members) / columns), cell, pair(box.keys.get("gap", 8))


def _content_size(box):
    members = [child for child in box.children if in_flow(child)] if box.flow else box.children
    if box.flow == "grid":
        columns, rows, cell, gap = _cells(box, members)
        return [max(0, count * (cell[axis] + gap[axis]) - gap[axis]) for axis, count in enumerate((columns, rows))]
    size = [max((outer(child)[axis] for child in members), default=0) for axis in (0, 1)]
    if box.flow:
        axis = int(box.flow == "column")
        size[axis] = sum(step(child, axis) for child in members) + box.keys[box.flow] * max(0, len(members) - 1)
        size[1 - axis] = max((outer(child)[1 - axis] for child in members if not child.space), default=0)
    return size


def measure(box):
    for child in box.children:
        measure(child)
    left, bottom, right, top = padding(box)
    width, height = _content_size(box)
    if box.kind == "text":
        box.natural = _text_size(box)
    elif box.nested:
        box.natural = list(box.nested.size)
    elif box.picture and (box.kind == "sprite" or not (box.children and box.picture.insets)):
        box.natural = list(box.picture.size)
    else:
        box.natural = [width + left + right, height + bottom + top]
    box.scale = list(pair(box.keys.get("scale", 1)))
    box.wanted = wanted(box)
    box.size = [
        natural if side is None else 0 if isinstance(side, tuple) else side
        for side, natural in zip(box.wanted, box.natural)
    ]
    if box.kind == "text":  # a text that fills still asks for the room that it needs
        box.size = [
            size or (natural if isinstance(side, tuple) else 0)
            for size, side, natural in zip(box.size, box.wanted, box.natural)
        ]


def _stretch(box, axis, room):
    if isinstance(box.wanted[axis], tuple):
        box.size[axis] = max(0, room + box.wanted[axis][1]) / (abs(box.scale[axis]) or 1)


def _choose_anchor(box, leaning):
    """A text is held at the side that it is aligned to, which is by default the side that it was put on."""
    if box.kind == "text":
        box.keys.setdefault("align", TEXT_ALIGNS.get(leaning, "center"))
        box.anchor = [fractions(box.keys["align"], box.keys)[0], 0.5]
    elif box.kind == "scroll":
        box.anchor = [0, 0]
    elif box.nested and not box.nested.sized:
        box.anchor = list(box.nested.anchor)
    if "anchor" in box.keys and not (box.nested and not box.nested.sized):
        box.anchor = fractions(box.keys["anchor"], box.keys)


def _is_transparent(box):
    plain = box.kind in ("node", "group") and box.children and not box.flow
    return plain and not box.keys.keys() & {
        "size",
        "width",
        "height",
        "at",
        "offset",
        "anchor",
        "sized",
        "scale",
        "rotation",
    }


def _place_freely(box, child, low, room):
    keys, at = child.keys, child.keys.get("at", "center")
    if not box.flow and _is_transparent(child):
        child.transparent, child.size = True, list(room)
    if box.flow:  # what is out of the flow ignores the padding, so that it can be a background or a corner mark
        low, room = (0, 0), box.size
    share = [0.5, 0.5] if isinstance(at, list) else fractions(at, keys)
    _choose_anchor(child, share[0])
    for axis, margin in enumerate(pair(keys.get("margin", 0))):
        _stretch(child, axis, room[axis] - 2 * margin)
        if isinstance(at, list):
            child.corner[axis] = box.origin[axis] + at[axis] - child.anchor[axis] * outer(child)[axis]
        else:
            child.corner[axis] = low[axis] + margin + (room[axis] - 2 * margin - outer(child)[axis]) * share[axis]


def _place_line(box, members, low, room):
    axis, gap = int(box.flow == "column"), box.keys[box.flow]
    across = fractions(box.keys.get("align", "center"), box.keys)[1 - axis]
    fillers = [child for child in members if isinstance(child.wanted[axis], tuple)]
    spare = room[axis] - gap * (len(members) - 1) - sum(step(child, axis) for child in members if child not in fillers)
    for child in fillers:
        _stretch(child, axis, spare / len(fillers))
    spare = 0 if fillers else spare
    justify = box.keys.get("justify", "start" if box.kind == "scroll" else "center")
    if justify not in ALONG:
        raise unknown("justify", justify, ALONG, box.keys)
    if justify == "spread":
        gap += spare / max(1, len(members) - 1)
    cursor = spare * (ALONG[justify] or 0)
    for child in members:
        _stretch(child, 1 - axis, room[1 - axis])
        _choose_anchor(child, across if axis else 0 if child in fillers or not child.wanted[0] else 0.5)
        length, taken = outer(child)[axis], step(child, axis)
        start = cursor + (taken - length) / 2
        child.corner[axis] = low[axis] + (room[axis] - start - length if axis else start)
        child.corner[1 - axis] = low[1 - axis] + (room[1 - axis] - outer(child)[1 - axis]) * across
        cursor += taken + gap


def _place_grid(box, members, low, room):
    columns, _, cell, gap = _cells(box, members)
    content = _content_size(box)
    left, top = low[0] + (room[0] - content[0]) / 2, low[1] + (room[1] + content[1]) / 2
    for index, child in enumerate(members):
        _choose_anchor(child, 0.5)
        (row, column), (width, height) = divmod(index, columns), outer(child)
        child.corner = [
            left + column * (cell[0] + gap[0]) + (cell[0] - width) / 2,
            top - row * (cell[1] + gap[1]) - (cell[1] + height) / 2,
        ]


def _settle_size(box):
    """Sprites and nested layouts keep their own size, and are scaled to the one that they were given."""
    if (box.nested or box.kind == "sprite" and box.picture) and all(box.natural):
        box.scale = [scale * size / natural for scale, size, natural in zip(box.scale, box.size, box.natural)]
        box.size = list(box.natural)


def has_engine_size(box):
    """Whether the node itself has the box's size; if not, its origin is the box's anchor."""
    if box.nested:
        return box.nested.sized
    return box.kind not in ("node", "group", "particles") or box.keys.get("sized", False)


def place(box):
    """Places the children of a box whose own size and anchor are final."""
    _settle_size(box)
    if not has_engine_size(box) and not box.transparent:
        box.origin = [anchor * side for anchor, side in zip(box.anchor, box.size)]
    left, bottom, right, top = padding(box)
    area = box.size
    if box.kind == "scroll":
        content = box.keys.get("innerSize", box.natural)
        area = box.inner = [max(sides) for sides in zip(box.size, content)]
    low, room = (left, bottom), (area[0] - left - right, area[1] - bottom - top)
    members = [child for child in box.children if in_flow(child)] if box.flow else []
    if members:
        (_place_grid if box.flow == "grid" else _place_line)(box, members, low, room)
    for child in box.children:
        if child not in members:
            _place_freely(box, child, low, room)
        child.corner = [corner + shift for corner, shift in zip(child.corner, child.keys.get("offset", (0, 0)))]
        if child.transparent:
            child.origin = [origin - corner for origin, corner in zip(box.origin, child.corner)]
        place(child)


def arrange_root(box):
    """A root with a size has its origin at the bottom left, like a screen; one without, or anchored, does not."""
    measure(box)
    if any(isinstance(side, tuple) for side in box.wanted):
        raise ContentError("a layout has no parent to fill", box.keys)
    if box.kind == "node" and "anchor" not in box.keys and any(box.wanted):
        box.keys["sized"], box.anchor = True, [0, 0]
    else:
        _choose_anchor(box, 0.5)
    place(box)
