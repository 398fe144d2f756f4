"""The festival ground at night, as a function of the time in seconds. Everything repeats after LOOP seconds."""

import math
import random

WIDTH, HEIGHT = 640, 1136
FRAMES_PER_SECOND = 24
BEAT = 0.5
LOOP = 8
GOLD, WATER, WIND, FIRE, SOIL, HEART = "#ffc857", "#3fa9ff", "#3ddc84", "#ff5252", "#ffd23f", "#ff7ac8"
PAPER, NIGHT = "#f7eed8", "#14102e"
COLOURS = (GOLD, WATER, WIND, FIRE, SOIL, HEART, PAPER)


def times(seconds):
    return [frame / FRAMES_PER_SECOND for frame in range(seconds * FRAMES_PER_SECOND)]


def wave(time, period, phase=0):
    return math.sin(2 * math.pi * (time / period + phase))


def ease(time, start, end):
    """Goes softly from 0 to 1 between two moments."""
    share = min(1, max(0, (time - start) / (end - start)))
    return share * share * (3 - 2 * share)


def hop(time, phase=0):
    """0 on the beat and 1 between beats."""
    return abs(wave(time, 2 * BEAT, phase))


def group(body, x=0, y=0, scale=1, turn=0, opacity=1):
    place = f"translate({x:.1f} {y:.1f}) rotate({turn:.1f}) scale({scale:.3f})"
    return f'<g transform="{place}" opacity="{opacity:.2f}">{body}</g>' if opacity > 0 and scale > 0 else ""


def disc(x, y, radius, fill, opacity=1):
    return f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{radius:.1f}" fill="{fill}" fill-opacity="{opacity:.2f}"/>'


def box(x, y, width, height, fill, corner=0):
    return f'<rect x="{x:.1f}" y="{y:.1f}" width="{width}" height="{height}" rx="{corner}" fill="{fill}"/>'


def stroke(path, colour, width, opacity=1):
    style = f'stroke="{colour}" stroke-width="{width:.1f}" stroke-opacity="{opacity:.2f}" stroke-linecap="round"'
    return f'<path d="{path}" fill="none" {style}/>'


def glow(x, y, radius, colour, opacity):
    return disc(x, y, radius, f"url(#glow{colour[1:]})", opacity)


def sky(time):
    glows = "".join(
        f'<radialGradient id="glow{colour[1:]}"><stop stop-color="{colour}"/>'
        f'<stop offset="0.4" stop-color="{colour}" stop-opacity="0.35"/>'
        f'<stop offset="1" stop-color="{colour}" stop-opacity="0"/></radialGradient>'
        for colour in COLOURS
    )
    dusk = (
        f'<linearGradient id="sky" x2="0" y2="1"><stop stop-color="{NIGHT}"/><stop offset="0.55" stop-color="#3a1d5c"/>'
        '<stop offset="0.8" stop-color="#8a3a6e"/></linearGradient>'
    )
    chance = random.Random(1)
    stars = "".join(
        disc(chance.uniform(0, WIDTH), chance.uniform(0, 760), chance.uniform(1, 2.4), PAPER,
             0.55 + 0.4 * wave(time, chance.choice((2, 4)), chance.random()))
        for _ in range(80)
    )  # fmt: skip
    moon = glow(0, 0, 130, PAPER, 0.35) + disc(0, 0, 44, PAPER) + disc(-14, -8, 9, "#e6d8b8") + disc(14, 14, 6, "#e6d8b8")
    return f"<defs>{glows}{dusk}</defs>" + box(0, 0, WIDTH, HEIGHT, "url(#sky)") + stars + group(moon, 505, 215)


def firework(age, x, y, radius, colour):
    """Climbs for a second before the age of 0, then bursts and fades in two."""
    if -1 < age < 0:
        height = y + (900 - y) * age * age
        return stroke(f"M{x} {height:.1f}v{-60 * age:.1f}", GOLD, 3, 0.6) + glow(x, height, 16, PAPER, 1)
    if not 0 <= age < 2:
        return ""
    fade, droop = 1 - ease(age, 0.7, 2), 16 * age * age
    head, tail = 1 - math.exp(-4 * age), 1 - math.exp(-2.2 * max(0, age - 0.05))
    body = glow(x, y, radius * 1.5, colour, 0.6 * math.exp(-2 * age))
    for reach, count, tint in ((1, 24, colour), (0.68, 16, colour), (0.36, 10, PAPER)):
        for index in range(count):
            angle = 2 * math.pi * (index + reach) / count
            across, down = radius * reach * math.cos(angle), radius * reach * math.sin(angle)
            tip = x + across * head, y + down * head + droop
            body += stroke(f"M{x + across * tail:.1f} {y + down * tail + droop * 0.8:.1f}L{tip[0]:.1f} {tip[1]:.1f}",
                           tint, 4, fade * 0.85)  # fmt: skip
            body += disc(*tip, 3.2, PAPER, fade * (0.7 + 0.3 * wave(age, 0.25, index * 0.37)))
    return body


def lantern(colour, brightness):
    ribs = "".join(stroke(f"M-17 {y}q17 4 34 0", NIGHT, 1.2, 0.22) for y in (17, 27, 37))
    paper = box(-19, 6, 38, 46, colour, 18) + glow(0, 29, 22, PAPER, brightness) + ribs
    return glow(0, 29, 62, colour, 0.6 * brightness) + paper + box(-9, 1, 18, 7, NIGHT, 2) + box(-9, 50, 18, 6, NIGHT, 2)


def garland(time, start, end, sag, count, scale):
    """A sagging string of lanterns that flash in turn on the beat."""
    (left, top), (right, bottom) = start, end
    body = stroke(f"M{left} {top}Q{(left + right) / 2} {(top + bottom) / 2 + 2 * sag} {right} {bottom}", NIGHT, 3)
    for index in range(count):
        share = (index + 0.5) / count
        x, y = left + (right - left) * share, top + (bottom - top) * share + 4 * sag * share * (1 - share)
        light = lantern((FIRE, GOLD, HEART, WATER, GOLD, WIND)[index % 6], 0.75 + 0.25 * wave(time, 1, index / 2 + 0.25))
        body += group(light, x, y, scale, 7 * wave(time, 2, index * 0.13))
    return body


def stall(colour):
    awning = "".join(
        f'<path d="M{x} -96h24v26a12 12 0 0 1 -24 0z" fill="{PAPER if index % 2 else colour}"/>'
        for index, x in enumerate(range(-84, 84, 24))
    )
    inside = box(-74, -80, 148, 80, "#c9784a") + glow(0, -44, 84, GOLD, 0.9) + box(-80, -24, 160, 60, "#3b2557", 4)
    wares = "".join(disc(x, -32, 8, COLOURS[index + 1]) for index, x in enumerate(range(-52, 53, 26)))
    return inside + wares + awning + f'<path d="M-86 -95l16 -24h140l16 24z" fill="#262052"/>'


def tower(time):
    beam = "#262052"
    posts = "".join(box(x, -250, 10, 290, beam) for x in (-66, 56))
    roof = f'<path d="M-112 -236q70 -14 112 -66q42 52 112 66q-8 14 -26 12h-172q-18 2 -26 -12z" fill="{beam}"/>'
    curtain = "".join(box(x, -122, 22, 52, PAPER if index % 2 else FIRE) for index, x in enumerate(range(-77, 77, 22)))
    drum = disc(0, 0, 36, "#a8452f") + disc(0, 0, 29, PAPER) + disc(0, 0, 11, FIRE)
    since = time / BEAT % 1
    ring = f'<circle cy="-168" r="{38 + 70 * since:.1f}" fill="none" stroke="{GOLD}" stroke-width="4" '
    ring += f'stroke-opacity="{0.6 * (1 - since):.2f}"/>'
    braces = stroke("M-60 -70L60 30M60 -70L-60 30", beam, 8)
    stage = posts + braces + curtain + box(-88, -132, 176, 12, beam, 4) + roof + disc(0, -304, 7, GOLD)
    return glow(0, -160, 210, GOLD, 0.55) + stage + ring + group(drum, 0, -168, 1.12 - 0.12 * hop(time))


def crowd(time, y, size, colour, seed):
    chance = random.Random(seed)
    body = ""
    for index in range(-1, int(WIDTH / (54 * size)) + 2):
        person = box(-21, -30, 42, 130, colour, 20) + disc(0, -50, 23, colour)
        person += chance.choice(("", disc(0, -77, 9, colour), disc(-21, -66, 9, colour) + disc(21, -66, 9, colour)))
        if chance.random() < 0.55:
            tint = chance.choice(COLOURS[:6])
            fan = stroke("M0 0v-58", colour, 10) + glow(0, -74, 36, tint, 0.6) + disc(0, -74, 14, tint)
            person += group(fan, 15, -18, 1, 14 + 20 * wave(time, 2))
        lift = 13 * size * hop(time, chance.uniform(-0.04, 0.04))
        body += group(person, (index * 54 + chance.uniform(-9, 9)) * size, y + chance.uniform(-9, 9) - lift, size)
    return body


def embers(time):
    chance = random.Random(5)
    body = ""
    for _ in range(22):
        share = (time / LOOP + chance.random()) % 1
        x = chance.uniform(0, WIDTH) + 16 * wave(time, 4, chance.random())
        body += glow(x, 1000 - 520 * share, chance.uniform(7, 13), GOLD, math.sin(math.pi * share))
    return body


def ground(time):
    hills = '<path d="M0 820q110 -110 240 -40t400 -50v500h-640z" fill="#45215f"/>'
    hills += '<path d="M0 860q160 -40 320 10t320 -30v400h-640z" fill="#2d1a50"/>'
    strings = garland(time, (212, 712), (-20, 770), 30, 5, 0.55) + garland(time, (428, 712), (660, 770), 30, 5, 0.55)
    stalls = group(stall(WATER), 96, 960) + group(stall(HEART), 544, 960)
    people = crowd(time, 1040, 0.8, "#241645", 2) + crowd(time, 1125, 1.15, NIGHT, 3)
    return hills + strings + group(tower(time), 320, 945) + stalls + embers(time) + people


def canopy(time):
    return garland(time, (-30, 20), (670, 0), 60, 7, 1)
