"""Lays a layout's animations end to end on one timeline."""

import keyword
import re

from .. import template
from ..errors import ContentError, check_keys, unknown
from ..shapes import pair
from ..source import as_list, located

#: For each key of a step, the property of the node that it drives.
PROPERTIES = {
    "move": "position",
    "position": "position",
    "scale": "scale",
    "rotation": "rotation",
    "fade": "opacity",
    "opacity": "opacity",
    "color": "color",
    "visible": "visible",
    "picture": "picture",
    "percent": "percent",
    "size": "size",
    "skew": "skew",
    "play": "play",
}
RESTING = {
    "position": [0, 0],
    "scale": [1, 1],
    "rotation": 0,
    "opacity": 255,
    "color": "#ffffff",
    "visible": True,
    "percent": 100,
    "skew": [0, 0],
    "size": [0, 0],
}
POINTS = ("move", "position", "size", "skew")
STEP_KEYS = (*PROPERTIES, *"on preset frames delay stagger ease events show hide loop".split())
EASINGS = ["linear", "hold"] + [
    f"{curve}-{end}"
    for curve in "sine quad cubic quart expo back elastic bounce".split()
    for end in ("in", "out", "in-out")
]
DEFAULT_FRAMES = 20


def _descendants(node, path=""):
    """Every node that this timeline can drive, with its path. One with a timeline of its own keeps its children."""
    for child in node.children:
        yield f"{path}/{child.name}", child
        if not child.has_timeline:
            yield from _descendants(child, f"{path}/{child.name}")


class Timeline:
    def __init__(self, root, is_file_root, library, resources):
        self._root = root
        self._is_file_root = is_file_root
        self._library = library
        self._resources = resources
        self._scope = root.box.scopes.get("animations", root.box.scope)
        self._paths = list(_descendants(root))
        self._ids = {}
        self._events = []
        #: (node, property) to animation name to the (frame, key, value, easing) of its keys.
        self._tracks = {}

    def compile(self):
        keys = self._root.box.keys
        declared = dict(keys.get("animations", {}))
        if "animation" in keys:
            declared = {"main": keys["animation"], **declared}
        if "idle" in keys:
            declared["loop"] = keys["idle"]
        rests = keys.get("rest", "animation" not in keys)
        ranges, first = {}, int(rests)
        for names, steps in declared.items():
            for name in re.split(r"[,\s]+", str(names).strip()):
                if name in ranges:
                    raise ContentError(f"the animation '{name}' is declared twice", keys["animations"])
                ranges[name] = [first, first + self._animation(name, steps, first, keys.get("animations", keys))]
                first = ranges[name][1] + 1
        self._centre_pivots()
        tracks = [self._track(node, name, keyed, ranges, rests) for (node, name), keyed in self._tracks.items()]
        return {"duration": max(0, first - 1), "animations": ranges, "events": sorted(self._events), "tracks": tracks}

    def _id(self, node):
        return node.fields.setdefault("id", self._ids.setdefault(node, len(self._ids) + 1))

    def _targets(self, names, where):
        """A name matches the end of a path; `*` stands for any part of one name."""
        found = []
        for name in map(str, as_list(names)):
            pattern = re.compile(("" if name[0] == "/" else ".*/") + "[^/]*".join(map(re.escape, name.split("*"))))
            matches = [node for path, node in self._paths if pattern.fullmatch(path)]
            if not matches:
                raise unknown("node", name, [node.name for _, node in self._paths], where)
            found += matches
        return found

    def _with_preset(self, step, depth=0):
        if "preset" not in step:
            return step
        if depth > 8:
            raise ContentError("this preset contains itself", step)
        own = dict(step)
        preset = self._library.require("preset", own.pop("preset"), self._scope, step)
        body = located(preset.body, preset.body)
        # An expression reads a parameter that is named like a Python keyword with an underscore after it.
        given = {
            name + "_" * keyword.iskeyword(name): own.pop(name, default)
            for name, default in body.pop("params", {}).items()
        }
        base = self._with_preset(template.expand(body, {**preset.scope.variables, **given}), depth + 1)
        return located({**base, **own}, step)

    def _animation(self, name, steps, first, where):
        """Records an animation's keys and events, and returns its length."""
        length, late_events = 1, []
        for step in as_list(steps):
            if not isinstance(step, dict):
                step = located({"frames" if isinstance(step, int) else "preset": step}, where)
            step = self._with_preset(step)
            check_keys(step, STEP_KEYS, "key for an animation")
            frames, delay = self._length(step), step.get("delay", 0)
            targets = self._targets(step["on"], step) if "on" in step else [self._root]
            for index, node in enumerate(targets):
                start = delay + index * step.get("stagger", 0)
                length = max(length, start + frames)
                for key in (key for key in step if key in PROPERTIES):
                    self._drive(node, name, key, self._keys(step, key, frames, first + start))
            for key in ("show", "hide"):
                for node in self._targets(step.get(key), step):
                    self._drive(
                        node,
                        name,
                        "visible",
                        [
                            (first, key == "hide" if delay else key == "show", "hold"),
                            (first + delay, key == "show", "hold"),
                        ],
                    )
            for frame, events in step.get("events", {}).items():
                late_events += [(frame, delay, frames, str(event), targets[0]) for event in as_list(events)]
        for frame, delay, frames, event, node in late_events:
            frame = length if frame == "end" else delay + self._frame(frame, frames, where)
            self._events.append([first + frame, event, self._id(node)])
        return length

    @staticmethod
    def _length(step):
        """Without `frames`, a step lasts until its last numbered key; one that only switches things takes no time."""
        if "frames" in step:
            return step["frames"]
        keyed = [value for key, value in step.items() if key in PROPERTIES or key == "events"]
        frames = [str(frame).split()[0] for value in keyed if isinstance(value, dict) for frame in value]
        spread = any(isinstance(value, list) for value in keyed) or any(not frame.isdigit() for frame in frames)
        return max([int(frame) for frame in frames if frame.isdigit()] + [DEFAULT_FRAMES if spread else 0])

    @staticmethod
    def _frame(text, frames, where):
        try:
            return round(float(text[:-1]) * frames / 100) if str(text).endswith("%") else int(text)
        except ValueError:
            raise ContentError(f"'{text}' is not a frame: write 8, 50% or `8 back-out`", where) from None

    def _keys(self, step, key, frames, start):
        """A step's (frame, value, easing on the way there) for one of its keys."""
        given, ease = step[key], step.get("ease", "sine-in-out")
        is_series = isinstance(given, list) and (key not in POINTS or isinstance(given[0], list))
        if is_series:
            stepwise = key in ("picture", "visible", "play")
            spans = len(given) if stepwise else max(1, len(given) - 1)
            given = {round(index * frames / spans): value for index, value in enumerate(given)}
        elif not isinstance(given, dict):
            given = {0: given}
        keys = []
        for when, value in given.items():
            frame, easing, *_ = *str(when).split(), ease
            if easing not in EASINGS:
                raise unknown("easing", easing, EASINGS, step)
            keys.append((start + self._frame(frame, frames, step), self._literal(key, value, step), easing))
        return sorted(keys, key=lambda each: each[0])

    def _literal(self, key, value, step):
        if key == "color":
            return self._resources.colour(value, self._root.box)
        if key == "picture":
            return self._resources.picture(value, self._root.box, "animations").path
        if key == "play":
            return {"frame": value} if isinstance(value, int) else {"animation": value, "loop": step.get("loop", False)}
        return pair(value) if key == "scale" else value

    def _drive(self, node, animation, key, keys):
        """The game places and scales a layout's root itself, so such motions go to the root's children."""
        if node is self._root and self._is_file_root and key in ("move", "scale") and node.children:
            for child in node.children:
                self._drive(child, animation, key, keys)
                if key == "scale":
                    self._drive(child, animation, "gather", keys)
            return
        track = self._tracks.setdefault((node, PROPERTIES.get(key, "position")), {}).setdefault(animation, [])
        if key == "gather" and any(kind == "move" for _, kind, _, _ in track):
            return
        if key == "move":
            track[:] = [each for each in track if each[1] != "gather"]
        track += [(frame, key, value, easing) for frame, value, easing in keys]

    def _centre_pivots(self):
        """A node that merely covers its parent has the parent's origin, which is no place to grow or turn about."""
        for node, name in self._tracks:
            if name in ("scale", "rotation") and node.box and node.box.transparent:
                node.move_origin(node.middle)

    def _value(self, key, value, resting):
        if key == "move":
            return [a + b for a, b in zip(resting, value)]
        if key == "gather":
            return [middle + (at - middle) * scale for at, middle, scale in zip(resting, self._root.middle, value)]
        if key == "scale":
            return [a * b for a, b in zip(resting, value)]
        return resting + value if key == "rotation" else round(resting * value) if key == "fade" else value

    def _track(self, node, name, keyed, ranges, rests):
        """Outside the animations that drive it, a property has the value that the node was declared with."""
        resting = node.fields.get(name, RESTING.get(name)) if name != "play" else None
        keys = {0: [resting, "hold"]} if rests and resting is not None else {}
        for animation, (first, last) in ranges.items():
            own = sorted(keyed.get(animation, []), key=lambda each: each[0])
            if not own and resting is not None:
                keys[first] = [resting, "hold"]
            previous = None
            for frame, key, value, easing in own:
                value, frame = self._value(key, value, resting), min(frame, last)
                if previous is None and name != "play":
                    keys[first] = [value, "hold"]
                elif previous is not None:
                    keys[previous][1] = easing
                keys[previous:=frame] = [value, "hold"]
        rows = [[frame, *keys[frame]] for frame in sorted(keys)]
        needed = [
            row
            for before, row in zip([None] + rows, rows)
            if name == "play" or not (before and before[1:] == row[1:] and row[2] == "hold")
        ]
        return {"node": self._id(node), "property": name, "keys": needed}
