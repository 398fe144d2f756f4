"""The banners of the sample news, which the server hands out beside its help pages, and those of the event list."""

import math

from content.art import Picture, darker, gradient, lettering, lighter, placed

from _glyphs import glyph
from _kit import C, circle, glow, lantern, line, oval, path, rect, sparkle, star

SIZE = (640, 300)
FOLDER = "help/banner"


def sky(top, bottom):
    return rect(0, 0, *SIZE, 24, gradient(top, bottom))


def garland(y, colours):
    parts = [line(f"M0 {y}Q320 {y + 70} 640 {y}", C.ink, 3)]
    for index, colour in enumerate(colours):
        t = (index + 0.5) / len(colours)
        x, sag = t * 640, y + 70 * 4 * t * (1 - t) / 2
        parts += [glow(x, sag + 34, 60, colour, 0.5), placed(lantern(colour), x, sag, 1.1)]
    return "".join(parts)


def burst(x, y, radius, colour):
    rays = "".join(
        line(f"M{x + math.sin(math.radians(a)) * radius * 0.3:.0f} {y - math.cos(math.radians(a)) * radius * 0.3:.0f}"
             f"L{x + math.sin(math.radians(a)) * radius:.0f} {y - math.cos(math.radians(a)) * radius:.0f}", colour, 4)
        for a in range(0, 360, 24)
    )
    return glow(x, y, radius * 1.4, colour, 0.35) + rays + circle(x, y, 6, lighter(colour, 0.5))


def festival():
    stars = "".join(sparkle(40 + 83 * i % 600, 30 + 47 * i % 140, 6 + i % 3 * 3, C.cream, 0.8) for i in range(14))
    colours = (C.fire, C.gold, C.heart, C.water, C.wind, C.gold, C.fire)
    return sky(C.night, "#3a1d5c") + stars + circle(540, 80, 42, C.cream) + garland(40, colours)


def lanterns():
    bursts = burst(130, 110, 80, C.heart) + burst(510, 90, 70, C.water) + burst(330, 60, 50, C.gold)
    big = glow(320, 200, 150, C.amber, 0.6) + placed(lantern(C.fire), 320, 110, 2.4)
    return sky("#1c1440", "#5a2a6e") + bursts + big


def treasure():
    shine = glow(320, 170, 170, C.gold, 0.55)
    stars = "".join(
        star(320 + 150 * math.cos(math.radians(a)), 170 + 90 * math.sin(math.radians(a)), 22, 9, C.gold, C.ink, 3)
        for a in range(0, 360, 45)
    )
    middle = star(320, 170, 70, 30, gradient(lighter(C.gold, 0.5), C.gold), C.ink, 4)
    return sky("#102a3a", C.night) + shine + stars + middle + sparkle(360, 130, 18)


def pictures():
    for name, drawing in (("festival", festival), ("lanterns", lanterns), ("treasure", treasure)):
        yield Picture(f"{FOLDER}/{name}.png", SIZE, drawing())
    yield from event_pictures()


# The event list's banners carry their own titles: the list hides the texts over them.
EVENT_SIZE = (600, 176)
EVENT_FOLDER = "event_banner"


def titled(drawing, title, tagline, colour):
    scene = placed(drawing(), 0, -62, 600 / 640)
    plate = rect(16, 100, 400, 66, 16, "#14102ecc")
    words = lettering(title, 216, 122, 30, colour, C.ink, 5) + lettering(tagline, 216, 152, 18, C.cream)
    return scene + plate + words


def drum():
    rings = "".join(circle(470, 90, r, "none", C.gold, 6, 0.6) for r in (40, 62, 84))
    return sky("#2a0f2e", "#6e1f3a") + glow(470, 150, 160, C.fire, 0.6) + rings + circle(470, 150, 30, C.fire, C.ink, 4)


def tower():
    """A pagoda of lit floors climbing towards the moon, a lantern at each eave."""
    stars = "".join(sparkle(30 + 97 * i % 420, 74 + 41 * i % 80, 5 + i % 3 * 2, C.cream, 0.7) for i in range(10))
    parts = [sky("#0f1a3a", "#3a1d5c"), stars, circle(408, 100, 24, C.cream), circle(418, 94, 21, "#142040")]
    parts.append(glow(520, 180, 130, C.amber, 0.45))
    for floor in range(5):
        width, y = 176 - floor * 26, 252 - floor * 34
        x = 520 - width / 2
        parts += [
            rect(x + 14, y - 24, width - 28, 24, 4, darker(C.lacquer, 0.2), C.ink, 3),
            rect(x + 26, y - 19, width - 52, 12, 3, C.gold, opacity=0.9),
            path(f"M{x - 10} {y - 22}L{x + width + 10} {y - 22}L{x + width - 14} {y - 34}L{x + 14} {y - 34}z",
                 C.panel, C.ink, 3),
            placed(lantern(C.fire), x - 4, y - 22, 0.36),
            placed(lantern(C.fire), x + width + 4, y - 22, 0.36),
        ]
    parts.append(path("M520 64l10 18h-20z", C.gold, C.ink, 3))
    return "".join(parts)


def nights():
    """A street of little rooms under a crescent moon, each window lit in another colour."""
    stars = "".join(sparkle(200 + 61 * i % 420, 70 + 29 * i % 60, 5 + i % 2 * 3, C.cream, 0.8) for i in range(10))
    parts = [sky("#0c1030", "#261a4e"), stars, circle(92, 104, 30, C.cream), circle(106, 96, 27, "#0f1436")]
    for index, colour in enumerate((C.water, C.heart, C.gold, C.wind)):
        x = 424 + index * 52
        roof = 150 + (index % 2) * 16
        parts += [
            glow(x + 23, roof + 44, 52, colour, 0.5),
            rect(x, roof, 46, 254 - roof, 4, C.panel, C.ink, 3),
            path(f"M{x - 6} {roof + 2}L{x + 23} {roof - 22}L{x + 52} {roof + 2}z", darker(C.lacquer, 0.1), C.ink, 3),
            rect(x + 9, roof + 14, 28, 30, 5, colour, C.ink, 2.5),
            line(f"M{x + 23} {roof + 14}v30M{x + 9} {roof + 29}h28", C.ink, 2),
        ]
    parts.append(line("M180 84Q420 120 640 76", C.ink, 2))
    for index, colour in enumerate((C.fire, C.gold, C.heart, C.water, C.wind)):
        x = 230 + index * 90
        parts.append(placed(lantern(colour), x, 92 + 12 * (index % 2), 0.4))
    return "".join(parts)


def jam():
    """A taiko drum on a little stage with notes flying from it in the colours of the band."""
    parts = [sky("#1c1440", "#14405a"), glow(510, 180, 140, C.water, 0.5)]
    parts.append(rect(400, 232, 230, 24, 8, darker(C.lacquer, 0.3), C.ink, 3))
    body = gradient(lighter(C.fire, 0.3), C.fire, darker(C.fire, 0.35), direction="h")
    parts += [
        path("M450 164Q446 198 456 232H564Q574 198 570 164z", body, C.ink, 3),
        line("M452 178H568M451 218H569", C.gold, 4),
        "".join(circle(460 + 20 * i, 178, 3, C.cream) for i in range(6)),
        oval(510, 164, 60, 16, C.cream, C.ink, 3),
        line("M470 118L520 160M556 116L504 160", darker(C.wood, 0.1), 6),
    ]
    for (x, y), colour in zip(((412, 100), (460, 126), (566, 126), (610, 98)), (C.water, C.wind, C.gold, C.heart)):
        parts += [glow(x, y, 28, colour, 0.5), placed(glyph("note", 0, 0, 36, colour, C.ink, 2), x, y)]
    return "".join(parts) + sparkle(590, 72, 12, C.cream)


def placeholder():
    dots = "".join(circle(150 + 150 * i, 88, 10, C.cream, opacity=0.25) for i in range(3))
    return rect(0, 0, *EVENT_SIZE, 24, gradient("#262052", "#1c1440")) + dots


def event_pictures():
    banners = {
        "descent": (drum, "Descent of the Drum King", "Beat the king, earn Drum Points", C.gold),
        "live": (lanterns, "Lantern Live", "Sing under the lanterns", C.heart),
        "treasure": (treasure, "Treasure Hunt", "Golden keys open the vaults", C.gold),
        "saturday": (festival, "Saturday Jam", "Only on Saturdays", C.wind),
        "jam": (jam, "Lantern Jam Session", "Play together in a room", C.water),
        "nights": (nights, "Lantern Jam Nights", "Rooms open every night", C.water),
        "tower": (tower, "Lantern Tower", "Climb floor by floor", C.cream),
    }
    for name, (drawing, title, tagline, colour) in banners.items():
        yield Picture(f"{EVENT_FOLDER}/{name}.png", EVENT_SIZE, titled(drawing, title, tagline, colour))
    yield Picture(f"{EVENT_FOLDER}/Placeholder.png", EVENT_SIZE, placeholder())
