"""Scenery as large as the largest screen. The middle stays calm, since panels and dancers stand before it."""

import math
import random

from content.art import Picture, alpha, darker, gradient, lighter, mix, placed

from _kit import C, blurred, circle, glow, lantern, line, oval, path, rect, sparkle

WIDTH, HEIGHT = 852, 1386
LIGHTS = (C.fire, C.amber, C.heart, C.gold, C.water)


def sky(*colours, stars=110, seed=1):
    dice = random.Random(seed)
    parts = [rect(0, 0, WIDTH, HEIGHT, 0, gradient(*colours))]
    for index in range(stars):
        x, y, light = dice.randrange(WIDTH), round(dice.random() ** 1.5 * 950), dice.uniform(0.25, 0.9)
        parts.append(
            circle(x, y, round(dice.uniform(0.8, 2), 1), C.cream, opacity=light)
            if index % 9
            else sparkle(x, y, 7, C.cream, light)
        )
    return "".join(parts)


def moon(x, y):
    craters = "".join(
        circle(x + dx, y + dy, r, C.sand, opacity=0.6) for dx, dy, r in ((-18, -14, 11), (20, 8, 14), (-10, 26, 7))
    )
    return glow(x, y, 220, C.cream, 0.45) + circle(x, y, 58, C.cream) + craters


def firework(x, y, radius, colour):
    ray = (
        line("M0-34V-84", colour, 2.2, 0.6)
        + circle(0, -94, 3.2, lighter(colour, 0.5))
        + placed(circle(0, -60, 2.4, C.cream), turn=9)
    )
    rays = "".join(placed(ray, turn=turn) for turn in range(0, 360, 18))
    return glow(x, y, radius * 1.5, colour, 0.4) + placed(rays, x, y, radius / 100)


def hills(y, height, colour, phase):
    points = " ".join(
        f"{x},{y - height * (math.sin(x / 190 + phase) + 0.4 * math.sin(x / 83 + phase * 2)):.0f}"
        for x in range(0, WIDTH + 12, 12)
    )
    return path(f"M0,{HEIGHT} {points} {WIDTH},{HEIGHT}z", colour)


def garland(left, right, sag, count, scale, first=0):
    parts = [line(f"M0 {left}Q{WIDTH / 2} {(left + right) / 2 + 2 * sag} {WIDTH} {right}", C.night, 3)]
    for index in range(count):
        t, colour = (index + 0.5) / count, LIGHTS[(index + first) % len(LIGHTS)]
        x, y = t * WIDTH, left + (right - left) * t + 4 * sag * t * (1 - t)
        parts += [glow(x, y + 32 * scale, 86 * scale, colour, 0.6), placed(lantern(colour), x, y, scale)]
    return "".join(parts)


def stall(x, y, colour, scale=1):
    stripes = "".join(
        path(f"M{-70 + i * 20} -150h20L{-68 + i * 27.2:.0f} -108q-13.6 20-27.2 0z", C.paper if i % 2 else colour)
        for i in range(7)
    )
    inside = rect(-78, -112, 156, 112, 0, gradient(C.amber, darker(C.amber, 0.55)))
    wares = "".join(
        circle(dx, -54, 9, LIGHTS[index], darker(C.amber, 0.6), 2) for index, dx in enumerate(range(-52, 53, 26))
    )
    frame = rect(-86, -46, 172, 46, 4, darker(colour, 0.55)) + line(
        "M-80 -104v60M80 -104v60M-88 -46H88", darker(C.wood, 0.5), 7
    )
    return placed(glow(0, -60, 190, C.amber, 0.45) + inside + wares + frame + stripes, x, y, scale)


def pagoda(x, y, colour, scale=1):
    floors = []
    for level in range(4):
        half, top = 74 - level * 12, -level * 54
        floors += [
            rect(-half / 2, top - 54, half, 56, 0, colour),
            rect(-6, top - 26, 12, 17, 5, C.gold, opacity=0.8),
            path(
                f"M{-half} {top - 40}q{half / 2} 2 {half * 0.7} -20h{half * 0.6}q{half * 0.2} 22 {half * 0.7} 20l-10 9H{10 - half}z",
                colour,
            ),
        ]
    return placed("".join(floors) + line("M0-220v-44", colour, 4), x, y, scale)


def motes(seed, top, bottom, count=26):
    dice = random.Random(seed)
    return "".join(
        glow(dice.randrange(WIDTH), dice.randrange(top, bottom), dice.randrange(8, 24), C.gold, 0.6)
        for _ in range(count)
    )


def waves(colour):
    """The overlapping fans of festival cloth."""
    fan = circle(0, 0, 48, colour) + "".join(
        circle(0, 0, r, "none", lighter(colour, 0.07), 3) for r in (46, 34, 22, 10)
    )
    centres = [(48, -24), (0, 0), (96, 0), (48, 24), (0, 48), (96, 48), (48, 72), (0, 96), (96, 96)]
    tile = "".join(placed(fan, x, y) for x, y in centres)
    return f'<pattern id="waves" width="96" height="48" patternUnits="userSpaceOnUse">{tile}</pattern>' + rect(
        0, 0, WIDTH, HEIGHT, 0, "url(#waves)"
    )


def night():
    return (
        sky(C.night, "#221548", C.dusk, "#5a2a6e")
        + hills(1130, 46, "#2c1852", 1)
        + pagoda(650, 1200, "#1f1340", 0.8)
        + hills(1210, 34, "#1f1340", 3.6)
        + hills(1310, 22, C.night, 0.4)
        + motes(2, 1000, 1380)
    )


def festival():
    stalls = ((70, C.water, 1.05), (262, C.fire, 0.85), (590, C.wind, 0.85), (782, C.heart, 1.05))
    street = rect(0, 930, WIDTH, HEIGHT - 930, 0, gradient("#5b3168", "#2a1a4c", C.night))
    stones = "".join(line(f"M{426 + x * 22} 932L{426 + x * 170} {HEIGHT}", C.night, 2, 0.25) for x in range(-5, 6))
    stones += "".join(line(f"M0 {y}H{WIDTH}", C.night, 2, 0.25) for y in (960, 1005, 1070, 1160, 1280))
    return (
        sky(C.night, C.dusk, "#8a3a78", C.dusk, seed=3)
        + moon(640, 400)
        + firework(200, 470, 100, C.heart)
        + firework(350, 590, 56, C.aqua)
        + hills(820, 40, "#43205f", 2)
        + pagoda(426, 900, "#2c1852", 1.05)
        + hills(900, 14, "#2c1852", 5)
        + street
        + stones
        + "".join(stall(x, 880 + 80 * scale, colour, scale) for x, colour, scale in stalls)
        + garland(150, 190, 80, 8, 1)
        + motes(4, 700, 1300)
    )


def river():
    dice = random.Random(5)
    ripples = "".join(
        rect(
            dice.randrange(-40, WIDTH),
            dice.randrange(900, HEIGHT),
            dice.randrange(40, 130),
            3,
            1.5,
            C.aqua,
            opacity=0.16,
        )
        for _ in range(60)
    )
    floats = "".join(
        glow(x, y - 14, 70, C.amber, 0.6)
        + oval(x, y + 16, 22, 5, C.gold, opacity=0.3)
        + rect(x - 13, y - 30, 26, 30, 4, gradient(C.cream, C.amber))
        + rect(x - 19, y - 2, 38, 7, 3, C.ink)
        for x, y in ((150, 1020), (330, 1130), (610, 1050), (720, 1210), (200, 1270), (480, 960))
    )
    posts = "".join(
        line(f"M{x} {850 - 130 * (1 - ((x - 426) / 330) ** 2):.0f}v-40", C.lacquer, 8) for x in range(126, 727, 60)
    )
    bridge = (
        line("M96 860Q426 600 756 860", darker(C.lacquer, 0.3), 24)
        + posts
        + line("M96 816Q426 556 756 816", C.lacquer, 8)
    )
    return (
        sky("#0d1236", "#1b2a66", "#35559a", "#1b2a66", seed=6)
        + moon(240, 360)
        + hills(780, 44, "#1c2560", 0)
        + hills(860, 14, "#141a48", 3)
        + rect(0, 880, WIDTH, HEIGHT - 880, 0, gradient("#27509a", "#101640"))
        + ripples
        + bridge
        + stall(50, 890, C.water, 0.75)
        + stall(802, 890, C.heart, 0.75)
        + floats
        + garland(190, 140, 60, 9, 0.8, 2)
    )


def hill():
    shells = (
        (220, 330, 150, C.heart),
        (620, 260, 110, C.gold),
        (540, 560, 170, C.aqua),
        (170, 680, 80, C.amber),
        (760, 720, 64, C.violet),
    )
    town = "".join(rect(x, 985 + x * 7 % 50, 5, 5, 1, C.gold, opacity=0.8) for x in range(10, WIDTH, 17))
    return (
        sky(C.night, "#2f1450", "#7a2a62", "#d0566a", C.dusk, seed=7)
        + "".join(firework(*shell) for shell in shells)
        + hills(930, 30, "#3c1a52", 4)
        + town
        + pagoda(700, 1120, "#1f1340", 1.1)
        + hills(1090, 30, "#1f1340", 1.2)
        + hills(1230, 24, C.night, 3)
        + motes(8, 1000, 1380)
    )


def stage():
    beams = "".join(
        path(f"M{x - 14} 60h28L{to + 150} 1060h-300z", gradient(alpha(colour, 0.4), alpha(colour, 0.03)))
        for x, to, colour in ((150, 360, C.heart), (426, 426, C.gold), (702, 492, C.aqua))
    )
    boards = "".join(line(f"M{426 + x * 70} 962L{426 + x * 130} {HEIGHT}", C.night, 2, 0.35) for x in range(-6, 7))
    folds = gradient(*[darker(C.lacquer, 0.55), darker(C.lacquer, 0.15)] * 4, darker(C.lacquer, 0.55), direction="h")
    drape = path("M0 0h220Q210 460 110 680q40 160 30 320H0z", folds)
    valance = "".join(
        oval(x, 110, 90, 110, gradient(darker(C.lacquer, 0.6), darker(C.lacquer, 0.1)), C.gold, 5)
        for x in range(0, WIDTH + 1, 142)
    )
    return (
        waves("#1d1644")
        + rect(0, 960, WIDTH, HEIGHT - 960, 0, gradient("#6b3a4a", "#2a1838", C.night))
        + boards
        + blurred(beams, 8)
        + oval(426, 1060, 330, 80, gradient(alpha(C.gold, 0.45), alpha(C.gold, 0), direction="r"))
        + drape
        + f'<g transform="translate({WIDTH} 0) scale(-1 1)">{drape}</g>'
        + valance
        + rect(0, 0, WIDTH, 120, 0, darker(C.lacquer, 0.6))
    )


def cloth(colour):
    veil = rect(
        0,
        0,
        WIDTH,
        HEIGHT,
        0,
        gradient(alpha(C.night, 0.85), alpha(C.night, 0.1), alpha(C.night, 0.1), alpha(C.night, 0.75)),
    )
    return waves(mix(C.panel, colour, 0.16)) + veil + glow(426, 620, 560, colour, 0.25) + motes(9, 100, 1300, 20)


def pictures():
    scenes = {
        "night": night(),
        "festival": festival(),
        "river": river(),
        "hill": hill(),
        "stage": stage(),
        "cloth": cloth(C.violet),
        "cloth-red": cloth(C.fire),
        "cloth-blue": cloth(C.water),
    }
    for name, svg in scenes.items():
        yield Picture(f"ui/bg/{name}.png", (WIDTH, HEIGHT), svg)
    yield Picture("ui/garland.png", (WIDTH, 220), garland(10, 10, 70, 8, 1))
