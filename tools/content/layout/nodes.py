"""Turns placed boxes into the engine's node tree (docs/layout-format.md)."""

import json

from ..errors import ContentError
from .arrange import DEFAULT_FONT_SIZE, font_of, has_engine_size, outer

COPIED = (
    "tag rotation skew z visible opacity class touch enabled flipX flipY blend clip direction bounce percent "
    "selected"
).split()
COPIED_FOR_TEXT = "align lineSpacing letterSpacing bold italic underline overflow wrap".split()


class Node:
    def __init__(self, name, position, box=None):
        self.fields = {"name": name, "position": position}
        self.box = box
        self.children = []
        #: The way from the node's origin to the middle of what it shows.
        self.middle = [0, 0]

    @property
    def name(self):
        return self.fields["name"]

    @property
    def has_timeline(self):
        return bool(self.box and self.box.keys.keys() & {"animations", "animation", "idle"})

    def move_origin(self, shift):
        """Moves the origin without moving anything that is shown."""
        self.fields["position"] = [a + b for a, b in zip(self.fields["position"], shift)]
        self.middle = [a - b for a, b in zip(self.middle, shift)]
        for child in self.children:
            child.fields["position"] = [a - b for a, b in zip(child.fields["position"], shift)]


class Writer:
    """`resources` resolves colours and pictures, and notes what the layout needs."""

    def __init__(self, resources):
        self._resources = resources

    def node(self, box, corner=None):
        """`corner` is the box's bottom left corner in the coordinates of the parent node; a root has none."""
        held = box.origin if box.transparent else [a * side for a, side in zip(box.anchor, outer(box))]
        node = Node(box.name, [a + b for a, b in zip(corner, held)] if corner else [0, 0], box)
        node.fields.update(self._fields(box))
        node.middle = [side / 2 - origin for side, origin in zip(box.size, box.origin)]
        members = []
        self._collect(box, [-origin for origin in box.origin], members)
        node.children = self._under_folders(members)
        return node

    def _collect(self, box, shift, members):
        for child in box.children:
            corner = [a + b for a, b in zip(child.corner, shift)]
            if child.kind == "group":
                self._collect(child, corner, members)
            else:
                far = [a + b for a, b in zip(corner, outer(child))]
                members.append((child.folders, self.node(child, corner), corner, far))

    def _under_folders(self, members):
        """Makes the nodes that paths pass through, each in the middle of what it holds."""
        order, held = [], {}
        for folders, *rest in members:
            if not folders:
                order.append(rest[0])
                continue
            if folders[0] not in held:
                order.append(Node(folders[0], [0, 0]))
                held[folders[0]] = order[-1], []
            held[folders[0]][1].append((folders[1:], *rest))
        for folder, inside in held.values():
            folder.children = self._under_folders(inside)
            low, high = zip(*(member[2] for member in inside)), zip(*(member[3] for member in inside))
            folder.middle = [(min(lows) + max(highs)) / 2 for lows, highs in zip(low, high)]
            folder.move_origin(folder.middle)
        return order

    def _fields(self, box):
        keys, resources = box.keys, self._resources
        fields = {"kind": box.kind, **{key: keys[key] for key in COPIED if key in keys}}
        if box.scale != [1, 1]:
            fields["scale"] = box.scale
        if has_engine_size(box):
            fields["anchor"] = box.anchor
            if not (box.kind in ("text", "layout") or box.kind == "sprite" and box.picture):
                fields["size"] = box.size
        for key in keys.keys() & {"color", "fill", "barColor"}:
            fields[key] = resources.colour(keys[key], box)
        if "custom" in keys:
            fields["custom"] = keys["custom"] if isinstance(keys["custom"], str) else json.dumps(keys["custom"])
        if box.picture:
            fields["picture"] = box.picture.path
            if (insets := keys.get("insets", box.picture.insets)) and box.kind != "sprite":
                fields["insets"] = [insets] * 4 if isinstance(insets, int) else insets
        for key in keys.keys() & {"pressed", "disabled", "progress", "thumb", "mark"}:
            fields[key] = resources.picture(keys[key], box, key).path
        if special := getattr(self, f"_{box.kind}_fields", None):
            fields.update(special(box))
        return fields

    def _letters(self, box):
        keys, colour = box.keys, lambda value: self._resources.colour(value, box)
        fields = {
            "text": str(keys.get("say", "")),
            "font": font_of(keys),
            "fontSize": keys.get("fontSize", DEFAULT_FONT_SIZE),
            "textColor": colour(keys.get("textColor", "text")),
        }
        for key in ("outline", "shadow"):
            if effect := keys.get(key):
                effect = effect if isinstance(effect, dict) else {"color": effect}
                fields[key] = {**effect, "color": colour(effect.get("color", "ink"))}
        if keys.get("glow"):
            fields["glow"] = colour(keys["glow"])
        return fields

    def _text_fields(self, box):
        keys = box.keys
        fields = {**self._letters(box), "valign": keys.get("valign", "center")}
        if box.wanted[0] is not None:
            fields["size"] = box.size
            fields["wrap"] = keys.get("lines", 1) > 1 or box.size[1] > 1.5 * box.natural[1]
        elif "lines" in keys:
            raise ContentError("a text with 'lines' needs a width", keys)
        return {**fields, **{key: keys[key] for key in COPIED_FOR_TEXT if key in keys}}

    def _button_fields(self, box):
        return {"title": self._letters(box)} if box.picture or "say" in box.keys else {}

    def _scroll_fields(self, box):
        direction = box.keys.get("direction", "horizontal" if box.flow == "row" else "vertical")
        return {"innerSize": box.inner, "bar": box.keys.get("scrollBar", True), "direction": direction}

    def _layout_fields(self, box):
        return {"file": box.nested.path, **playing(box.keys)}

    def _particles_fields(self, box):
        return {"file": self._resources.particles(box)}


def playing(keys):
    """How a nested layout starts."""
    if "play" not in keys and "idle" not in keys:
        return {}
    return {"animation": keys.get("play", "loop"), "loop": keys.get("loop", True), "speed": keys.get("speed", 1)}


def tidy(value):
    """Rounds numbers, so that files are small and do not change with the order of arithmetic."""
    if isinstance(value, float):
        return int(value) if value.is_integer() else round(value, 3)
    if isinstance(value, dict):
        return {key: tidy(item) for key, item in value.items()}
    return [tidy(item) for item in value] if isinstance(value, (list, tuple)) else value
