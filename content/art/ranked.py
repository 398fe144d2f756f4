"""The emblems of the ranked battle's classes: a medal of the class group's metal with a star for each step up."""

from content.art import Picture

from _kit import C, circle, metal, path, star

#: By class icon number (1 is the top class): the metal and the number of stars.
CLASSES = [("rainbow", 3), ("gold", 2), ("gold", 1), ("silver", 2), ("silver", 1), ("bronze", 2), ("bronze", 1)]


def emblem(name, stars):
    ribbon = path("M30 60 L22 92 L36 84 L44 94 L48 64 Z", C.fire, C.ink, 2) + path(
        "M66 60 L74 92 L60 84 L52 94 L48 64 Z", C.water, C.ink, 2
    )
    medal = circle(48, 42, 36, metal(name), C.ink, 3) + circle(48, 42, 28, "none", "#ffffff", 2, 0.6)
    spread = 18
    marks = "".join(
        star(48 + (index - (stars - 1) / 2) * spread, 42, 13 if stars > 1 else 18, 6 if stars > 1 else 8, "#ffffff",
             C.ink, 2)
        for index in range(stars)
    )
    return ribbon + medal + marks


def pictures():
    for number, (name, stars) in enumerate(CLASSES, 1):
        yield Picture(f"menu/33_battle/png/33_rank_icon{number:02}.png", (96, 96), emblem(name, stars))
