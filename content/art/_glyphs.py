"""Single-colour symbols on a 24 x 24 grid: each is a filled path and a stroked one."""

from content.art import darker, placed, star_points

from _kit import circle, line, path, shaded


def _disc(x, y, r):
    return f"M{x - r} {y}a{r} {r} 0 1 0 {2 * r} 0a{r} {r} 0 1 0 {-2 * r} 0z"


def _box(x, y, w, h, r=1.5):
    corner = f"a{r} {r} 0 0 1"
    return (
        f"M{x + r} {y}h{w - 2 * r}{corner} {r} {r}v{h - 2 * r}{corner} {-r} {r}"
        f"h{2 * r - w}{corner} {-r} {-r}v{2 * r - h}{corner} {r} {-r}z"
    )


def _star(outer, inner, points=5, y=12):
    return f"M{star_points(12, y, outer, inner, points)}z"


GLYPHS = {
    "close": ("", "M6 6l12 12M18 6L6 18"),
    "check": ("", "M4.5 12.5l5 5L19.5 7"),
    "plus": ("", "M12 5v14M5 12h14"),
    "minus": ("", "M5 12h14"),
    "left": ("", "M15 5l-7 7 7 7"),
    "right": ("", "M9 5l7 7-7 7"),
    "up": ("", "M5 15l7-7 7 7"),
    "down": ("", "M5 9l7 7 7-7"),
    "back": ("", "M9 4L4 9l5 5M4.5 9H14a5.5 5.5 0 0 1 0 11h-4"),
    "arrow": ("M3 9.5h9V4l9.5 8-9.5 8v-5.5H3z", ""),
    "rise": ("M9 21v-9H4l8-9.5 8 9.5h-5v9z", ""),
    "fall": ("M9 3v9H4l8 9.5 8-9.5h-5V3z", ""),
    "menu": ("", "M4 6h16M4 12h16M4 18h16"),
    "list": (_disc(4, 6, 1.4) + _disc(4, 12, 1.4) + _disc(4, 18, 1.4), "M9 6h11M9 12h11M9 18h11"),
    "grid": ("".join(_box(x, y, 7, 7) for x in (3.5, 13.5) for y in (3.5, 13.5)), ""),
    "sort": ("", "M7 19V5M3.5 8.5L7 5l3.5 3.5M17 5v14M13.5 15.5L17 19l3.5-3.5"),
    "filter": ("M3 4h18l-7 8.5V19l-4 2v-8.5z", ""),
    "search": ("", _disc(10, 10, 6) + "M15 15l5.5 5.5"),
    "refresh": ("M21 3.5V10h-6.5z", "M19.2 15.5A8 8 0 1 1 18 6.7"),
    "swap": ("", "M4 8h15M15.5 4.5L19 8l-3.5 3.5M20 16H5M8.5 12.5L5 16l3.5 3.5"),
    "play": ("M7 4l13 8-13 8z", ""),
    "pause": (_box(6, 4.5, 4, 15, 1) + _box(14, 4.5, 4, 15, 1), ""),
    "skip": ("M2.5 6l8.5 6-8.5 6zM12.5 6l8.5 6-8.5 6z", ""),
    "info": (_disc(12, 5, 1.8), "M9.5 10.5H12V19M9 19.5h6"),
    "help": (_disc(12, 20, 1.5), "M7.5 8a4.5 4.3 0 1 1 6.7 3.8Q12 13 12 15"),
    "alert": ("M12 2.5L22.5 21h-21zM10.5 8.5l.4 7h2.2l.4-7z" + _disc(12, 18.2, 1.7), ""),
    "gear": (
        _disc(12, 12, 7.2) + _disc(12, 12, 3.6),
        "M12 2.8v2M12 19.2v2M2.8 12h2M19.2 12h2M5.5 5.5l1.4 1.4M17.1 17.1l1.4 1.4M5.5 18.5l1.4-1.4M17.1 6.9l1.4-1.4",
    ),
    "home": ("M12 3l10 9h-3v8.5h-4.5V14h-5v6.5H5V12H2z", ""),
    "map": ("M2.5 6l5-2v14l-5 2zM9.5 4l5 2v14l-5-2zM16.5 6l5-2v14l-5 2z", ""),
    "flag": ("M6 4h14l-3.5 4.5L20 13H6z", "M5 3.5V21"),
    "person": (_disc(12, 7.5, 4.2) + "M4 21q0-7 8-7t8 7z", ""),
    "team": (_disc(8.5, 8, 3.6) + "M1.5 20q0-6 7-6t7 6z" + _disc(17, 8.5, 2.7) + "M17.5 20q0-4-2-6 7-1 7 6z", ""),
    "chat": (_box(2.5, 3.5, 19, 13, 4) + "M7 17v4.5l5-4.5z" + "".join(_disc(x, 10, 1.7) for x in (7.5, 12, 16.5)), ""),
    "mail": ("M3 5h18l-9 7zM2.5 7.5L12 15l9.5-7.5V19h-19z", ""),
    "gift": (
        "M3 8h7.8v4H3zM13.2 8H21v4h-7.8zM4.5 14h6.3v7H4.5zM13.2 14h6.3v7h-6.3zM11.5 6.5C5 7 6 0 11.5 6zM12.5 6.5C19 7 18 0 12.5 6z",
        "",
    ),
    "news": ("M3 9h4l11-5v16L7 15H3z", "M7.5 16l1.5 4M21 10.5v3"),
    "bell": ("M4 17.5q2-2 2-7a6 6 0 0 1 12 0q0 5 2 7zM9.5 19.5a2.5 2.5 0 0 0 5 0z", ""),
    "shop": (
        "M4.5 3.5h15L22 9a2.5 2.5 0 0 1-5 0 2.5 2.5 0 0 1-5 0 2.5 2.5 0 0 1-5 0 2.5 2.5 0 0 1-5 0zM4.5 13.5h15v7H18V15.5h-5v5H4.5z",
        "",
    ),
    "gacha": (
        _disc(12, 8.5, 7)
        + _disc(9.3, 9.5, 2.2)
        + _disc(14.7, 9.5, 2.2)
        + _disc(12, 5.2, 2)
        + "M7 16.5h10l2 5.5H5z"
        + _disc(12, 19.3, 1.7),
        "",
    ),
    "bag": ("M4.5 9h15l1 12h-17z", "M8.5 9V7a3.5 3.5 0 0 1 7 0v2"),
    "ticket": ("M2 6h20v3.5a2.5 2.5 0 0 0 0 5V18H2v-3.5a2.5 2.5 0 0 0 0-5z" + _star(4.6, 2.4, y=12.3), ""),
    "key": ("", _disc(7.5, 16.5, 4) + "M10.5 13.5L20 4M17 7l3 3M14 10l2 2"),
    "lock": (_box(4.5, 10.5, 15, 10.5, 2) + _disc(12, 15.7, 2), "M8 10V7.5a4 4 0 0 1 8 0V10"),
    "unlock": (_box(4.5, 10.5, 15, 10.5, 2) + _disc(12, 15.7, 2), "M8 10V6.5a4 4 0 0 1 7.7-1.5"),
    "edit": ("M3 21l1.2-5.2L14 6l4 4-9.8 9.8zM15.7 4.3l1.8-1.8 4 4-1.8 1.8z", ""),
    "copy": (_box(9, 9, 12, 12, 2), "M4 15V6a2 2 0 0 1 2-2h9"),
    "trash": ("M5.5 9h13l-1.2 12H6.7z", "M4 5.5h16M10 3.5h4"),
    "share": (_disc(5.5, 12, 3) + _disc(18, 5, 3) + _disc(18, 19, 3), "M18 5L5.5 12 18 19"),
    "download": ("", "M12 3.5V15M7 10.5l5 5 5-5M4 20.5h16"),
    "book": ("M2.5 4.5q5-1 8.3 1.5v14q-3.3-2.3-8.3-1.5zM21.5 4.5q-5-1-8.3 1.5v14q3.3-2.3 8.3-1.5z", ""),
    "mission": (_box(4, 2.5, 16, 19, 2) + "M6.8 12.3l2-2 2.2 2.2 4.4-4.6 2 2-6.4 6.6z", ""),
    "calendar": (_box(3, 5, 18, 16, 2) + "M5.5 10h13v8.5h-13z" + _box(8, 12.5, 3, 3, 0.5), "M8 3v3M16 3v3"),
    "clock": ("", _disc(12, 12, 9) + "M12 7v5.3l3.3 2"),
    "trophy": (
        "M6.5 3h11v6.5a5.5 5.5 0 0 1-11 0zM7.5 19h9v2h-9z",
        "M12 15v3M6 5.5H3.2q0 5 3.5 5.5M18 5.5h2.8q0 5-3.5 5.5",
    ),
    "crown": ("M2.5 7l5 4.5L12 4l4.5 7.5 5-4.5-2 12h-15z", ""),
    "medal": (_disc(12, 15.5, 6) + "M5 2.5h4.5L12 7l2.5-4.5H19l-4 6H9z" + _star(3.8, 2, y=15.7), ""),
    "ranking": ("M9.2 5h5.6v15H9.2zM2 11h5v9H2zM17 14h5v6h-5z", ""),
    "tower": ("M12 2l7 5H5zM8.5 8.5h7L21 13H3zM7.5 14.5h9l6 4h-21zM8 20h8v2H8z", ""),
    "star": (_star(10.5, 5.2, y=12.8), ""),
    "sparkle": ("M12 2q1.3 8.7 10 10-8.7 1.3-10 10Q10.7 13.3 2 12q8.7-1.3 10-10z", ""),
    "burst": (_star(10.5, 5.5, 8), ""),
    "heart": ("M12 20.5C-3 11 5-1.5 12 7c7-8.5 15 4 0 13.5z", ""),
    "attack": ("M21 3v5L11.5 16.5l-4-4L16 3z", "M4.5 12.5l7 7M7.5 16.5l-4 4"),
    "shield": ("M12 2.5l8.5 3v6q0 7-8.5 10-8.5-3-8.5-10v-6z", ""),
    "heal": ("M9 3.5h6V9h5.5v6H15v5.5H9V15H3.5V9H9z", ""),
    "luck": (
        "M12 11.5C2 9 8-1 12 4.5 16-1 22 9 12 11.5zM12 12.5C2 15 8 25 12 19.5 16 25 22 15 12 12.5zM11.5 12C9 2-1 8 4.5 12-1 16 9 22 11.5 12zM12.5 12C15 2 25 8 19.5 12 25 16 15 22 12.5 12z",
        "",
    ),
    "bolt": ("M14 2L4.5 13.5H11L10 22l9.5-11.5H13z", ""),
    "bomb": (_disc(10.5, 14, 7.5) + _disc(8, 11.5, 1.8), "M15 8.5l2-2q1.5-3 4-2"),
    "skull": (
        "M12 2.5a8.5 8 0 0 1 5 14.5v4H7v-4a8.5 8 0 0 1 5-14.5z" + _disc(8.5, 11.5, 2.6) + _disc(15.5, 11.5, 2.6),
        "",
    ),
    "target": (_disc(12, 12, 3), _disc(12, 12, 8.5)),
    "contrast": ("M12 4a8 8 0 0 1 0 16z", _disc(12, 12, 8.5)),
    "gem": ("M7 4h10l4.5 5h-19zM3 11h18l-9 10z", ""),
    "coin": (_disc(12, 12, 9.5) + _box(8.7, 8.7, 6.6, 6.6, 1), ""),
    "note": (_disc(6.5, 17.5, 3.2) + _disc(17, 15.5, 3.2) + "M8.5 5l12-2.5v4L8.5 9z", "M9 17V6M19.5 15V4"),
    "sound": ("M3 9h4l5.5-5v16L7 15H3z", "M16 9q2 3 0 6M19 6q4.5 6 0 12"),
    "mic": (_box(9, 2, 6, 11.5, 3), "M5.5 11a6.5 6.5 0 0 0 13 0M12 18v3"),
    "drum": ("M3 7a9 3.5 0 0 1 18 0A9 3.5 0 0 1 3 7zM3 10.5q9 5 18 0V17q-9 7-18 0z", ""),
    "lantern": ("M8 6h8c6 3 6 9 0 12H8C2 15 2 9 8 6zM8.5 2.5h7v1.7h-7zM8.5 19.8h7v1.7h-7z", ""),
    "wifi": (_disc(12, 18.5, 1.8), "M3 9.5q9-8 18 0M7 14q5-4.5 10 0"),
    "signal": ("M3 16h3v4H3zM8.3 12h3v8h-3zM13.6 8h3v12h-3zM18.9 4h3v16h-3z", ""),
    "hand": ("M8.5 4a1.8 1.8 0 0 1 3.6 0v5.5l6 1.2q2 .5 1.8 2.8l-1.4 8H9.5L3.5 14q1.5-2.5 5 .5z", ""),
    "water": ("M12 2.5c3 4.5 7 8 7 12a7 7 0 0 1-14 0c0-4 4-7.5 7-12z", ""),
    "wind": ("", "M3 9h10.5a3 3 0 1 0-2.8-4M3 14h15a3.2 3.2 0 1 1-3 4.4M5 19h5"),
    "fire": (
        "M12.5 2c1 5 7 7 7 12.5a7.5 7.2 0 0 1-15 0q0-3.5 2.7-6 .3 2.5 2 3C8.5 7.5 10 4 12.5 2zM12 13q-3.2 2.5-3.2 4.5a3.2 2.7 0 0 0 6.4 0q0-2-3.2-4.5z",
        "",
    ),
    "soil": ("M1.8 19.5L9.5 4.5l4.3 8.3 2.4-3.8 6 10.5z", ""),
}


def glyph(name, x, y, size, fill="#ffffff", edge=None, edge_width=3):
    """A symbol centred on (x, y), optionally outlined."""
    filled, stroked = GLYPHS[name]

    def layer(colour, extra):
        return (path(filled, colour, colour, 0.9 + extra) if filled else "") + (
            line(stroked, colour, 2.8 + extra) if stroked else ""
        )

    outline = layer(edge, 2 * edge_width * 24 / size) if edge else ""
    return placed(outline + layer(fill, 0), x - size / 2, y - size / 2, size / 24)


def emblem(name, colour):
    """An attribute's symbol on a disc of its colour, 64 wide."""
    edge = darker(colour, 0.55)
    return (
        circle(32, 32, 29.5, shaded(colour), edge)
        + circle(32, 32, 26.5, "none", "#ffffff", 2, 0.7)
        + glyph(name, 32, 32, 35, "#ffffff", edge, 2)
    )
