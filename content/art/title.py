"""The game's logo, in pieces that move apart, and the drums that the title's dancers stand on."""

import math

from content.art import Picture, darker, gradient, lighter, placed

from _kit import ATTRIBUTES, C, blurred, circle, clipped, line, oval, path, rect, shaded, sparkle

FOLDER = "built_in/splash/ui_02_title"
LETTER = (224, 264)
#: Middle lines about the origin, and where each letter catches the light.
STROKES = {
    "O": ("M0-68a68 68 0 1 0 .1 0z", "M-66-36a75 75 0 0 1 34-32"),
    "R": ("M-36 64V-64h34a35 35 0 0 1 0 70h-34M2 6l36 58", "M-43-20v-44q0-7 7-7h26"),
    "V": ("M-44-64L0 64L44-64", "M-51-64l14 42M38-68l-5 14"),
    "N": ("M-38 64V-64L38 64V-64", "M-45-20v-44M31-64v20"),
}


def picture(name, size, svg):
    return Picture(f"{FOLDER}/{name}.png", size, svg, f"{FOLDER}.plist")


def polar(radius, degrees):
    """Clockwise from straight up."""
    return radius * math.sin(math.radians(degrees)), -radius * math.cos(math.radians(degrees))


def point(radius, degrees):
    return "{:.1f} {:.1f}".format(*polar(radius, degrees))


def letter(name, colour):
    shape, gloss = STROKES[name]
    rim = placed(line(shape, C.night, 70), y=9) + line(shape, C.night, 70) + line(shape, C.cream, 56)
    face = line(shape, darker(colour, 0.3), 42) + placed(line(shape, shaded(colour), 36), y=-3)
    return rim + face + line(gloss, C.white, 7, 0.75)


def drum_face():
    """What fills the O: a skin with three whirling drops, and its tacks."""
    drop = path("M0-36a36 36 0 0 1 35 28q-9-16-22-15a14 14 0 1 1-13-13z", C.lacquer)
    tacks = "".join(circle(*polar(68, angle), 4.5, C.cream, darker(C.water), 2) for angle in range(0, 300, 30))
    skin = circle(0, 0, 47, gradient(C.white, C.paper, C.sand, direction="r"), C.night, 4)
    return skin + "".join(placed(drop, turn=turn) for turn in (0, 120, 240)) + tacks


def fan():
    """An open folding fan whose pivot is the origin."""
    spread, folds, outer, inner = 72, 16, 292, 104
    angles = [-spread + 2 * spread * index / folds for index in range(folds + 1)]
    reach = [outer - 9 * (index % 2) for index in range(folds + 1)]
    edge = "L".join(point(*corner) for corner in zip(reach, angles))
    leaf = f"M{edge}L{point(inner, spread)}A{inner} {inner} 0 0 0 {point(inner, -spread)}z"

    waves = "".join(
        circle(x + 28 * (row % 2), -330 + 17 * row, radius, C.lacquer, C.gold, 1.5)
        for row in range(20)
        for x in range(-336, 337, 56)
        for radius in (28, 19, 10)
    )
    paper = path(leaf, C.lacquer) + f'<g opacity="0.4">{waves}</g>' + line(f"M{edge}", C.gold, 26)
    paper += circle(0, 0, outer, gradient(f"{C.night}d0", f"{C.night}60", f"{C.night}00", direction="r"))
    paper += "".join(
        path(f"M0 0L{point(320, angles[index])}L{point(320, angles[index + 1])}z", C.night, opacity=0.2)
        for index in range(0, folds, 2)
    )
    ribs = "".join(line(f"M0 0L{point(inner + 8, angle)}", C.amber, 6) for angle in angles[::2])
    return ribs + line(leaf, C.night, 12) + clipped(paper, f'<path d="{leaf}"/>', "leaf")


def podium(colour):
    """A big drum that sinks into the dark of the crowd."""
    barrel = "M14 28C2 70 2 130 14 176H146C158 130 158 70 146 28z"
    body = path(barrel, gradient(darker(C.wood, 0.5), lighter(C.wood, 0.1), darker(C.wood, 0.6), direction="h"))
    body += path("M14 28L9 52a72 22 0 0 0 142 0L146 28z", shaded(colour), C.night, 3)
    body += "".join(circle(80 + x, 44 + 19 * math.sqrt(1 - (x / 70) ** 2), 3, C.cream) for x in range(-60, 61, 20))
    body += oval(80, 28, 66, 20, gradient(C.white, C.paper, C.sand, direction="r"), C.night, 3)
    body += blurred(oval(80, 30, 36, 8, C.ink, opacity=0.35), 3)
    sinking = rect(0, 0, 160, 176, 0, gradient("#ffffff", "#ffffff", "#ffffff", "#000000"))
    return f'<mask id="sinking">{sinking}</mask><g mask="url(#sinking)">{body}</g>'


def pictures():
    for name, colour in zip(STROKES, ATTRIBUTES.values()):
        extra = drum_face() if name == "O" else sparkle(46, -74, 15) if name == "V" else ""
        yield picture(f"logo_{name}", LETTER, placed(letter(name, colour) + extra, LETTER[0] / 2, LETTER[1] / 2))
    yield picture("fan", (576, 320), placed(fan(), 288, 304))
    for name, colour in ATTRIBUTES.items():
        yield picture(f"drum_{name}", (160, 176), podium(colour))
    dark = gradient(f"{C.night}00", f"{C.night}b0", f"{C.night}e0", f"{C.night}f0")
    yield picture("dusk", (16, 256), rect(0, 0, 16, 256, 0, dark))
