"""The banners of the sample news, which the server hands out beside its help pages, and those of the event list."""

import math

from content.art import Picture, gradient, lettering, lighter, placed

from _kit import C, circle, glow, lantern, line, rect, sparkle, star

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


def placeholder():
    dots = "".join(circle(150 + 150 * i, 88, 10, C.cream, opacity=0.25) for i in range(3))
    return rect(0, 0, *EVENT_SIZE, 24, gradient("#262052", "#1c1440")) + dots


def event_pictures():
    banners = {
        "descent": (drum, "Descent of the Drum King", "Beat the king, earn Drum Points", C.gold),
        "live": (lanterns, "Lantern Live", "Sing under the lanterns", C.heart),
        "treasure": (treasure, "Treasure Hunt", "Golden keys open the vaults", C.gold),
        "saturday": (festival, "Saturday Jam", "Only on Saturdays", C.wind),
        "jam": (festival, "Lantern Jam Session", "Play together in a room", C.water),
        "nights": (lanterns, "Lantern Jam Nights", "Rooms open every night", C.water),
        "tower": (lanterns, "Lantern Tower", "Climb floor by floor", C.cream),
    }
    for name, (drawing, title, tagline, colour) in banners.items():
        yield Picture(f"{EVENT_FOLDER}/{name}.png", EVENT_SIZE, titled(drawing, title, tagline, colour))
    yield Picture(f"{EVENT_FOLDER}/Placeholder.png", EVENT_SIZE, placeholder())
