"""What comes onto the battle's board: bright orbs to trace, dark spiky noises to avoid, and pale souls to set off."""

from content.art import Picture, darker, gradient, lighter, placed

from _glyphs import glyph
from _goods import ITEMS
from _kit import C, RAINBOW, circle, glow, line, oval, path, rect, shaded, sparkle, star

SHEET = "stage/inspiration.plist"
#: By colour index: the paint, the shade of its edge, and the emblem.
ORBS = [(RAINBOW, C.violet, "star"),
        *((shaded(getattr(C, name)), getattr(C, name), name) for name in ("water", "wind", "fire", "soil", "heart")),
        (shaded(C.violet), C.violet, "skull")]
COAL, ALARM = "#241436", "#ff4fd8"


def orb(paint, shade, emblem):
    ball = circle(0, 0, 43, darker(shade, 0.55)) + circle(0, 0, 39, paint, C.white, 4)
    gloss = line("M-28-14A31 31 0 0 1-10-29", C.white, 4, 0.7)
    return ball + gloss + glyph(emblem, 0, 0, 46, C.white, darker(shade, 0.4))


def scowl(shouting, eyes=C.soil):
    eye = path("M5-5L23-15Q24 2 13 2Q6 2 5-5z", eyes) + circle(13, -4, 3, COAL)
    mouth = (path("M-13 10H13Q12 25 0 25Q-12 25-13 10z", ALARM) + path("M-10 10l4 6 4-6zM2 10l4 6 4-6z", C.white) if shouting
             else line("M-14 17l5-5 5 5 4-5 4 5 5-5 5 5", C.white, 3))
    return eye + f'<g transform="scale(-1 1)">{eye}</g>' + mouth


def noise(variant=1, edge=ALARM, points=11, face=None):
    """The two variants alternate on the beat."""
    body = star(0, 0, 44, 32, gradient("#4a2a6b", COAL), edge, 3, points, turn=(variant - 1) * 180 / points)
    return body + (face or scowl(variant == 2))


def armour(hits):
    """A helmet for two hits, and horns on it for more."""
    helmet = path("M-29-17A33 33 0 0 1 29-17z", shaded(C.silver if hits == 2 else C.gold), COAL, 2)
    horns = path("M-24-26Q-40-30-36-45Q-28-36-15-33zM24-26Q40-30 36-45Q28-36 15-33z", C.cream, COAL, 2)
    return {1: "", 2: helmet, 3: horns + helmet}[hits]


def loudspeaker(variant):
    cone = circle(0, 13, 13 + variant, COAL, C.amber, 3) + circle(0, 13, 3 + 2 * variant, C.amber)
    eyes = path("M5-10L22-20Q23-4 13-4Q6-4 5-10zM-5-10L-22-20Q-23-4-13-4Q-6-4-5-10z", C.soil)
    return noise(variant, C.amber, 14, eyes + cone)


def iron_noise():
    rivets = "".join(placed(circle(0, -33, 2.5, C.silver), turn=turn) for turn in range(0, 360, 60))
    plate = star(0, 0, 45, 30, gradient("#8790b0", "#3b4060"), C.silver, 3, 6)
    return plate + circle(0, 0, 25, COAL, C.silver, 2) + rivets + placed(scowl(False, C.fire), scale=0.8)


def smile():
    cheeks = oval(-15, 11, 5, 3, C.heart, opacity=0.7) + oval(15, 11, 5, 3, C.heart, opacity=0.7)
    return oval(-9, 3, 3, 4.5, C.ink) + oval(9, 3, 3, 4.5, C.ink) + line("M-4 12q4 4 8 0", C.ink, 2) + cheeks


def soul(tint):
    flame = path("M6-40Q2-26 16-17A27 27 0 1 1-20-13Q-12-32 6-40z", gradient(tint, C.white, C.white), lighter(tint), 2)
    return glow(0, 2, 46, tint, 0.9) + flame + smile()


def shell():
    """The mother soul: a firework shell, ready to go off."""
    ball = circle(0, 4, 33, gradient(C.white, C.cream, C.sand), C.wood, 2) + line("M-28-10Q0-24 28-10", C.lacquer, 6)
    fuse = rect(-6, -34, 12, 7, 2, C.wood) + line("M0-34q2-6 9-6", C.sand, 2.5) + sparkle(12, -39, 8, C.gold)
    return glow(0, 2, 46, C.gold) + ball + fuse + placed(smile(), 0, 4)


def rocket():
    fins = path("M-13 10L-27 32-10 27zM13 10L27 32 10 27z", C.gold, C.ink, 2)
    tube = rect(-14, -16, 28, 46, 5, gradient(C.white, C.sand, direction="h"), C.ink, 2) + rect(-13, 18, 26, 6, 0, C.lacquer)
    nose = path("M0-44L21-14H-21z", shaded(C.fire), C.ink, 2)
    return glow(0, 0, 46, C.aqua, 0.8) + path("M-8 30Q0 56 8 30z", C.amber) + fins + tube + nose + placed(smile(), 0, -2, 0.6)


def pictures():
    drawings = {
        **{f"in_01{index}": orb(*look) for index, look in enumerate(ORBS)},
        **{f"noise{hits - 1:02}_{variant:02}": noise(variant) + armour(hits) for hits in (1, 2, 3) for variant in (1, 2)},
        **{f"noise_rhythm00_{variant:02}": loudspeaker(variant) for variant in (1, 2)},
        "noise04_002": iron_noise(),
        "noise_treasure": noise(edge=C.gold) + glyph("gem", 0, -29, 28, C.aqua, COAL),
        "noise_mother": noise(2, points=16) + glyph("crown", 0, -31, 28, C.gold, COAL),
        "soul": soul(C.aqua),
        "soul_treasure": soul(C.gold) + glyph("gem", 22, 22, 28, C.aqua, C.ink),
        "soul_mother": shell(),
        "shooter": rocket(),
    }
    for name, svg in drawings.items():
        size = 160 if "mother" in name else 96
        yield Picture(f"stage/parts/{name}.png", (size, size), placed(svg, size / 2, size / 2, size / 96), SHEET)
    yield Picture("stage/parts/chip_anima01.png", (48, 48), placed(ITEMS[27], scale=48 / 128), SHEET)
