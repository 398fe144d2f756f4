"""The icons of items, accessories, skills and abilities."""

from content.art import Picture, darker, placed

from _glyphs import glyph
from _goods import ACCESSORIES, ITEMS
from _kit import C, circle, rect, shaded, themed

#: The battle draws its skill icons from one sheet; the other screens load the files.
SKILL_SHEET = "skill/icon/skill_icons.plist"

#: By icon number from 1: the symbol, its ground, and a mark in the corner.
SKILLS = [
    ("attack", C.fire, None),
    ("attack", C.amber, "rise"),
    ("heal", C.wind, None),
    ("shield", C.water, None),
    ("shield", C.aqua, "sparkle"),
    ("swap", C.heart, None),
    ("note", C.violet, "refresh"),
    ("bolt", C.amber, "rise"),
    ("bomb", C.lacquer, None),
    ("skull", "#9a4fd6", None),
    ("attack", "#5a6fd6", "fall"),
    ("fire", "#5a6fd6", "fall"),
    ("shield", C.amber, "rise"),
    ("contrast", "#7d7896", None),
    ("mic", C.heart, "sparkle"),
]
ABILITIES = [
    ("attack", C.fire),
    ("heart", C.wind),
    ("heal", C.heart),
    ("shield", C.water),
    ("fire", C.amber),
    ("bolt", C.violet),
    ("star", C.amber),
    ("coin", C.bronze),
    ("sound", "#5a6fd6"),
    ("target", C.lacquer),
]
#: Short names for the items that layouts show beside an amount.
CURRENCIES = {
    "disk": 26,
    "chip": 27,
    "stamina": 28,
    "ticket": 1,
    "key": 3,
    "pass": 4,
    "medal": 23,
    "trophy": 30,
    "piece": 66,
}

#: The pictures of the disk exchange's products, by the item that each is drawn as.
PRODUCTS = {"product_lantern": 1, "product_starlight": 2, "product_tickets": 1, "product_ramune": 5}


def skill(symbol, colour, mark):
    edge = darker(colour, 0.55)
    corner = glyph(mark, 73, 71, 34, C.cream, C.ink, 3) if mark else ""
    return (
        rect(3, 3, 90, 90, 22, shaded(colour), edge, 4)
        + rect(8, 8, 80, 80, 17, "none", "#ffffff", 2, 0.5)
        + glyph(symbol, 45 if mark else 48, 46 if mark else 48, 58, "#ffffff", edge, 3)
        + corner
    )


def ability(symbol, colour):
    edge = darker(colour, 0.55)
    return (
        circle(48, 48, 45, shaded(C.gold), C.ink, 3)
        + circle(48, 48, 37, shaded(colour), edge, 2)
        + glyph(symbol, 48, 48, 48, "#ffffff", edge, 2.5)
    )


def pictures():
    for number, svg in ITEMS.items():
        yield Picture(f"item/icon/{number:05}.png", (128, 128), svg)
    # Drawn at twice the size that lists show them: the gacha's show and the accessory cut-scenes blow them up.
    for number, svg in enumerate(ACCESSORIES, 1):
        yield Picture(f"accessory/icon/accessory_icon_{number:04}.png", (256, 256), f'<g transform="scale(2)">{svg}</g>')
    for number, row in enumerate(SKILLS, 1):
        yield Picture(f"skill/icon/m{number:04}.png", (96, 96), skill(*row), sheet=SKILL_SHEET, file=True)
    for number, row in enumerate(ABILITIES, 1):
        yield Picture(f"Ability/icon/ability_{number:04}.png", (96, 96), ability(*row))
    for name, number in PRODUCTS.items():
        yield Picture(f"shop_icon/{name}.png", (128, 128), ITEMS[number])
    for name, number in CURRENCIES.items():
        yield themed(f"item/{name}", 64, placed(ITEMS[number], scale=0.5))
