"""The gacha's pictures: machine banners and introductions, the capsules of the show and its rarity words."""

import math

from content.art import Picture, darker, gradient, lettering, lighter, placed

from _kit import C, circle, glow, line, rect, sparkle, star
from _rig import ATTRIBUTES, figure
from cast import DANCERS, DANCER_TRAITS

BANNER = (420, 200)
INTRO = (600, 324)
SHEET = "menu/08_gacha/ui_08_gacha.plist"


def look(number):
    traits = dict(zip(DANCER_TRAITS, DANCERS[number]))
    traits["attribute"] = list(ATTRIBUTES)[(number - 1) % len(ATTRIBUTES)]
    return traits


def dancer(number, x, y, scale, pose="wait_00"):
    return placed(figure(look(number), pose), x, y, scale)


def sky(size, top, bottom, radius=22):
    return rect(0, 0, *size, radius, gradient(top, bottom))


def stars(size, count, seed):
    w, h = size
    return "".join(sparkle((seed * 53 + 97 * i) % w, (seed * 31 + 41 * i) % (h * 0.6), 4 + i % 3 * 3, C.cream, 0.8)
                   for i in range(count))


def title(text, size, y, fill=C.gold):
    return lettering(text, size[0] / 2, y, 38, fill, C.ink, 4)


MACHINES = {
    "festival": ("Festival Stars", ("#241850", "#6a2a7a"), C.gold, (21, 23, 13)),
    "ticket": ("Ticket Booth", ("#12304a", "#2c6a6e"), C.aqua, (5, 7, 6)),
    "stepup": ("Three-Step Stage", ("#3a1430", "#8a2a4a"), C.heart, (14, 15, 24)),
    "pack": ("Newcomer's Pack", ("#1a2a14", "#3c6a2a"), C.wind, (1, 2, 3)),
}


def banner(name):
    words, (top, bottom), accent, cast = MACHINES[name]
    body = sky(BANNER, top, bottom) + stars(BANNER, 10, len(name)) + glow(210, 120, 150, accent, 0.45)
    for index, number in enumerate(cast):
        x = 90 + 120 * index
        body += dancer(number, x, 136 + (index % 2) * 8, 0.42)
    edge = rect(3, 3, BANNER[0] - 6, BANNER[1] - 6, 20, "none", accent, 5)
    return body + rect(0, 152, BANNER[0], 48, 0, darker(top, 0.4), opacity=0.85) + title(words, BANNER, 176) + edge


def intro(name, page):
    words, (top, bottom), accent, cast = MACHINES[name]
    number = cast[page % len(cast)]
    rays = "".join(line(f"M300 170L{300 + 420 * math.cos(math.radians(a)):.0f} {170 + 420 * math.sin(math.radians(a)):.0f}",
                        lighter(accent, 0.3), 14, 0.18) for a in range(0, 360, 20))
    spotlight = glow(300, 190, 210, accent, 0.6)
    hero = dancer(number, 300, 200, 0.9, "jump_00" if page % 2 == 0 else "play_01")
    crest = "".join(star(60 + 480 * (i % 2), 60 + 200 * (i // 2), 18, 8, C.gold, C.ink, 3) for i in range(4))
    caption = {0: "Featured tonight", 1: "Rates up!", 2: "Don't miss the stage"}[page % 3]
    return (sky(INTRO, top, bottom, 18) + rays + spotlight + stars(INTRO, 14, page + 3) + crest + hero
            + rect(0, 270, INTRO[0], 54, 0, darker(top, 0.5), opacity=0.85) + title(caption, INTRO, 297, C.cream))


def fallback():
    return sky(INTRO, C.night, "#3a1d5c", 18) + stars(INTRO, 16, 5) + title("Gacha", INTRO, 160)


def capsule(top, rim):
    body = (glow(64, 64, 60, top, 0.5) + circle(64, 64, 52, gradient(lighter(top, 0.5), top), C.ink, 5)
            + f'<path d="M14 64H114" stroke="{C.ink}" stroke-width="5"/>'
            + f'<path d="M16 68A48 48 0 0 0 112 68Z" fill="{rim}"/>'
            + circle(64, 64, 12, C.cream, C.ink, 4) + sparkle(44, 40, 12))
    return body


def word(text, fill, width):
    return (glow(width / 2, 40, width / 2, fill, 0.4)
            + lettering(text, width / 2, 40, 52, gradient(lighter(fill, 0.6), fill), C.ink, 6, slant=8))


def pictures():
    for name in MACHINES:
        yield Picture(f"gacha_banner/banner_{name}.png", BANNER, banner(name))
    pages = {"festival": 3, "ticket": 1, "stepup": 2, "pack": 1}
    for name, count in pages.items():
        for page in range(count):
            yield Picture(f"gacha_banner/intro_{name}_{page + 1}.png", INTRO, intro(name, page))
    yield Picture("gacha_banner/gacha_image.png", INTRO, fallback())
    folder = "menu/08_gacha/ui_08_gacha"
    for grade, (top, rim) in {"b": (C.water, "#e9f4ff"), "g": (C.gold, "#fff4d0"), "r": (C.fire, "#ffe0ea")}.items():
        yield Picture(f"{folder}/08_maru_{grade}.png", (128, 128), capsule(top, rim), SHEET, file=True)
    for suffix, text, fill, width in (("", "RARE", C.water, 240), ("_s", "SUPER RARE", C.gold, 420),
                                      ("_ss", "STAR RARE!", C.heart, 420)):
        yield Picture(f"{folder}/08_rare{suffix}.png", (width, 80), word(text, fill, width), SHEET)
