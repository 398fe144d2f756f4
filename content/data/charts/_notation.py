"""A compact way to write charts; docs/charts.md explains the terms. Times are quarter beats, y is up."""

from dataclasses import dataclass, field, replace
from xml.etree import ElementTree

BOARD_WIDTH = 640
ATTRIBUTES = "BLUE|GREEN|RED|YELLOW"
SUB_GROUP, TOP_COLOR, SAME_SPREAD = 0x10, 0x20, 0x40

# The "noise_type" that goes with each kind; the shooters are souls.
NOISE_TYPES = {"NORMAL": "NONE", "BIG": "NONE", "NOISE_NORMAL": "NORMAL", "NOISE_PERFECT": "PERFECT",
               "NOISE_MOTHER": "NOISE_MOTHER", "NOISE_TREASURE": "SOUL_PLATINUM", "NOISE_BIG": "NOISE_BIG",
               "NOISE_RHYTHM": "NOISE_RHYTHM", "SOUL_MOTHER": "SOUL_MOTHER"}
FALSE_TREASURES = {"NOISE_TREASURE": "NORMAL", "SOUL_TREASURE": "SOUL"}
MIRRORED_SHOOTERS = {f"SHOOTER_{a}": f"SHOOTER_{b}" for pair in [("RU", "LU"), ("RIGHT", "LEFT"), ("RD", "LD")]
                     for a, b in (pair, pair[::-1])}
# How the attributes of a mirrored figure change: offsets and turns flip, board positions reflect.
FLIPPED = ("ptx", "cx", "ofsx", "rot_deg", "movex")


def element(tag, children=(), **attributes):
    """Leaves out what is None, 0 or False."""
    written = {name: round(value, 2) if isinstance(value, float) else int(value) if value is True else value
               for name, value in attributes.items() if value}
    node = ElementTree.Element(tag, {name: str(value) for name, value in written.items()})
    node.extend(children)
    return node


@dataclass(frozen=True)
class Step:
    """One command of a route."""
    tag: str
    attributes: dict
    children: tuple = ()

    def xml(self, side):
        attributes = {name: value * side if name in FLIPPED else value for name, value in self.attributes.items()}
        return element(self.tag, [child.xml(side) for child in self.children], **attributes)


def _action(kind, children=(), **attributes):
    return Step("action", {"type": kind, **attributes}, tuple(children))


def _moves(offsets):
    return [Step("move", {"ptx": x, "pty": y}) for x, y in offsets]


def _steps_through(points):
    """Points that are all measured from the start, as offsets from one to the next."""
    return _moves((x - last_x, y - last_y) for (last_x, last_y), (x, y) in zip([(0, 0), *points], points))


def wait(time):
    return _action("WAIT", wait=time)


def line(*points):
    return _action("STRAIGHT", _steps_through(points))


def bezier(*points):
    return _action("BEZIER", _steps_through(points))


def spline(*points):
    return _action("SPLINE", _steps_through(points))


def orbit(center, degrees, end_radius=None, drift=(0, 0)):
    """Counter-clockwise around a centre that is measured from the current point."""
    arc = {"cx": center[0], "cy": center[1], "rot_deg": degrees, "r_end": end_radius, "movex": drift[0], "movey": drift[1]}
    return _action("CIRCLE", [Step("circle", arc)])


def dive():
    """Flies at the player's finger."""
    return _action("TO_TOUCH")


def call(group_name, delay=0):
    return Step("call_skill", {"name": group_name, "skill_delay": delay})


@dataclass(frozen=True)
class Target:
    """One member of a group: `at` is measured from the group's place, and `turn` rotates its route around that."""
    kind: str = "NORMAL"
    at: tuple = (0, 0)
    delay: float = 0
    turn: float = 0
    hits: int = 1

    def xml(self, side, children=(), **more):
        kinds = self.kind.split("|")
        kinds = [MIRRORED_SHOOTERS.get(kind, kind) if side < 0 else kind for kind in kinds]
        return element("inspiration", children, type="RANDOM", type_flgs="|".join(kinds),
                       noise_type=NOISE_TYPES.get(kinds[0], "SOUL"), noise_type_sub=FALSE_TREASURES.get(self.kind),
                       durability=self.hits, delay=self.delay, ofsx=round(self.at[0]) * side, ofsy=round(self.at[1]),
                       rot_deg=self.turn * side, **more)


@dataclass(frozen=True)
class Group:
    """Targets on one route. The first leads; the others trace it, and so share its colour."""
    place: tuple
    targets: list
    route: list
    speed: float = 30
    start: tuple = (0, 0)
    spread: tuple = (0, 0)
    color: str = ATTRIBUTES
    flags: int = 0
    after_explosions: bool = False

    def but(self, **changes):
        return replace(self, **changes)

    def plus(self, *targets):
        return replace(self, targets=[*self.targets, *targets])

    def xml(self, side=1, tag="group", **attributes):
        point = {"ptx": self.start[0], "pty": self.start[1], "rndx": self.spread[0], "rndy": self.spread[1]}
        route = [_action("APPEAR", [Step("move", point)]), *self.route, _action("DISAPPEAR")]
        leader, *followers = self.targets
        members = [leader.xml(side, [step.xml(side) for step in route], speed=self.speed, color=self.color)]
        members += [follower.xml(side, trace_id="0") for follower in followers]
        x = self.place[0] if side > 0 else BOARD_WIDTH - self.place[0]
        return element(tag, members, ofsx=round(x), ofsy=round(self.place[1]), sub=self.flags,
                       explosion_wait=self.after_explosions, **attributes)


@dataclass(frozen=True)
class Set:
    """Groups as (start time, group). The next set follows after `length`, or as soon as the board is clear."""
    name: str
    groups: list
    length: int = 32

    def name_on(self, side):
        return self.name if side > 0 else f"{self.name}_m"

    def in_colors(self, colors):
        """The groups that may take any attribute take one of these instead."""
        return replace(self, groups=[(time, group.but(color=colors) if group.color == ATTRIBUTES else group)
                                     for time, group in self.groups])

    def xml(self, side):
        times = [time for time, _ in self.groups]
        groups = [group.xml(side, interval=time - last) for last, (time, group) in zip([0, *times], self.groups)]
        # It is worth starting as long as its last group can still come out.
        return element("set", groups, name=self.name_on(side), delta=times[-1] + 6, group_limit=12,
                       hurry_next_set=True, hurry_next_set_wait=self.length - times[-1])


@dataclass(frozen=True)
class Turn:
    """`sets` and `fillers` are lists of (set, side); a side of -1 mirrors the set."""
    name: str
    sets: list
    fillers: list = field(default_factory=list)
    alternative: bool = False

    def xml(self, colors=ATTRIBUTES):
        calls = [element("call_set", name=played.name_on(side)) for played, side in self.sets]
        calls += [element("call_set", name=played.name_on(side), sub=1) for played, side in self.fillers]
        groups = sum(len(played.groups) for played, _ in self.sets)
        return element("turn", calls, name=self.name, random_sub=self.alternative, is_color_deal=True,
                       color_deal_flgs=colors, treasure=2, chain_requirement=groups // 2)


def document(*sections):
    root = element("root_data", sections, data_version=1000)
    ElementTree.indent(root, " ")
    return ElementTree.tostring(root, encoding="unicode") + "\n"


def chart(parts, colors=ATTRIBUTES, **stage_info):
    """`parts` is a list of lists of turns; the sets that they play are collected from them, dealt in `colors`."""
    used = {played.name_on(side): (played.in_colors(colors), side) for turns in parts for turn in turns
            for played, side in turn.sets + turn.fillers}
    return document(element("info_section", [element("stage_info", **stage_info)]),
                    element("set_section", [played.xml(side) for played, side in used.values()]),
                    element("play_section", [element("part", [turn.xml(colors) for turn in turns], name=f"part{number}")
                                             for number, turns in enumerate(parts, 1)]))


def named_groups(groups, tag):
    return document(element("group_section", [group.xml(tag=tag, name=name) for name, group in groups.items()]))
