"""The things that a player can own, each drawn on a 128 x 128 square."""

from content.art import darker, lighter, placed

from _glyphs import glyph
from _kit import ATTRIBUTES, C, METALS, RAINBOW, circle, clipped, line, metal, oval, path, rect, shaded, sparkle, star

INK, EDGE, WHITE = C.ink, 4, "#ffffff"


def turned(svg, degrees):
    return f'<g transform="rotate({degrees} 64 64)">{svg}</g>'


def solid(d, colour):
    return path(d, colour if colour.startswith("url") else shaded(colour), INK, EDGE)


def ticket(paint, symbol):
    shape = "M12 34h104v18a12 12 0 0 0 0 24v18H12V76a12 12 0 0 0 0-24z"
    return turned(
        solid(shape, paint)
        + rect(31, 43, 66, 42, 6, "none", WHITE, 2.5, 0.8)
        + glyph(symbol, 64, 64, 34, WHITE, INK, 2),
        -14,
    )


def key(colour, jewel):
    shaft = solid("M57 52h14v34h14v10H71v6h18v11H57z", colour)
    return turned(
        shaft
        + circle(64, 36, 25, shaded(colour), INK, EDGE)
        + circle(64, 36, 12, shaded(jewel), INK, 3)
        + sparkle(58, 30, 8),
        38,
    )


def bottle():
    glass = "M53 24h22v14q12 8 6 20-4 5 2 10 5 4 5 14v26q0 10-10 10H50q-10 0-10-10V82q0-10 5-14 6-5 2-10-6-12 6-20z"
    return turned(
        solid(glass, C.aqua)
        + rect(42, 82, 44, 20, 0, C.paper)
        + circle(64, 92, 6, C.fire)
        + circle(64, 51, 9, shaded(C.water), WHITE, 2)
        + rect(50, 10, 28, 16, 5, shaded(C.water), INK, EDGE),
        14,
    )


def disc(paint, symbol=None):
    grooves = "".join(circle(64, 64, radius, "none", WHITE, 1.5, 0.4) for radius in (34, 42))
    shine = path("M64 64L26 30q10-12 24-15zM64 64l38 34q-10 12-24 15z", WHITE, opacity=0.4)
    middle = (
        circle(64, 64, 25, C.paper, INK, 3) + glyph(symbol, 64, 64, 32, INK)
        if symbol
        else circle(64, 64, 17, C.paper, INK, 3) + circle(64, 64, 6, INK)
    )
    return circle(64, 64, 52, paint, INK, EDGE) + grooves + shine + middle


def charm(paint, symbol):
    cord = line("M64 30C40 4 88 4 64 30", INK, 8) + line("M64 30C40 4 88 4 64 30", C.cream, 3.5)
    return turned(
        solid("M48 26h32l16 18v64q0 8-8 8H40q-8 0-8-8V44z", paint)
        + cord
        + rect(44, 54, 40, 50, 6, C.paper, INK, 2.5)
        + glyph(symbol, 64, 79, 32, C.lacquer)
        + circle(64, 35, 6, C.gold, INK, 2.5),
        8,
    )


def medal(name):
    edge = darker(METALS[name], 0.45)
    return (
        solid("M30 10h26l18 40-22 8z", C.water)
        + solid("M98 10H72L54 50l22 8z", C.fire)
        + circle(64, 80, 37, metal(name), INK, EDGE)
        + circle(64, 80, 28, "none", edge, 2.5)
        + star(64, 82, 20, 10, lighter(METALS[name], 0.6), edge, 2.5)
    )


def chip():
    return (
        circle(64, 68, 49, darker(C.amber, 0.3), INK, EDGE)
        + circle(64, 61, 48, shaded(C.gold), INK, EDGE)
        + circle(64, 61, 37, "none", C.amber, 4)
        + glyph("note", 62, 61, 48, darker(C.amber, 0.25))
        + sparkle(32, 32, 14)
    )


def trophy(name):
    handles = "M38 28H18q-2 30 26 34M90 28h20q2 30-26 34"
    return (
        line(handles, INK, 13)
        + line(handles, METALS[name], 6)
        + solid("M56 76h16v22H56z", METALS[name])
        + solid("M34 14h60v34a30 32 0 0 1-60 0z", metal(name))
        + rect(36, 96, 56, 20, 5, shaded(C.wood), INK, EDGE)
        + star(64, 46, 17, 8, WHITE)
    )


def jewel(colour):
    facets = path("M40 22l-22 30h26zM64 22L44 52h40zM88 22L84 52h26z", WHITE, opacity=0.4) + path(
        "M84 52h26L64 112z", INK, opacity=0.2
    )
    return (
        solid("M40 22h48l24 30-48 62-48-62z", colour)
        + facets
        + line("M18 52h92M44 52l20 58 20-58", WHITE, 2, 0.6)
        + sparkle(94, 26, 16)
    )


def title_plate(name):
    return (
        solid("M4 52h20v44H4l9-22zM124 52h-20v44h20l-9-22z", C.lacquer)
        + rect(18, 34, 92, 56, 10, metal(name), INK, EDGE)
        + rect(25, 41, 78, 42, 6, "none", WHITE, 2, 0.7)
        + glyph("crown", 64, 62, 36, WHITE, INK, 2)
    )


def pinwheel():
    blades = "".join(
        placed(solid("M0 0V-44Q30-34 22-12z", colour), 64, 54, turn=index * 90 + 15)
        for index, colour in enumerate((C.wind, C.paper) * 2)
    )
    return rect(60, 54, 8, 66, 4, C.wood, INK, 3) + blades + circle(64, 54, 7, C.gold, INK, 3)


def spool():
    threads = "".join(line(f"M40 {y}l48 6", darker(C.amber, 0.2), 2) for y in range(36, 90, 9))
    ends = "".join(rect(26, y, 76, 15, 6, shaded(C.wood), INK, EDGE) for y in (16, 96))
    return turned(
        rect(37, 26, 54, 76, 4, shaded(C.gold), INK, EDGE) + threads + ends + line("M91 76q26 0 20 22", C.gold, 4), -12
    )


def score():
    staves = "".join(line(f"M36 {y}h56", C.sepia, 2) for y in (38, 50, 62, 74, 86))
    return turned(
        rect(24, 14, 80, 100, 8, C.paper, INK, EDGE) + staves + glyph("note", 62, 64, 54, C.violet, C.paper, 3), -8
    )


def baton():
    return turned(
        rect(59, 34, 10, 88, 5, WHITE, INK, EDGE)
        + rect(56, 92, 16, 30, 7, shaded(C.lacquer), INK, EDGE)
        + star(64, 28, 27, 14, shaded(C.gold), INK, EDGE),
        35,
    ) + sparkle(34, 34, 14)


def fan():
    ribs = "".join(
        placed(line("M0-26V-74", darker(C.fire, 0.3), 2, 0.5), 64, 102, turn=turn) for turn in range(-36, 37, 18)
    )
    return (
        solid("M64 108L46 82h36z", C.wood)
        + solid("M6 52a78 78 0 0 1 116 0L84 88a28 28 0 0 0-40 0z", C.fire)
        + ribs
        + circle(64, 54, 15, C.cream)
        + circle(64, 104, 5, C.gold, INK, 3)
    )


def headband():
    dots = "".join(circle(x, y, 3.5, C.water) for x, y in ((26, 68), (42, 77), (86, 77), (102, 68)))
    ends = solid("M98 50l-4-34 18 6zM100 52l22-18 2 18z", C.paper)
    return (
        oval(62, 56, 48, 17, darker(C.sand, 0.35), INK, EDGE)
        + ends
        + solid("M14 56q48 24 96 0v20q-48 32-96 0z", C.paper)
        + dots
        + circle(63, 80, 9, C.fire)
    )


def candy_apple():
    return turned(
        rect(60, 84, 8, 40, 4, C.sand, INK, 3)
        + solid("M64 22C20 0 6 84 52 92h24C122 84 108 0 64 22z", "#f0263e")
        + line("M38 48q2-14 14-16", WHITE, 6, 0.8),
        18,
    )


def water_balloon():
    ball = circle(64, 80, 38, shaded(C.water))
    stripes = (
        line("M22 70q42 24 84 0", WHITE, 5)
        + line("M22 88q42 24 84 0", C.heart, 5)
        + circle(52, 62, 4, C.gold)
        + circle(78, 60, 4, C.gold)
    )
    return (
        line("M64 40V22a8 8 0 1 1 .1 0", C.cream, 3)
        + solid("M56 34h16l-8 12z", C.water)
        + ball
        + clipped(stripes, ball, "ball")
        + circle(64, 80, 38, "none", INK, EDGE)
    )


def wind_chime():
    return (
        line("M64 6v76", C.cream, 3)
        + solid("M34 60C22 6 106 6 94 60z", lighter(C.aqua, 0.5))
        + glyph("luck", 68, 42, 20, C.heart)
        + turned(rect(53, 76, 24, 44, 3, shaded(C.wind), INK, EDGE), -10)
        + line("M44 42q2-10 10-13", WHITE, 4)
    )


def sparkler():
    rays = "".join(
        placed(line(f"M0-16V{-30 - turn % 60 / 3}", C.gold if turn % 60 else C.cream, 4), 76, 50, turn=turn)
        for turn in range(0, 360, 30)
    )
    return (
        line("M76 50L22 116", INK, 11)
        + line("M76 50L22 116", C.heart, 5)
        + rays
        + star(76, 50, 22, 10, C.cream, C.amber, 3, 8)
    )


def whistle():
    holes = "".join(circle(x, y, 5, INK) for x, y in ((44, 68), (60, 64), (76, 68), (56, 84), (72, 86)))
    return (
        solid("M44 52L36 22l18-4 12 30z", C.bronze)
        + solid("M14 76C14 36 84 42 118 70 100 106 14 116 14 76z", C.bronze)
        + holes
    )


def goldfish():
    fish = (
        solid("M72 86l20-12-4 14 4 12z", C.fire)
        + oval(58, 87, 19, 13, shaded(C.fire), INK, 3)
        + circle(49, 84, 2.5, INK)
    )
    return (
        solid("M56 34L46 12h36L72 34q36 26 32 58-3 26-40 26T24 92q-4-32 32-58z", lighter(C.aqua, 0.55))
        + line("M32 66q16-8 32 0t32 0", C.water, 3)
        + fish
        + line("M52 34h24", C.lacquer, 7)
    )


def fox_mask():
    marks = path("M33 22l4 22 12-8zM95 22l-4 22-12-8zM64 40q8 12 0 20-8-8 0-20z", C.fire) + line(
        "M28 82l14 3M30 92l13-1M100 82l-14 3M98 92l-13-1", C.fire, 3
    )
    return (
        solid("M26 8l28 22h20l28-22 4 54q4 30-42 56Q18 92 22 62z", C.paper)
        + marks
        + line("M36 66q10-4 18 8M92 66q-10-4-18 8", INK, 5)
        + oval(64, 102, 6, 4, INK)
    )


def earplugs():
    plug = solid("M-15 8C-18-40 18-40 15 8z", C.silver) + rect(-19, 6, 38, 15, 6, shaded(C.violet), INK, EDGE)
    return (
        line("M34 74C20 130 100 130 96 66", C.heart, 4) + placed(plug, 38, 56, 1.1, 14) + placed(plug, 92, 48, 1.1, -12)
    )


def hairpin():
    beads = line("M96 66v32", C.cream, 2) + circle(96, 84, 5, C.heart, INK, 2.5) + circle(96, 100, 7, C.heart, INK, 2.5)
    return (
        line("M70 56L16 114", INK, 11)
        + line("M70 56L16 114", C.silver, 5)
        + beads
        + solid("M76 10a33 33 0 1 0 38 42A27 27 0 0 1 76 10z", C.gold)
        + sparkle(100, 24, 14)
    )


def drumsticks():
    stick = (
        rect(56, 6, 16, 116, 8, shaded(C.lacquer), INK, EDGE)
        + "".join(line(f"M58 {y}l12 6", C.gold, 4) for y in (84, 95, 106))
        + circle(64, 17, 12, shaded(C.gold), INK, EDGE)
    )
    return turned(stick, -36) + turned(stick, 36)


def piece():
    return solid("M24 38h24c-12-30 38-30 26 0h24v24c30-12 30 38 0 26v24H74c12-28-38-28-26 0H24z", C.violet) + glyph(
        "note", 60, 66, 32
    )


STAMINA = glyph("bolt", 64, 64, 112, C.wind, INK, 4) + path("M68 30L42 64h14z", WHITE, opacity=0.6)
PAID_DISC = disc(RAINBOW) + sparkle(102, 26, 18)
MEDALS = {name: medal(name) for name in ("bronze", "silver", "gold")}
TROPHIES = {name: trophy(name) for name in ("rainbow", "gold", "silver", "bronze")}

#: By picture number. The game itself names 1 and 23 to 32; the tables name the others.
ITEMS = {
    1: ticket(C.fire, "lantern"),
    2: ticket(RAINBOW, "star"),
    3: key(C.gold, C.fire),
    4: ticket(C.violet, "mic"),
    5: bottle(),
    6: STAMINA,
    11: disc(shaded(C.fire), "attack"),
    12: disc(shaded(C.wind), "shield"),
    13: disc(shaded(C.heart), "heart"),
    **{14 + index: charm(colour, name) for index, (name, colour) in enumerate(ATTRIBUTES.items())},
    18: charm(RAINBOW, "luck"),
    23: MEDALS["gold"],
    24: MEDALS["silver"],
    25: MEDALS["bronze"],
    26: PAID_DISC,
    27: chip(),
    28: STAMINA,
    **dict(enumerate(TROPHIES.values(), 29)),
    33: solid("M22 58Q30 24 66 22q40 6 42 44-6 40-48 42-42-6-38-50z", lighter(C.aqua, 0.2))
    + line("M38 58q6-18 26-21", WHITE, 7, 0.8)
    + sparkle(96, 30, 15),
    34: pinwheel(),
    35: glyph("fire", 64, 54, 100, C.amber, INK, 4)
    + solid("M26 96l14-20 30-4 28 8 6 22-24 14H42z", darker(C.fire, 0.35))
    + line("M48 92l14 6 16-10M62 98v10", C.gold, 4),
    36: circle(64, 66, 44, shaded(C.bronze), INK, EDGE)
    + line("M24 66l13 16 13-10 14 14 14-14 13 10 13-16", C.cream, 5)
    + oval(64, 42, 13, 8, INK),
    37: spool(),
    38: star(64, 68, 56, 28, RAINBOW, INK, EDGE) + star(64, 68, 28, 14, WHITE, opacity=0.6) + sparkle(104, 24, 16),
    41: score(),
    42: baton(),
    **{51 + index: jewel(colour) for index, colour in enumerate(ATTRIBUTES.values())},
    66: piece(),
    **{71 + index: title_plate(name) for index, name in enumerate(MEDALS)},
}

ACCESSORIES = [
    draw()
    for draw in (
        fan,
        headband,
        candy_apple,
        water_balloon,
        wind_chime,
        sparkler,
        whistle,
        goldfish,
        fox_mask,
        earplugs,
        hairpin,
        drumsticks,
    )
]
