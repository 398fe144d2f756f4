"""Every picture and particle effect that the sources declare, before any is drawn."""

import re

from . import source, template
from .art import Picture
from .errors import ContentError, unknown
from .shapes import Painter

PALETTE = "art/_palette.yaml"
SHORT_NAMES = "ui/{}.png"


def _run_script(path):
    return [Picture(*picture) for picture in source.call_script(path, "pictures") or []]


def variables_of(document, palette):
    """What `$name` may name in a file: the palette and the file's own `let`."""
    variables = dict(palette)
    for name, value in document.get("let", {}).items():
        variables[name] = template.expand(value, variables, document)
    return variables


def path_in(document, name):
    """A file's `folder` goes before the names in it, unless they begin with a slash."""
    return f"{document['folder']}/{name}" if "folder" in document and name[0] != "/" else name.lstrip("/")


def family(document, key, value, variables):
    """Yields (path, value, variables) for each member of an entry, which has several when it has a `for`."""
    if not isinstance(value, dict):
        raise ContentError(f"'{key}' must be a mapping", document)
    for body, scope in template.repeat(value, variables):
        yield path_in(document, template.substitute(key, scope, value)), body, scope


def picture_names(name, folder):
    """The paths that a name in a source may stand for."""
    name = str(name)
    return [f"{folder}/{name}", name.lstrip("/")] if name.endswith(".png") else [SHORT_NAMES.format(name)]


class Catalogue:
    def __init__(self, project):
        self.pictures = {}
        self.particles = {}
        self.origins = {}
        palette = project.root / PALETTE
        self.palette = dict(project.load(palette)) if palette.exists() else {}
        paths = project.sources("art/**/*.yaml") + project.sources("layouts/**/*.yaml")
        #: The art and layout sources, by their paths under content/.
        self.documents = {path.relative_to(project.root).as_posix(): project.load(path) for path in paths}

        scripts = project.sources("art/**/*.py")
        tasks = [project.compute(_run_script, path, inputs=source.helpers_of(path)) for path in scripts]
        for path, task in zip(scripts, tasks):
            for picture in task.result():
                self._add(picture, path.name)
        for path in project.sources("art/**/*.svg"):
            self._add_file(path, path.relative_to(project.root / "art"))
        for document in self.documents.values():
            self._add_declared(document)

    def find(self, name, where, folder=None):
        for path in picture_names(name, folder):
            if path in self.pictures:
                return self.pictures[path]
        short = [path[3:-4] for path in self.pictures if path.startswith("ui/")]
        raise unknown("picture", name, [*short, *self.pictures], where)

    def _add(self, picture, where):
        if self.pictures.setdefault(picture.path, picture) != picture:
            raise ContentError(f"'{picture.path}' is also drawn by {self.origins[picture.path]}", where)
        self.origins[picture.path] = where

    def _add_file(self, path, relative):
        text = path.read_text()
        head = re.search(r"<svg\b[^>]*>", text)
        sides = [re.search(rf'\s{side}="(\d+)', head[0] if head else "") for side in ("width", "height")]
        if not all(sides):
            raise ContentError("the svg element needs a width and a height", path)
        size = tuple(int(side[1]) for side in sides)
        self._add(Picture(relative.with_suffix(".png").as_posix(), size, text[head.start() :]), path.name)

    def _add_declared(self, document):
        variables = variables_of(document, self.palette)
        painter = Painter(self.palette, lambda name, where: self.find(name, where, document.get("folder")))
        for key, value in document.get("pictures", {}).items():
            for path, spec, scope in family(document, key, value, variables):
                spec = template.expand(spec, scope)
                spec.setdefault("sheet", document.get("sheet"))
                self._add(painter.picture(path, spec), spec.where)
        for key, value in document.get("particles", {}).items():
            for path, spec, scope in family(document, key, value, variables):
                if path in self.particles:
                    raise ContentError(f"'{path}' is also made by {self.particles[path][0].where}", spec)
                self.particles[path] = template.expand(spec, scope), painter
