"""Compiles the layouts of one source file."""

import json
from typing import NamedTuple

from .. import shapes
from ..cache import digest
from ..errors import ContentError
from ..source import as_list
from .arrange import arrange_root, has_engine_size
from .boxes import Reader
from .nodes import Writer, playing, tidy
from .timeline import Timeline

#: The game asks for frames of this sheet on every screen, and counts on some layout having loaded it.
COMMON_SHEET = "menu/00_common/ui_00_common.plist"
GENERATED = "generated/{}.{}"
#: What the node that holds an embedded layout says about it; the rest stays with the embedded root.
OUTER_FIELDS = ("name", "position", "id", "tag", "z")


class Outline(NamedTuple):
    """What a layout that embeds another needs to know about it."""

    path: str
    size: list
    anchor: list
    sized: bool


def _placed_by_hand(root):
    """True when nothing in the tree is lined up and at least three nodes stand at coordinates of their own."""
    placed, boxes = 0, [root]
    while boxes:
        box = boxes.pop()
        if box.flow:
            return False
        placed += isinstance(box.keys.get("at"), list)
        boxes += box.children
    return placed >= 3


class Compiler:
    def __init__(self, library):
        #: Path to (text, the files that it needs).
        self.layouts = {}
        #: Pictures that layouts describe in place, by path, each with where it is described.
        self.pictures = {}
        self._library = library
        self._outlines = {}
        self._open = []
        self._sheets, self._needs = set(), set()
        #: The layouts that no row, column or grid arranges, though several of their nodes are placed.
        self.by_hand = set()

    def compile(self, layout):
        try:
            box = self._arranged(layout)
            if _placed_by_hand(box):
                self.by_hand.add(layout.name)
            self._sheets = {*layout.scope.sheets, *self._sheets}
            self.layouts[layout.name] = self._file(Writer(self).node(box), True)
        except (TypeError, ValueError, AttributeError, IndexError, KeyError) as error:
            message = f"a value in this layout has the wrong form ({type(error).__name__}: {error})"
            raise ContentError(message, layout.body) from None
        finally:
            self._open, self._sheets, self._needs = [], set(), set()

    def _arranged(self, layout):
        if layout.name in self._open:
            raise ContentError(f"'{layout.name}' contains itself", layout.body)
        self._open.append(layout.name)
        box = Reader(self._library).root(layout)
        self._resolve(box, "night")
        arrange_root(box)
        self._open.pop()
        return box

    def _resolve(self, box, surface):
        """Finds what sizes depend on, and hands each box the surface that it lies on."""
        box.surface = box.keys.get("surface", surface)
        self._sheets.update(as_list(box.keys.get("sheets")))
        if box.keys.get("picture", "none") != "none":
            box.picture = self.picture(box.keys["picture"], box, "picture")
        if box.kind == "layout":
            if box.keys.keys() & {"animations", "animation", "idle"}:
                raise ContentError("a nested layout brings its own animations; `play` starts one", box.keys)
            box.nested = self._outline(box)
        for child in box.children:
            self._resolve(child, box.surface)

    def _outline(self, box):
        layout = self._library.require("layout", box.keys.get("file"), box.scopes.get("file", box.scope), box.keys)
        if layout.name not in self._outlines:
            own, self._sheets, self._needs = (self._sheets, self._needs), set(), set()
            root = self._arranged(layout)
            self._sheets, self._needs = own
            self._outlines[layout.name] = Outline(layout.name, root.size, root.anchor, has_engine_size(root))
        self._needs.add(layout.name)
        return self._outlines[layout.name]

    def _palette(self, box):
        surface = self._library.find("surface", box.surface, box.scope)
        if not surface and "surface" in box.keys:
            self._library.require("surface", box.surface, box.scope, box.keys)
        palette = self._library.catalogue.palette
        roles = (
            {role: shapes.colour(value, palette, surface.body) for role, value in surface.body.items()}
            if surface
            else {}
        )
        return {"text": "#ffffff", **palette, **roles}

    def colour(self, value, box):
        return shapes.colour(value, self._palette(box), box.keys)

    def picture(self, given, box, key):
        def find(name, where):
            return self._library.require("picture", name, box.scopes.get(key, box.scope), box.keys)

        if isinstance(given, dict):
            picture = shapes.Painter(self._palette(box), find).picture("", given)
            picture = picture._replace(path=GENERATED.format(digest(picture[1:3])[:16], "png"), sheet=None)
            self.pictures[picture.path] = picture, given.where
        else:
            picture = find(given, box.keys)
        (self._sheets if picture.sheet else self._needs).add(picture.sheet or picture.path)
        return picture

    def particles(self, box):
        path = self._library.require("particles", box.keys.get("file"), box.scopes.get("file", box.scope), box.keys)
        self._needs.add(path)
        return path

    def _file(self, root, is_file_root):
        timeline = Timeline(root, is_file_root, self._library, self).compile() if root.has_timeline else None
        tree = self._tree(root)
        sheets = {self._library.require("sheet", name, root.box.scope, root.box.keys) for name in self._sheets}
        sheets = sorted({self._library.find("sheet", COMMON_SHEET, root.box.scope), *sheets} - {None})
        document = {"sheets": sheets, "root": tree, **({"timeline": timeline} if timeline else {})}
        return json.dumps(tidy(document), ensure_ascii=False, sort_keys=True), {*self._needs, *sheets}

    def _tree(self, node):
        children = [self._embedded(child) if child.has_timeline else self._tree(child) for child in node.children]
        return {**node.fields, **({"children": children} if children else {})}

    def _embedded(self, node):
        """A node with animations of its own becomes a layout of its own, which is how it gets a timeline."""
        outer_id = node.fields.pop("id", None)
        text, needs = self._file(node, False)
        path = GENERATED.format(digest(text.encode())[:16], "csb")
        self.layouts[path] = text, needs
        self._needs.add(path)
        outer = {key: value for key, value in {**node.fields, "id": outer_id}.items() if key in OUTER_FIELDS and value}
        kept = {
            key: node.fields[key] for key in ("scale", "rotation", "visible", "opacity", "color") if key in node.fields
        }
        return {"kind": "layout", "file": path, **kept, **outer, **playing(node.box.keys)}
