"""The frames that the game's code picks by name from the common sheet, and the picture digits."""

from content.art import Picture, darker, gradient, lettering, lighter, placed

from _glyphs import emblem, glyph
from _goods import ACCESSORIES, ITEMS, TROPHIES, key
from _kit import ATTRIBUTES, C, METALS, circle, glow, metal, path, rect, shaded, sparkle, star

SHEET = "menu/00_common/ui_00_common.plist"
SMALL = 48
GRADES = {"b": "bronze", "s": "silver", "g": "gold", "r": "rainbow"}
SIGNS = {",": "comma", ":": "colon", "%": "percent", "!": "exclamation", "+": "plus", "-": "minus"}
SMALL_ITEMS = {
    "GachaTicketIcon": 1,
    "KeyIcon": 3,
    "Sankasyo": 4,
    "IconMedicine": 5,
    "DiskIconPower": 11,
    "DiskIconHp": 12,
    "DiskIconHeart": 13,
    "LuckPerfume": 18,
    "IconGoldMedal": 23,
    "IconSilverMedal": 24,
    "IconBronzeMedal": 25,
    "chargingicon": 26,
    "IconOval": 27,
    "stamina": 28,
    "AccessoryMaterial": 37,
    **{f"IconJewel_{n:02}": 50 + n for n in range(1, 5)},
}


def frame(name, size, svg, insets=None):
    return Picture(
        f"menu/00_common/ui_00_common/00_{name}.png",
        size if isinstance(size, tuple) else (size, size),
        svg,
        SHEET,
        insets,
    )


def small(name, svg):
    return frame(name, SMALL, placed(svg, scale=SMALL / 128))


def tag(name, text, colour, width):
    edge = darker(colour, 0.55)
    return frame(
        name,
        (width, 32),
        rect(1, 1, width - 2, 30, 15, shaded(colour), "#ffffff", 2)
        + lettering(text, width / 2, 16, 20, "#ffffff", edge, 2),
    )


def seal(name, symbol, paint, size=40):
    return frame(
        name,
        size,
        placed(
            circle(20, 20, 18.5, paint, C.ink, 2.5) + glyph(symbol, 20, 20, 23, "#ffffff", C.ink, 1.5), scale=size / 40
        ),
    )


def leader_skill():
    """The mark of a leader skill: a red crown on a gold medal with a sparkle, unlike the leader type's seal."""
    medal = circle(20, 20, 18.5, gradient(lighter(C.gold, 0.45), C.gold, darker(C.gold, 0.2)), C.ink, 2.5)
    rim = circle(20, 20, 14.5, "none", C.cream, 1.2, 0.8)
    return medal + rim + glyph("crown", 20, 21, 21, C.fire, C.ink, 1.5) + sparkle(31, 9, 6, C.cream)


def small_icons():
    for name, number in SMALL_ITEMS.items():
        yield small(name, ITEMS[number])
    for number, svg in ITEMS.items():
        yield small(f"075_{number:02}", svg)
    for name, (colour, jewel) in {
        "OkomeKey": (C.paper, C.wind),
        "OvalKey": (C.amber, C.gold),
        "MaterialKey": (C.silver, C.water),
    }.items():
        yield small(name, key(colour, jewel))
    for letter, name in GRADES.items():
        yield small(f"trophyicon_{letter}", TROPHIES[name])
    yield small("Accessory_01", ACCESSORIES[0])
    yield seal("CharaSmallIcon", "person", shaded(C.heart), SMALL)


def character_parts():
    for number, (name, colour) in enumerate(ATTRIBUTES.items(), 1):
        ring = rect(5, 5, 118, 118, 20, "none", darker(colour, 0.6), 9) + rect(
            5, 5, 118, 118, 20, "none", shaded(colour), 5.5
        )
        yield frame(f"Attribute{name.title()}Frame", 128, ring)
        yield frame(
            f"Attribute{name.title()}BG",
            128,
            rect(4, 4, 120, 120, 20, gradient(darker(colour, 0.55), darker(colour, 0.15)))
            + glow(64, 70, 56, "#ffffff", 0.4),
        )
        yield frame(f"attributeicon_b{number:02}", 40, placed(emblem(name, colour), scale=40 / 64))
    for stars, name in enumerate(GRADES.values(), 2):
        badge = star(24, 26, 22, 14, metal(name), darker(METALS[name], 0.65), 3)
        yield frame(f"RareBg_b{stars:02}", 48, badge)
        yield frame(f"RareBg_Big{stars:02}", 96, placed(badge, scale=2) + sparkle(76, 18, 12))
    for name, symbol, colour in (
        ("Leader", "crown", C.amber),
        ("Ace", "attack", C.fire),
        ("Technique", "heal", C.wind),
    ):
        yield seal(f"IconType{name}", symbol, shaded(colour))
    yield frame("LeaderSkill_icon_", 40, leader_skill())
    yield tag("IconTeam", "TEAM", C.water, 84)
    for event, symbol in {"Live": "mic", "Advent": "skull", "Battle": "attack"}.items():
        for letter, name in GRADES.items():
            yield seal(f"IconSpecial{event}_{letter}", symbol, metal(name))


def marks():
    yield tag("ClearStatus_Clear", "CLEAR", C.amber, 96)
    yield tag("ClearStatus_New", "NEW", C.fire, 76)
    yield tag("soro", "SOLO", C.water, 84)
    yield tag("multi", "CO-OP", C.heart, 96)
    yield tag("soro_multi", "SOLO / CO-OP", C.violet, 176)
    for rank, name in enumerate(("gold", "silver", "bronze"), 1):
        crown = path("M4 14l16 12L36 4l16 22 16-12-6 44H10z", metal(name), darker(METALS[name], 0.65))
        yield frame(
            f"rank_{rank}", (72, 64), crown + lettering(rank, 36, 40, 28, "#ffffff", darker(METALS[name], 0.65))
        )
    for grade, colour in enumerate((C.line, C.bronze, C.silver, C.gold, C.heart, C.violet)):
        plate = rect(3, 3, 122, 122, 20, gradient(darker(colour, 0.5), darker(colour, 0.1)), lighter(colour), 4)
        yield frame(f"CompensationIconBG_{grade:02}", 128, plate + glow(64, 64, 58, "#ffffff", 0.4))
    yield frame("bg_s02", 64, rect(1, 1, 62, 62, 16, darker(C.water, 0.6), C.water, 2), (20, 20, 20, 20))


def digits(folder, sheet, size, characters, fill):
    for character in characters:
        width = round(size * {",": 0.42, ":": 0.42, "!": 0.48, "%": 1.06, "-": 0.6}.get(character, 0.76))
        height = round(size * 1.25)
        svg = lettering(character, width / 2, height / 2 - 1, size, fill, C.ink, size / 13, weight=800)
        yield Picture(f"{folder}/font_{SIGNS.get(character, character)}.png", (width, height), svg, sheet)


def pictures():
    for family in (small_icons, character_parts, marks):
        yield from family()
    yield from digits("menu/00_common/00_statusbar", SHEET, 22, "0123456789" + "".join(SIGNS), "#ffffff")
    yield from digits("stage/parts", SHEET, 40, "0123456789,", "#ffffff")
