"""Draws the catalogue: picture files, sprite sheets and particle effects."""

import json
import posixpath

from .. import raster
from ..catalogue import Catalogue
from ..errors import ContentError, check_keys
from ..shapes import colour

PARTICLE_COLOURS = ("startColor", "endColor")
PARTICLE_KEYS = (
    "picture blend placement maxParticles duration emissionRate life position positionSpread angle speed gravity "
    "radialAcceleration tangentialAcceleration startSize endSize startSpin endSpin startColor endColor "
    "startColorSpread endColorSpread"
).split()


def _particles(project, palette, path, spec, painter):
    check_keys(spec, PARTICLE_KEYS)
    given = spec.get("picture", "fx/spark")
    picture = painter.picture(
        path.removesuffix(".plist") + ".png", given if isinstance(given, dict) else {"copy": given}
    )
    fields = {"texture": posixpath.basename(picture.path), "blend": "additive", **spec}
    fields.pop("picture", None)
    for key in (key for key in PARTICLE_COLOURS if isinstance(fields.get(key), str)):
        channels = bytes.fromhex((colour(fields[key], palette, spec) + "ff")[1:9])
        fields[key] = [round(channel / 255, 3) for channel in channels]
    project.make(raster.draw, picture.path, picture.size, picture.svg, where=spec)
    project.add(path, json.dumps(fields), spec)
    project.needs[path] = {picture.path}


def build(project):
    catalogue = project.shared(Catalogue)
    sheets = {}
    for path, picture in catalogue.pictures.items():
        if picture.sheet:
            sheets.setdefault(picture.sheet, []).append((picture, project.render(raster.draw, *picture[:3])))
        if picture.file or not picture.sheet:
            project.make(raster.draw, *picture[:3], where=catalogue.origins[path])
    for path, (spec, painter) in catalogue.particles.items():
        _particles(project, catalogue.palette, path, spec, painter)

    packed = {}
    for sheet, members in sheets.items():
        frames = [(picture.path, _drawn(task, picture, catalogue), picture.trim) for picture, task in members]
        packed[sheet] = project.make(raster.pack, sheet, sorted(frames), where=sheet)
    for sheet, task in packed.items():
        project.needs[sheet] = set(task.result()) - {sheet}


def _drawn(task, picture, catalogue):
    try:
        return task.result()[picture.path]
    except ContentError as error:
        raise ContentError(error.message, catalogue.origins[picture.path]) from None
