"""The shapes and movements that sets are made of.

A target is about 88 points wide, and a burst breaks what lies within 105 of it. The board is free of gauges and booths
from x 60 to 580 and y 360 to 940.
"""

from math import cos, radians, sin

from _notation import Group, Target, bezier, line, orbit, spline, wait

GAP = 84
POP = 0.5  # between two targets of a shape that draws itself
HOLD = 26

SOUL, MOTHER_SOUL, GIFT = "SOUL_NORMAL", "SOUL_MOTHER", "SOUL_TREASURE"
NOISE, MOTHER, CHEST = "NOISE_NORMAL", "NOISE_MOTHER", "NOISE_TREASURE"
WALL, BIG_NOISE, PULSE = "NOISE_PERFECT", "NOISE_BIG", "NOISE_RHYTHM"


def polar(radius, degrees):
    return radius * cos(radians(degrees)), radius * sin(radians(degrees))


def row(count, degrees=0, gap=GAP):
    return [polar((i - (count - 1) / 2) * gap, degrees) for i in range(count)]


def arc(count, radius, first, last):
    return [polar(radius, first + (last - first) * i / (count - 1)) for i in range(count)]


def ring(count, radius):
    return [polar(radius, 90 - 360 * i / count) for i in range(count)]


def zigzag(count, height=76):
    return [(x, height / 2 * (-1) ** i) for i, (x, _) in enumerate(row(count, gap=68))]


def chevron(count):
    return [(x, abs(x) - 90) for x, _ in row(count, gap=64)]


def spiral(count):
    points, degrees = [], 0
    for _ in range(count):
        radius = 70 + degrees * 0.3
        points.append(polar(radius, degrees))
        degrees += 57.3 * GAP / radius
    return points


def each(kind, *points, hits=1, delay=0):
    return [Target(kind, point, delay, hits=hits) for point in points]


def _drawn(points, kind="NORMAL"):
    return [Target(kind, point, i * POP) for i, point in enumerate(points)]


def hang(place, points, kind="NORMAL", hold=HOLD):
    """Draws itself point by point, then sinks a little, like lanterns on a string."""
    return Group(place, _drawn(points, kind), [line((0, -hold))], speed=1)


def stand(place, targets, hold=HOLD):
    return Group(place, targets, [wait(hold)])


def slide(place, points, by, time=HOLD + 4):
    return Group(place, _drawn(points), [line(by)], speed=(by[0] ** 2 + by[1] ** 2) ** 0.5 / time)


def procession(place, kinds, route, speed=28):
    """One behind another along the route; `kinds` is a count of plain targets, or a list."""
    kinds = ["NORMAL"] * kinds if isinstance(kinds, int) else kinds
    return Group(place, [Target(kind, delay=i * GAP / speed) for i, kind in enumerate(kinds)], route, speed)


def wave(y, kinds, height=90, speed=28):
    return procession((-50, y), kinds, [spline((185, height), (370, 0), (555, -height), (740, 0))], speed)


def fountain(x, kinds, width, height=1150, speed=30):
    return procession((x, 280), kinds, [bezier((width / 2, height), (width, 0))], speed)


def loop(y, kinds, speed=36):
    return procession((-50, y), kinds, [line((370, 0)), orbit((0, 160), 360), line((370, 0))], speed)


def wheel(place, kinds, radius, degrees=200, time=HOLD + 4, end_radius=None):
    """Evenly spaced on a turning ring."""
    kinds = ["NORMAL"] * kinds if isinstance(kinds, int) else kinds
    targets = [Target(kind, turn=360 * i / len(kinds)) for i, kind in enumerate(kinds)]
    length = radians(abs(degrees)) * (radius + (end_radius or radius)) / 2
    return Group(place, targets, [orbit((0, -radius), degrees, end_radius)], length / time, start=(0, radius))


def firework(place, count, radius, hold=16):
    """Bursts out of one point into a ring."""
    targets = [Target(turn=360 * i / count) for i in range(count)]
    return Group(place, targets, [line((0, radius)), wait(hold)], speed=radius / 4)


def rain(x, kinds, speed=24):
    return procession((x, 1040), kinds, [line((0, -800))], speed)
