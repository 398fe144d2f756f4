"""From the quiet sky down to the festival, in step with the score "opening"."""

from _festival import FIRE, GOLD, HEART, HEIGHT, NIGHT, PAPER, SOIL, WATER, WIDTH, WIND
from _festival import box, canopy, ease, firework, glow, ground, group, hop, sky, times

SECONDS = 11
FINALE = 8
#: (from, until, text)
CAPTIONS = [(0.3, 2.2, "One summer night,"), (2.3, 4.2, "a drum began to call."), (4.5, 7, "Trace the beat!")]
#: (moment, x, y, radius, colour)
FIREWORKS = [
    (4, 160, 300, 120, WATER),
    (5, 500, 560, 110, WIND),
    (6, 140, 590, 105, FIRE),
    (6.5, 430, 290, 120, SOIL),
    (7, 300, 560, 100, HEART),
    (FINALE, 320, 420, 300, GOLD),
    (FINALE + 0.5, 110, 250, 110, HEART),
    (FINALE + 0.5, 540, 600, 110, WATER),
    (FINALE + 1, 120, 620, 100, WIND),
    (FINALE + 1, 500, 230, 110, FIRE),
]


def lettering(text, size, colour):
    font = f'font-family="&quot;M PLUS 1&quot;" font-weight="800" font-size="{size}" text-anchor="middle"'
    outline = f'stroke="{NIGHT}" stroke-width="{size / 7:.0f}" stroke-linejoin="round"'
    return f"<text {font} {outline}>{text}</text><text {font} fill=\"{colour}\">{text}</text>"


def captions(time):
    return "".join(
        group(lettering(text, 40, PAPER), WIDTH / 2, 470 - 16 * ease(time, start, start + 0.6),
              opacity=ease(time, start, start + 0.4) - ease(time, end - 0.3, end))
        for start, end, text in CAPTIONS
    )  # fmt: skip


def name(time):
    body = glow(WIDTH / 2, 420, 300, GOLD, 0.45 * ease(time, FINALE, FINALE + 0.3))
    for index, (letter, colour) in enumerate(zip("ORVN", (WATER, WIND, FIRE, SOIL))):
        start = FINALE + index / 12
        size = 1.3 * ease(time, start - 0.1, start + 0.1) - 0.3 * ease(time, start + 0.1, start + 0.3)
        body += group(lettering(letter, 150, colour), 146 + 116 * index, 475 - 12 * hop(time, index / 16), size)
    return body


def frames():
    for time in times(SECONDS):
        below = 1 - ease(time, 1.5, 4.5)
        bursts = "".join(firework(time - moment, *rest) for moment, *rest in FIREWORKS)
        scenery = sky(time) + bursts + group(ground(time), y=620 * below) + group(canopy(time), y=-220 * below)
        darkness = 1 - ease(time, 0, 0.8) + ease(time, SECONDS - 0.6, SECONDS)
        yield scenery + captions(time) + name(time) + group(box(0, 0, WIDTH, HEIGHT, "#000"), opacity=darkness)
