"""Mochi, the moon rabbit who shows the player around, in every mood. Drawn about the middle of a 320 x 400 picture."""

from content.art import Picture, darker, gradient, placed

from _glyphs import glyph
from _kit import C, circle, line, oval, path, rect, shaded, sparkle

SIZE = (320, 400)
FUR, PINK, INK, EDGE = gradient("#ffffff", "#fff4f4", "#eadff5"), "#ffb3cf", C.ink, 5
COAT = "#3f6fe0"

EYES = {
    "open": oval(0, 0, 11, 15, INK) + circle(-3, -6, 5, "#ffffff") + circle(4, 6, 2.2, "#ffffff"),
    "happy": line("M-13 5Q0-16 13 5", INK, 6),
    "wide": circle(0, 0, 17, "#ffffff", INK, 4) + circle(0, 0, 6, INK),
    "cross": oval(0, 2, 10, 13, INK) + circle(-3, -2, 4, "#ffffff") + line("M-14-12L16-24", INK, 6),
    "sad": oval(0, 2, 11, 14, INK) + circle(-3, -3, 5, "#ffffff") + line("M-12-27l24 9", INK, 4),
    "shut": line("M12-11L-10 0l22 10", INK, 6),
}
MOUTHS = {
    "smile": line("M-16 0q8 11 16 0 8 11 16 0", INK, 4),
    "laugh": path("M-17 0h34q-2 26-17 26T-17 0z", C.lacquer, INK, 4) + oval(0, 18, 8, 5, PINK),
    "gasp": oval(0, 13, 10, 13, C.lacquer, INK, 4),
    "frown": line("M-13 14q13-16 26 0", INK, 4),
    "wobble": line("M-18 10q6-9 12 0t12 0 12 0", INK, 4),
}
EXTRAS = {
    "sparkles": sparkle(-124, -70, 22, C.gold) + sparkle(126, -96, 16, C.gold) + sparkle(134, -40, 10, C.cream),
    "notes": glyph("note", 126, -80, 46, C.heart, INK) + glyph("heart", -128, -60, 32, C.heart, INK),
    "vein": placed(
        "".join(placed(line("M5-19q0 14 14 14", C.fire, 6), turn=turn) for turn in range(0, 360, 90)), 104, -86
    ),
    "tears": glyph("water", -54, 26, 28, C.water, INK, 2) + glyph("water", 54, 26, 28, C.water, INK, 2),
    "shock": line("M-116-74l-22-18M-126-44l-26-4M116-74l22-18M126-44l26-4", C.gold, 7),
    "sweat": glyph("water", 102, -62, 42, C.aqua, INK),
    "question": glyph("help", 122, -96, 56, C.gold, INK),
    None: "",
}
#: Eyes, mouth, how far each ear leans out, how far each arm is raised, where the face looks, and what floats around it.
MOODS = {
    "normal": ("open", "smile", (10, 22), (35, 35), 0, None),
    "happiness": ("happy", "smile", (16, 16), (70, 70), 0, "notes"),
    "joy": ("happy", "laugh", (8, 8), (118, 118), 0, "sparkles"),
    "angry": ("cross", "frown", (30, 30), (100, 20), 0, "vein"),
    "sad": ("sad", "frown", (68, 68), (15, 15), 0, "tears"),
    "surprised": ("wide", "gasp", (2, 2), (105, 105), 0, "shock"),
    "trouble1": ("sad", "wobble", (12, 55), (25, 25), 0, "question"),
    "trouble2": ("shut", "wobble", (48, 48), (112, 112), 0, "sweat"),
    "left": ("open", "laugh", (20, 0), (98, 25), -14, None),
    "right": ("open", "laugh", (0, 20), (25, 98), 14, None),
    "back": (None, None, (14, 14), (35, 35), 0, None),
}


def mirrored(left, right):
    return f'<g transform="scale(-1 1)">{left}</g>{right}'


def ear(lean, from_behind):
    inside = "" if from_behind else path("M0-16C-18-50-10-86 0-92 10-86 18-50 0-16z", PINK)
    return placed(path("M-16 6C-38-50-22-110 0-110S38-50 16 6z", FUR, INK, EDGE) + inside, 36, -82, turn=lean)


def arm(raised):
    return placed(
        circle(0, 60, 16, FUR, INK, EDGE)
        + path("M-15 0h30l6 50h-42z", shaded(COAT), INK, EDGE)
        + line("M-17 43h34", "#ffffff", 5),
        42,
        74,
        turn=-raised,
    )


def body(from_behind):
    feet = mirrored(*[oval(32, 176, 27, 15, FUR, INK, EDGE)] * 2)
    coat = oval(0, 140, 54, 38, FUR, INK, EDGE) + path("M-44 56h88l20 94q-64 16-128 0z", shaded(COAT), INK, EDGE)
    if from_behind:
        return (
            feet
            + coat
            + circle(0, 102, 25, C.lacquer, "#ffffff", 4)
            + glyph("note", -1, 102, 28)
            + circle(0, 160, 19, FUR, INK, EDGE)
        )
    drum = (
        circle(0, 122, 33, shaded(C.lacquer), INK, EDGE)
        + circle(0, 122, 24, C.paper, C.gold, 3)
        + glyph("star", 0, 121, 28, C.lacquer)
    )
    return feet + coat + path("M-22 58L0 104l22-46z", "#ffffff", darker(COAT, 0.5), 6) + drum


def head(eyes, mouth, look):
    skull = path("M0-98C62-98 96-56 98-6 100 44 56 66 0 66S-100 44-98-6C-96-56-62-98 0-98z", FUR, INK, EDGE)
    band = path("M-80-66Q0-90 80-66l9 20Q0-70-89-46z", C.fire, INK, 4) + "".join(
        circle(x, -68 + x * x / 520, 3.5, "#ffffff") for x in range(-60, 61, 24)
    )
    if not eyes:
        return (
            skull
            + band
            + path("M0-68l-30 34 20 6zM0-68l30 34-20 6z", C.fire, INK, 4)
            + circle(0, -68, 11, C.fire, INK, 4)
        )
    cheeks = mirrored(*[oval(62, 22, 16, 10, PINK, opacity=0.8) + placed(EYES[eyes], 40, -6)] * 2)
    face = cheeks + path("M-6 10h12l-6 7z", C.heart, C.heart, 3) + placed(MOUTHS[mouth], 0, 23)
    return skull + band + placed(face, look) + rect(-9, -78, 18, 18, 9, C.gold, INK, 3)


def mascot(eyes, mouth, ears, arms, look, extra):
    behind = eyes is None
    return (
        mirrored(*(ear(lean, behind) for lean in ears))
        + mirrored(*map(arm, arms))
        + body(behind)
        + head(eyes, mouth, look)
        + EXTRAS[extra]
    )


def pictures():
    for mood, traits in MOODS.items():
        yield Picture(f"mascot/{mood}.png", SIZE, placed(mascot(*traits), SIZE[0] / 2, SIZE[1] / 2))
