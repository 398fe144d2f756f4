"""Draws pictures and packs them into sprite sheets."""

import io
import json
import posixpath
import subprocess

import numpy
from PIL import Image

from . import art
from .errors import ContentError

PAGE_SIDES = (256, 512, 1024, 2048)
#: Each frame's edge is repeated this far around it, so that smoothing never reaches a neighbour.
BLEED = 1


def draw(path, size, svg):
    result = subprocess.run(["rsvg-convert"], input=art.document(size, svg).encode(), capture_output=True)
    if result.returncode:
        raise ContentError(f"'{path}' cannot be drawn: {result.stderr.decode().strip()}")
    return {path: result.stdout}


def _shelve(sizes, side):
    """Places boxes on shelves, tallest first. Returns (page, x, y) by name."""
    places, page, x, y, shelf = {}, 0, 0, 0, 0
    for name, (width, height) in sorted(sizes.items(), key=lambda item: (-item[1][1], -item[1][0], item[0])):
        if x + width > side:
            x, y, shelf = 0, y + shelf, 0
        if y + height > side:
            page, x, y, shelf = page + 1, 0, 0, 0
        places[name] = page, x, y
        x, shelf = x + width, max(shelf, height)
    return places


def _arrange(sizes):
    longest = max(max(size) for size in sizes.values())
    if longest > PAGE_SIDES[-1]:
        raise ContentError(f"a frame of {longest} pixels is too large for a sheet")
    for side in (side for side in PAGE_SIDES if side >= longest):
        places = _shelve(sizes, side)
        if all(page == 0 for page, _, _ in places.values()):
            break
    return places


def _cut(blob, trim):
    """A frame's pixels with their bleed, and what the sheet must say about the margin that was cut."""
    image, facts = Image.open(blob.path).convert("RGBA"), {}
    if trim and (box := image.getchannel("A").getbbox()):
        image, facts = image.crop(box), {"size": image.size, "offset": box[:2]}
    return Image.fromarray(numpy.pad(numpy.asarray(image), ((BLEED, BLEED), (BLEED, BLEED), (0, 0)), "edge")), facts


def pack(sheet, frames):
    """The files of a sheet, from (name, blob, trim) triples."""
    cuts = {name: _cut(blob, trim) for name, blob, trim in frames}
    places = _arrange({name: image.size for name, (image, _) in cuts.items()})
    stem, files, described, white = sheet.removesuffix(".plist"), {}, {}, None
    for page in sorted({page for page, _, _ in places.values()}):
        texture = f"{stem}-{page + 1}.png" if page else f"{stem}.png"
        members = [(name, *cuts[name], x, y) for name, (on, x, y) in places.items() if on == page]
        width = max(x + image.width for _, image, _, x, _ in members)
        canvas = Image.new("RGBA", (width, max(y + image.height for _, image, _, _, y in members)))
        for name, image, facts, x, y in members:
            canvas.paste(image, (x, y))
            described[name] = {
                "rect": [x + BLEED, y + BLEED, image.width - 2 * BLEED, image.height - 2 * BLEED],
                **facts,
            }
            if page:
                described[name]["texture"] = posixpath.basename(texture)
            elif white is None and _is_white(image):
                white = [x + image.width / 2, y + image.height / 2]
        canvas.save(data := io.BytesIO(), "PNG", compress_level=3)
        files[texture] = data.getvalue()
    description = {"texture": posixpath.basename(stem) + ".png", "frames": described}
    if white:
        description["white"] = white
    files[sheet] = json.dumps(description, sort_keys=True)
    return files


def _is_white(image):
    """Whether a frame, with its bleed, is opaque white and large enough for plain colour to sample its middle."""
    pixels = numpy.asarray(image)
    return min(image.size) >= 3 + 2 * BLEED and bool((pixels == 255).all())
