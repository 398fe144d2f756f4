"""Buttons, panels, gauges, symbols and the scroll window."""

from content.art import alpha, darker, gradient, lighter, placed

from _glyphs import GLYPHS, emblem, glyph
from _kit import (
    ATTRIBUTES,
    C,
    METALS,
    RAINBOW,
    blurred,
    circle,
    lantern,
    line,
    metal,
    oval,
    path,
    rect,
    shaded,
    star,
    themed,
)

BUTTONS = {
    "gold": C.gold,
    "violet": "#6f58dc",
    "red": "#e8485a",
    "green": "#22b070",
    "blue": "#2f8ff0",
    "pink": "#ee5fb0",
    "dark": C.raised,
    "off": "#6b6488",
}
GAUGES = {"gold": C.gold, "violet": C.violet, "white": "#f2f0ff", "heart": C.heart, **ATTRIBUTES}


def button(colour, width, radius, pressed=False):
    """A sweet with a lip below, which it sinks onto when pressed."""
    drop = 4 if pressed else 0
    face = darker(colour, 0.12) if pressed else colour
    return (
        rect(1, 4 + drop / 2, width - 2, 67 - drop / 2, radius, darker(colour, 0.5))
        + rect(
            2,
            2 + drop,
            width - 4,
            62,
            radius - 1,
            gradient(lighter(face, 0.22), face, darker(face, 0.08)),
            lighter(face, 0.4),
            2,
        )
        + (
            rect(14, 8 + drop, width - 28, 6, 3, "#ffffff", opacity=0.3)
            if width > 72
            else line(f"M17 {23 + drop}q6-12 19-13", "#ffffff", 5, 0.3)
        )
    )


def buttons():
    for name, colour in BUTTONS.items():
        for suffix, pressed in (("", False), ("-pressed", True)):
            yield themed(f"button/{name}{suffix}", (80, 72), button(colour, 80, 20, pressed), (28, 22, 28, 26))
            yield themed(f"round/{name}{suffix}", 72, button(colour, 72, 34, pressed))
    tab = "M1.5 64V20q0-18.5 18.5-18.5h24q18.5 0 18.5 18.5v44"
    yield themed("tab/on", 64, path(tab, gradient(lighter(C.gold), C.gold), C.cream), (24, 24, 24, 4))
    yield themed("tab/off", 64, path(tab, gradient(C.raised, C.panel), C.line), (24, 24, 24, 4))
    yield themed("check/box", 56, rect(3, 3, 50, 50, 13, C.night, C.line, 4))
    yield themed("check/mark", 56, rect(3, 3, 50, 50, 13, shaded(C.gold), C.cream) + glyph("check", 28, 28, 38, C.ink))
    yield themed("radio/box", 56, circle(28, 28, 24, C.night, C.line, 4))
    yield themed("radio/mark", 56, circle(28, 28, 24, "none", C.gold, 4) + circle(28, 28, 14, shaded(C.gold)))
    yield themed("thumb", 56, circle(28, 30, 24, darker(C.gold, 0.5)) + circle(28, 27, 22, shaded(C.gold), C.cream))
    yield themed("dot/on", 20, circle(10, 10, 8, C.gold, C.cream, 2))
    yield themed("dot/off", 20, circle(10, 10, 6, C.night, C.line, 2))


def panels():
    def plate(name, fill, stroke=None, width=2, radius=16, opacity=1):
        return themed(
            name,
            64,
            rect(width / 2, width / 2, 64 - width, 64 - width, radius, fill, stroke, width, opacity),
            radius + 3,
        )

    shadow = blurred(rect(6, 10, 84, 82, 24, "#07041a", opacity=0.6), 2)
    yield themed("panel", 96, shadow + rect(4, 3, 88, 86, 22, C.panel, C.line), 32)
    yield themed(
        "panel-gold",
        96,
        shadow + rect(4, 3, 88, 86, 22, C.panel, C.gold, 4) + rect(11, 10, 74, 72, 15, "none", C.gold, 1.5, 0.35),
        32,
    )
    yield themed(
        "card", 64, rect(1, 4, 62, 59, 16, darker(C.raised, 0.55)) + rect(1, 1, 62, 58, 16, C.raised, C.line, 2), 22
    )
    yield themed(
        "card-paper",
        64,
        rect(1, 4, 62, 59, 16, darker(C.sand, 0.15)) + rect(1, 1, 62, 58, 16, "#fffaec", C.sand, 2),
        22,
    )
    yield plate("glass", C.night, C.line, opacity=0.8, radius=20)
    yield plate("well", C.night, opacity=0.65, radius=14)
    yield plate("well-paper", C.sand, opacity=0.6, radius=14)
    yield plate("paper", C.paper, C.wood, 3, 18)
    yield plate("field", "#ffffff", C.line, 3, 14)
    yield plate("rounded", "#ffffff")
    yield plate("outline", "none", "#ffffff", 4)
    yield themed("pill", (48, 32), rect(1, 1, 46, 30, 15, C.night, C.line, 2, 0.85), (16, 15, 16, 15))
    yield themed("capsule", (40, 24), rect(0, 0, 40, 24, 12, "#ffffff"), (12, 11, 12, 11))
    yield themed("square", 8, rect(0, 0, 8, 8, 0, "#ffffff"), 2)
    yield themed("circle", 128, circle(64, 64, 63, "#ffffff"))
    selection = rect(12, 12, 72, 72, 18, "none", C.gold, 7)
    yield themed("selection", 96, blurred(selection, 4) + rect(12, 12, 72, 72, 18, "none", C.cream, 4), 36)
    yield themed("balloon", 64, rect(1.5, 1.5, 61, 61, 22, "#fffdf5", C.ink), 26)
    yield themed("balloon-tail", (36, 24), path("M3 0h30L18 21z", "#fffdf5") + line("M3 3l15 18L33 3", C.ink))
    clear, dark = alpha(C.night, 0), alpha(C.night, 0.85)
    gilt = gradient(alpha(C.gold, 0), C.gold, C.gold, alpha(C.gold, 0), direction="h")
    yield themed(
        "band",
        (256, 48),
        rect(0, 0, 256, 48, 0, gradient(clear, dark, dark, dark, clear, direction="h"))
        + rect(0, 0, 256, 2, 0, gilt)
        + rect(0, 46, 256, 2, 0, gilt),
        (0, 4, 0, 4),
    )
    yield themed(
        "divider",
        (256, 4),
        rect(0, 1, 256, 2, 0, gradient("#ffffff00", "#ffffff", "#ffffff", "#ffffff00", direction="h")),
    )
    yield themed("fade", (8, 128), rect(0, 0, 8, 128, 0, gradient("#ffffff00", "#ffffff")))
    for name, colour in {"red": C.lacquer, "violet": "#6f58dc", "gold": C.gold}.items():
        tails = path("M2 16h44v46H2l13-23zM158 16h-44v46h44l-13-23z", darker(colour, 0.3))
        folds = path("M28 52h18v10zM132 52h-18v10z", darker(colour, 0.65))
        face = rect(28, 2, 104, 51, 5, gradient(lighter(colour, 0.15), colour)) + line(
            "M34 8h92M34 47h92", C.cream, 1.5, 0.5
        )
        yield themed(f"ribbon/{name}", (160, 64), tails + folds + face, (52, 0, 52, 0))


def gauges():
    yield themed("gauge/track", (48, 24), rect(1, 1, 46, 22, 11, "#0c0920", C.line, 2), (12, 0, 12, 0))
    for name, colour in GAUGES.items():
        shine = rect(6, 3, 36, 3, 1.5, "#ffffff", opacity=0.45)
        yield themed(f"gauge/{name}", (48, 16), rect(0, 0, 48, 16, 8, shaded(colour)) + shine, (8, 0, 8, 0))
    spectrum = RAINBOW.replace("#d-", "#h-")
    yield themed(
        "gauge/rainbow", (256, 16), rect(0, 0, 256, 16, 8, spectrum) + rect(6, 3, 244, 3, 1.5, "#ffffff", opacity=0.45)
    )


def scroll_window():
    """The sheet and the roller stretch; the title is written on the upper roller's plaque."""
    borders = rect(0, 0, 16, 64, 0, C.lacquer) + rect(112, 0, 16, 64, 0, C.lacquer)
    trim = rect(13, 0, 3, 64, 0, C.gold) + rect(112, 0, 3, 64, 0, C.gold)
    ageing = gradient(C.sand, C.paper, C.paper, C.paper, C.paper, C.paper, C.paper, C.paper, C.sand, direction="h")
    yield themed("scroll/sheet", (128, 64), rect(16, 0, 96, 64, 0, ageing) + borders + trim, (40, 4, 40, 4))
    cloth = gradient(
        darker(C.lacquer, 0.15), lighter(C.lacquer, 0.25), C.lacquer, darker(C.lacquer, 0.2), darker(C.lacquer, 0.55)
    )
    for name, height in (("top", 80), ("bottom", 44)):
        knobs = rect(
            1,
            height * 0.22,
            126,
            height * 0.56,
            9,
            gradient(C.cream, C.gold, darker(C.amber, 0.35)),
            darker(C.amber, 0.6),
            2,
        )
        bands = "".join(
            rect(x, 2, 5, height - 4, 0, gradient(C.gold, C.cream, C.amber, darker(C.amber, 0.4))) for x in (24, 99)
        )
        yield themed(
            f"scroll/{name}",
            (128, height),
            knobs + rect(14, 1, 100, height - 2, 9, cloth, darker(C.lacquer, 0.6), 2) + bands,
            (40, 0, 40, 0),
        )


def rarity_frame(name):
    edge = darker(METALS[name], 0.6)
    studs = "".join(star(x, y, 11, 5, C.cream, edge, 1.5, 4) for x in (12, 116) for y in (12, 116))
    ring = rect(6, 6, 116, 116, 20, "none", edge, 11) + rect(6, 6, 116, 116, 20, "none", metal(name), 7)
    return ring + (studs if name in ("gold", "rainbow") else "")


def ornaments():
    for name, colour in {**ATTRIBUTES, "heart": C.heart}.items():
        yield themed(f"emblem/{name}", 64, emblem(name, colour))
    for stars, name in enumerate(("bronze", "bronze", "silver", "gold", "rainbow"), 1):
        yield themed(f"frame/{stars}", 128, rarity_frame(name), 32)
    yield themed("slot", 128, rect(4, 4, 120, 120, 20, gradient(C.panel, C.raised), C.line, 4), 28)
    yield themed(
        "star/on",
        64,
        star(32, 34, 28, 14.5, shaded(C.gold), darker(C.amber, 0.5), 4) + oval(26, 27, 4, 2.5, "#ffffff", opacity=0.7),
    )
    yield themed("star/off", 64, star(32, 34, 28, 14.5, C.night, C.line, 4, opacity=0.7))
    yield themed(
        "shadow", (128, 40), oval(64, 20, 64, 20, gradient("#07041ab0", "#07041a80", "#07041a00", direction="r"))
    )
    yield themed("pointer", 96, glyph("hand", 48, 48, 84, "#ffffff", C.ink, 4))
    for name, colour in {"red": C.fire, "gold": C.amber, "pink": C.heart, "blue": C.water}.items():
        yield themed(f"lantern/{name}", (72, 104), placed(lantern(colour), 36, 2, 1.5))
    for name, lid in (
        ("closed", "M8 50V38q0-24 24-24h64q24 0 24 24v12z"),
        ("open", "M16 50L8 22Q6 6 24 6h80q18 0 16 16l-8 28z"),
    ):
        for kind, colour in (("wood", C.wood), ("gold", C.lacquer)):
            lid_paint = shaded(colour) if name == "closed" else gradient(darker(colour, 0.4), C.gold)
            box = rect(8, 50, 112, 56, 8, shaded(darker(colour, 0.1)), C.ink, 4) + path(lid, lid_paint, C.ink, 4)
            top = 16 if name == "closed" else 52
            straps = "".join(rect(x, top, 10, 104 - top, 0, shaded(C.gold)) for x in (28, 90))
            clasp = rect(52, 42, 24, 28, 7, shaded(C.gold), C.ink) + circle(64, 56, 4, C.ink)
            yield themed(f"chest/{kind}-{name}", (128, 112), box + straps + line("M8 50h112", C.ink, 4) + clasp)


def pictures():
    for family in (buttons, panels, gauges, scroll_window, ornaments):
        yield from family()
    for name in GLYPHS:
        yield themed(f"icon/{name}", 64, glyph(name, 32, 32, 62))
