"""Lights and scraps for effects. They are white, to be tinted and mostly drawn additively."""

import math

from content.art import gradient, placed

from _glyphs import glyph
from _kit import blurred, circle, clipped, glow, line, path, rect, sparkle, star, themed

WHITE, CLEAR = "#ffffff", "#ffffff00"


def around(svg, count, centre):
    return "".join(placed(svg, centre, centre, turn=index * 360 / count) for index in range(count))


def pictures():
    fading_up = gradient(CLEAR, WHITE)
    ring = circle(128, 128, 110, "none", WHITE, 8)
    puffs = "".join(
        circle(64 + 24 * math.cos(turn), 64 + 22 * math.sin(turn), 24, WHITE) for turn in (0.3, 1.5, 2.8, 4, 5.2)
    )
    wedges = " ".join(
        f"M192 192L{192 + 200 * math.cos(a):.0f} {192 + 200 * math.sin(a):.0f}L{192 + 200 * math.cos(a + 0.25):.0f} {192 + 200 * math.sin(a + 0.25):.0f}z"
        for a in (index * math.tau / 12 for index in range(12))
    )
    trail = line("M0-44V-104", WHITE, 3, 0.55) + circle(0, -112, 5, WHITE) + placed(circle(0, -74, 4, WHITE), turn=10)
    drawings = {
        "glow": (128, glow(64, 64, 64, WHITE)),
        "dot": (32, glow(16, 16, 16, WHITE) + circle(16, 16, 6, WHITE)),
        "spark": (64, glow(32, 32, 26, WHITE, 0.8) + sparkle(32, 32, 31)),
        "flare": (
            256,
            glow(128, 128, 100, WHITE)
            + sparkle(128, 128, 126)
            + placed(sparkle(0, 0, 60, opacity=0.7), 128, 128, turn=45),
        ),
        "star": (64, star(32, 34, 27, 13, WHITE, WHITE, 4)),
        "ring": (256, blurred(ring, 5) + ring),
        "wave": (
            256,
            circle(128, 128, 127, gradient(*[CLEAR] * 5, "#ffffff20", "#ffffff60", WHITE, CLEAR, direction="r")),
        ),
        "rays": (
            384,
            clipped(
                circle(192, 192, 192, gradient(WHITE, "#ffffff70", CLEAR, direction="r")), path(wedges, WHITE), "wedges"
            ),
        ),
        "burst": (256, star(128, 128, 124, 66, gradient(WHITE, WHITE, "#ffffff70", direction="r"), points=12)),
        "firework": (256, glow(128, 128, 60, WHITE, 0.7) + around(trail, 18, 128)),
        "beam": ((128, 256), blurred(path("M58 250L14 0h100L70 250z", fading_up), 4)),
        "streak": ((256, 32), path("M0 16Q200 0 244 6q16 10 0 20Q200 32 0 16z", gradient(CLEAR, WHITE, direction="h"))),
        "slash": (256, path("M16 236Q70 60 240 20 100 100 16 236z", WHITE)),
        "smoke": (128, blurred(puffs, 6)),
        "confetti": ((16, 24), rect(1, 1, 14, 22, 3, WHITE)),
        "petal": (32, path("M16 30C0 20 4 6 12 2l4 5 4-5c8 4 12 18-4 28z", WHITE)),
        "note": (64, glyph("note", 32, 32, 58)),
        "heart": (64, glyph("heart", 32, 32, 60)),
    }
    for name, (size, svg) in drawings.items():
        yield themed(f"fx/{name}", size, svg)
