"""Finds styles, components, presets, layouts and pictures by name, whichever file defines them."""

import posixpath
from typing import NamedTuple

from ..cache import digest
from ..catalogue import family, picture_names, variables_of
from ..errors import ContentError, unknown

SECTIONS = {"style": "styles", "component": "components", "preset": "presets", "surface": "surfaces"}
FILE_KEYS = ("folder", "let", "sheet", "sheets", "pictures", "particles", *SECTIONS.values())
THEME = "layouts/theme/"


class Scope(NamedTuple):
    """The source file that a definition is in."""

    file: str
    folder: str
    sheets: list
    variables: dict


class Definition(NamedTuple):
    name: str
    body: dict
    scope: Scope


class Library:
    """Keeps a `trace` of what was looked up, so that a file is compiled again only when an answer has changed."""

    def __init__(self, catalogue):
        self.catalogue = catalogue
        self.layouts_by_file = {}
        self.trace = {}
        self._named = {kind: {} for kind in (*SECTIONS, "layout")}
        self._layouts = {}
        self._digests = {}
        self._files = {"particles": catalogue.particles, "sheet": {each.sheet for each in catalogue.pictures.values()}}
        for file, document in catalogue.documents.items():
            self._read(file, document)

    def _read(self, file, document):
        scope = Scope(
            file, document.get("folder"), document.get("sheets", []), variables_of(document, self.catalogue.palette)
        )
        for kind, section in SECTIONS.items():
            for name, body in document.get(section, {}).items():
                self._named[kind].setdefault(name, []).append(Definition(name, body, scope))
        for key, value in document.items():
            if key in FILE_KEYS:
                continue
            if not str(key).endswith(".csb"):
                raise unknown("key", key, (*FILE_KEYS, f"{key}.csb"), value if isinstance(value, dict) else document)
            for path, body, variables in family(document, key, value, scope.variables):
                if path in self._layouts:
                    raise ContentError(f"'{path}' is also defined at {self._layouts[path].body.where}", body)
                layout = self._layouts[path] = Definition(path, body, scope._replace(variables=variables))
                self._named["layout"].setdefault(posixpath.basename(path), []).append(layout)
                self.layouts_by_file.setdefault(file, []).append(layout)

    def find(self, kind, name, scope):
        """A definition, a Picture or the path of a sheet or effect; None when there is none of that name."""
        question = (kind, str(name), scope.file, scope.folder)
        self.trace[question] = self._digest(question)
        return self._answer(*question)

    def require(self, kind, name, scope, where):
        if (found := self.find(kind, name, scope)) is not None:
            return found
        if kind == "picture":
            self.catalogue.find(name, where, scope.folder)
        if len(places := self._named.get(kind, {}).get(name, [])) > 1:
            raise ContentError(
                f"the {kind} '{name}' is in several files: {[each.scope.file for each in places]}", where
            )
        raise unknown(kind, name, self.names(kind), where)

    def names(self, kind):
        return list(self._files[kind] if kind in self._files else self._named[kind])

    def still_answers(self, trace):
        return all(self._digest(question) == answer for question, answer in trace.items())

    def _digest(self, question):
        if question not in self._digests:
            self._digests[question] = digest(self._answer(*question))
        return self._digests[question]

    def _answer(self, kind, name, file, folder):
        if kind == "picture":
            return next(filter(None, map(self.catalogue.pictures.get, picture_names(name, folder))), None)
        paths = (f"{folder}/{name}", name.lstrip("/"))
        if kind in self._files:
            return next((path for path in paths if path in self._files[kind]), None)
        if kind == "layout" and (exact := next(filter(None, map(self._layouts.get, paths)), None)):
            return exact
        candidates = self._named[kind].get(name, [])
        preferred = [each for each in candidates if each.scope.file == file]
        preferred += [each for each in candidates if each.scope.file.startswith(THEME)]
        return preferred[0] if preferred else candidates[0] if len(candidates) == 1 else None
