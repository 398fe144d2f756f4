"""Draws the cast: dancers and bosses in their seven poses, and their icons.

Drawings are centred on the frame's middle with y down. The head is at (0, -40) and the soles at y = 148, which is what
the "unitsprite" table tells the game.
"""

import math
from dataclasses import dataclass

from content.art import mix

FRAME = (256, 320)
ICON = (128, 128)
INK = '#2b2338'
GOLD = '#ffc857'
PAPER = '#fff8ea'
WOOD = '#b5733c'
NO_OUTLINE = ' stroke="none"'
ATTRIBUTES = {'water': '#3fa9ff', 'wind': '#3ddc84', 'fire': '#ff5252', 'soil': '#ffd23f'}


@dataclass(frozen=True)
class Pose:
    eyes: str
    mouth: str
    hands: tuple  # the free hand, then the one that holds the instrument
    feet: tuple = ((-20, 138), (20, 138))
    lean: float = 0
    nod: float = 0
    swing: float = 0  # of the instrument


POSES = {
    'wait_00': Pose('open', 'smile', ((-52, 84), (54, 72))),
    'wait_01': Pose('happy', 'smile', ((-54, 78), (56, 68)), nod=4, swing=6),
    'play_00': Pose('open', 'sing', ((-76, 26), (62, 56)), ((-30, 138), (26, 128)), lean=-3, nod=-5, swing=-8),
    'play_01': Pose('happy', 'sing', ((-66, 66), (72, 34)), ((-26, 128), (30, 138)), lean=3, nod=5, swing=14),
    'catch_00': Pose('wink', 'grin', ((-84, 6), (66, 52)), ((-34, 138), (34, 138)), nod=-6, swing=10),
    'jump_00': Pose('happy', 'grin', ((-82, 10), (78, 18)), ((-34, 122), (34, 122)), swing=16),
    'damage_00': Pose('hurt', 'ouch', ((-70, 46), (66, 74)), ((-36, 130), (14, 138)), lean=4, nod=8, swing=28),
}


def dark(colour, share=0.25):
    return mix(colour, '#2a1650', share)


def light(colour, share=0.4):
    return mix(colour, '#ffffff', share)


def path(d, fill, outline=True):
    return f'<path d="{d}" fill="{fill}"{"" if outline else NO_OUTLINE}/>'


def oval(x, y, rx, ry, fill, outline=True):
    return f'<ellipse cx="{x}" cy="{y}" rx="{rx}" ry="{ry}" fill="{fill}"{"" if outline else NO_OUTLINE}/>'


def disc(x, y, r, fill, outline=True):
    return oval(x, y, r, r, fill, outline)


def box(x, y, width, height, radius, fill):
    return f'<rect x="{x}" y="{y}" width="{width}" height="{height}" rx="{radius}" fill="{fill}"/>'


def line(d, colour=INK, width=4):
    return f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{width}"/>'


def tube(d, colour, width):
    return line(d, INK, width + 8) + line(d, colour, width)


def group(transform, *parts):
    return f'<g transform="{transform}">{"".join(parts)}</g>'


def both(*parts):
    """The parts and their mirror image."""
    return ''.join(parts) + group('scale(-1 1)', *parts)


def star(x, y, r, fill):
    corners = [(math.sin(i * math.pi / 5), -math.cos(i * math.pi / 5), r * (0.5 if i % 2 else 1)) for i in range(10)]
    return path('M' + 'L'.join(f'{x + dx * k:.1f} {y + dy * k:.1f}' for dx, dy, k in corners) + 'Z', fill)


def puffs(circles, fill):
    """Overlapping discs under one outline."""
    return ''.join(disc(*c, fill) for c in circles) + ''.join(disc(x, y, r - 2, fill, False) for x, y, r in circles)


# Faces are drawn around the head's centre.

MOUTHS = {
    'smile': line('M-9 36Q0 45 9 36', width=3.5),
    'sing': oval(0, 40, 8, 9, '#a3304f') + oval(0, 44, 5, 3.5, '#ff8fa3', False),
    'grin': path('M-14 34H14Q12 52 0 52Q-12 52-14 34Z', '#a3304f') + oval(0, 47, 6, 3, '#ff8fa3', False),
    'ouch': path('M-11 47Q-9 34 0 34Q9 34 11 47Q0 43-11 47Z', '#a3304f'),
}


def dancer_eyes(kind, iris):
    def opened(x):
        return (oval(x, 13, 12, 15, INK, False) + oval(x, 17, 9, 10, iris, False) + oval(x, 14, 5, 7, INK, False) +
                disc(x - 4, 6, 4.5, '#fff', False) + disc(x + 5, 21, 2, '#fff', False) +
                line(f'M{x - 14} 3Q{x} -6 {x + 14} 3', width=4.5))

    happy = line('M18 17Q30 1 42 17', width=5)
    return {
        'open': opened(-30) + opened(30),
        'happy': both(happy),
        'wink': opened(-30) + line('M42 7L19 14L42 21', width=5),
        'hurt': both(line('M41 3L19 13L41 23', width=5)),
    }[kind]


# Each hair style is what hangs behind the head, and a fringe.

FRINGES = {
    'straight': 'Q-66 0-56-14L-28-10L-24-26L-18-10H18L24-26L28-10L56-14Q66 0',
    'parted': 'Q-60-14-36-16Q-12-20 0-42Q12-20 36-16Q60-14',
    'swept': 'Q-66-4-50-22Q-48-10-38-6Q6-8 30-40Q38-16 56-12Q66 0',
    'jagged': 'L-58-14L-44-4L-34-26L-16-6L-4-30L14-6L28-28L44-6L56-18L',
}

HAIR = {
    'bob': ('straight', lambda c: path('M-78-10Q-92 56-56 62H56Q92 56 78-10Z', c)),
    'long': ('parted', lambda c: path('M-76-14Q-94 70-72 128L-54 114L-38 130H38L54 114L72 128Q94 70 76-14Z', c)),
    'twintails': ('swept', lambda c: both(path('M58-52Q112-66 110 4Q108 52 88 82Q92 40 70 8Z', c),
                                          disc(72, -46, 10, GOLD))),
    'ponytail': ('swept', lambda c: path('M-30-66Q-70-116-102-64Q-118-14-92 48Q-88 0-60-30Z', c) +
                 disc(-54, -64, 11, GOLD)),
    'buns': ('straight', lambda c: both(disc(60, -62, 28, c), line('M48-70Q62-80 74-64', light(c), 4))),
    'spiky': ('jagged', lambda c: path('M-70 20L-96 4L-78-14L-100-44L-68-48L-72-86L-40-72L-22-104L0-78L28-102L42-70L76-84'
                                       'L70-46L100-40L78-14L94 6L70 20Z', c)),
    'short': ('jagged', lambda c: path('M-8-70Q-6-100 24-96Q8-88 12-70Z', c) + both(path('M70-10L86 24L62 30Z', c))),
    'curls': ('parted', lambda c: puffs([(round(70 * math.sin(a / 1.45)), round(-14 - 60 * math.cos(a / 1.45)), 28)
                                         for a in range(-3, 4)], c)),
    'braids': ('parted', lambda c: both(path('M70 88L60 112H84Z', c), oval(71, 78, 12, 14, c), oval(72, 56, 14, 16, c),
                                        oval(71, 32, 16, 18, c))),
    'topknot': ('swept', lambda c: path('M-10-72Q-34-104 0-106Q34-104 10-72Z', c) + box(-14, -82, 28, 12, 5, GOLD)),
}

ORNAMENTS = {
    'none': lambda c: '',
    'headband': lambda c: (tube('M-72-28Q0-58 72-28', PAPER, 10) + path('M70-30L96-50L98-28ZM70-28L98-16L84-2Z', PAPER) +
                           disc(0, -43, 6, c, False)),
    'headphones': lambda c: (tube('M-76 0Q-80-80 0-80Q80-80 76 0', PAPER, 7) +
                             both(box(64, -14, 24, 46, 12, c), line('M77-2V20', light(c, 0.7)))),
    'flower': lambda c: group('translate(50 -46)', *(group(f'rotate({a})', oval(0, -14, 10, 12, light(c, 0.6)))
                                                     for a in range(0, 360, 72)), disc(0, 0, 7, GOLD)),
    'mask': lambda c: group('translate(50 -52) rotate(24)',
                            path('M-24-4L-24-34L-8-20H8L24-34L24-4Q22 18 0 28Q-22 18-24-4Z', PAPER),
                            both(line('M6 2L17-4', '#ff5252')), disc(0, 17, 3, INK, False)),
    'ears': lambda c: both(path('M26-68L62-100L70-44Z', c), path('M44-68L57-81L60-59Z', '#ffc2d4', False)),
    'star': lambda c: star(48, -42, 20, GOLD),
    'ribbon': lambda c: group('translate(0 -76)', both(path('M0 0L42-22Q52 0 42 16Z', c)), disc(0, 0, 9, light(c))),
    'cap': lambda c: (path('M-74-30Q-70-88 0-88Q70-88 74-30Q0-48-74-30Z', c) +
                      path('M-20-38Q50-56 100-26Q50-16-20-38Z', PAPER) + star(0, -64, 12, GOLD)),
    'crown': lambda c: path('M-26-68L-34-100L-14-86L0-106L14-86L34-100L26-68Q0-74-26-68Z', GOLD) + disc(0, -82, 4, c, False),
}


def dancer_head(look, pose):
    hair = look['hair_colour']
    fringe = FRINGES[HAIR[look['hair']][0]]
    return (both(disc(68, 16, 10, look['skin'])) +
            path('M-69-10Q-69-62 0-62Q69-62 69-10Q74 62 0 64Q-74 62-69-10Z', look['skin']) +
            both(oval(47, 35, 11, 6.5, mix(look['skin'], '#ff5c86', 0.45), False)) +
            dancer_eyes(pose.eyes, look['colour']) + MOUTHS[pose.mouth] +
            path(f'M-70 28{fringe} 70 28Q84 0 76-28Q62-78 0-78Q-62-78-76-28Q-84 0-70 28Z', hair) +
            line('M-50-46Q-38-62-16-65', light(hair, 0.55), 6) + ORNAMENTS[look['ornament']](look['colour']))


OUTFITS = {
    'happi': lambda c: (path('M-26 22H26L38 108H-38Z', c) + path('M-12 22H12L8 108H-8Z', PAPER) +
                        both(line('M17 30L14 104', dark(c, 0.55), 6)) + box(-35, 76, 70, 12, 4, GOLD)),
    'yukata': lambda c: (path('M-26 22H26L36 124H-36Z', c) + line('M-16 26L6 62M16 26L0 50', PAPER, 6) +
                         ''.join(disc(x, y, 5, light(c, 0.7), False) for x, y in ((-20, 98), (2, 112), (20, 96))) +
                         box(-32, 62, 64, 20, 4, dark(c, 0.55)) + line('M-28 72H28', GOLD, 3)),
    'hoodie': lambda c: (box(-30, 92, 60, 24, 6, dark(c, 0.65)) + path('M-28 22H28Q42 70 36 98H-36Q-42 70-28 22Z', c) +
                         path('M-20 88L-14 70H14L20 88Z', dark(c)) + both(line('M9 32V52', PAPER, 3.5))),
    'dress': lambda c: (puffs([(x, 108, 11) for x in range(-42, 43, 14)], PAPER) +
                        path('M-22 22H22L24 62Q46 80 52 104Q0 118-52 104Q-46 80-24 62Z', c) +
                        box(-26, 58, 52, 10, 4, PAPER) + both(path('M0 40L16 32V48Z', GOLD))),
    'vest': lambda c: (path('M-30 84H30L36 118H4L0 106L-4 118H-36Z', dark(c, 0.6)) + path('M-26 22H26L30 88H-30Z', PAPER) +
                       both(path('M12 22H28L35 92L8 84Z', c)) + path('M0 32L7 44L0 64L-7 44Z', GOLD)),
}

# Instruments are drawn around the hand that holds them.

INSTRUMENTS = {
    'drum': lambda c: (box(-26, -22, 54, 48, 14, '#d9483b') + line('M-20-10L-10 20L1-8L12 20L22-10', GOLD, 3) +
                       oval(1, -20, 27, 11, PAPER)),
    'flute': lambda c: group('rotate(16)', box(-6, -66, 12, 96, 6, '#e8c77b'), line('M-4-56H4M-4 20H4', '#d9483b', 5),
                             *(disc(0, y, 2.5, INK, False) for y in (-42, -31, -20))),
    'guitar': lambda c: group('rotate(28)', box(-5, -52, 10, 70, 2, WOOD), box(-9, -66, 18, 20, 5, PAPER),
                              puffs([(0, 22, 19), (0, 46, 26)], light(c, 0.25)), disc(0, 32, 7, INK),
                              line('M-9 54H9')),
    'lute': lambda c: group('rotate(24)', box(-4, -66, 8, 90, 2, dark(WOOD)), line('M-12-58H12M-12-48H12', GOLD),
                            box(-22, 14, 44, 46, 12, WOOD), box(-15, 21, 30, 32, 7, PAPER), line('M0 20V48', INK, 2)),
    'microphone': lambda c: box(-6, -24, 12, 44, 5, dark(c, 0.6)) + disc(0, -34, 15, '#e3e6f5') + line('M-13-29H13', c, 5),
    'bell': lambda c: (box(-4, -20, 8, 40, 4, '#d9483b') + disc(0, -60, 7, dark(GOLD)) +
                       path('M-8-18Q-18-22-18-40Q-18-52-26-58H26Q18-52 18-40Q18-22 8-18Z', GOLD)),
    'fan': lambda c: (path('M0 0L-36-46Q0-78 36-46Z', PAPER) + disc(0, -42, 11, c, False) +
                      line('M0 0L-16-20M0 0V-24M0 0L16-20', WOOD, 3)),
    'trumpet': lambda c: group('rotate(14)', tube('M0 26V-30M0 12H10V-16H0', GOLD, 5),
                               path('M-4-28Q-6-48-22-58H22Q6-48 4-28Z', GOLD), oval(0, -58, 22, 6, dark(GOLD))),
    'keytar': lambda c: group('rotate(30)', box(-6, -48, 12, 54, 4, dark(c)), box(-18, 0, 36, 68, 9, light(c, 0.2)),
                              box(-6, 8, 20, 52, 2, PAPER), line('M-5 19H5M-5 29H5M-5 41H5M-5 51H5')),
    'maracas': lambda c: (box(-4, -24, 8, 44, 4, WOOD) + oval(0, -40, 18, 22, GOLD) +
                          line('M-15-40L-8-47L0-38L8-47L15-40', '#d9483b')),
    'tambourine': lambda c: (disc(4, -26, 27, '#d9483b') + disc(4, -26, 18, PAPER) +
                             ''.join(disc(x, y, 5, GOLD) for x, y in ((-18, -38), (4, -51), (26, -38), (26, -14)))),
    'violin': lambda c: group('rotate(20)', box(-4, -46, 8, 60, 2, INK), disc(0, -50, 7, WOOD),
                              puffs([(0, 18, 15), (0, 42, 20)], WOOD), line('M0 4V48', PAPER, 2),
                              both(line('M10 32Q6 38 10 44', INK, 2.5))),
    'harp': lambda c: (line('M-8-52V-8M2-52V-6M12-52V-8', PAPER, 2.5) +
                       tube('M-22-62Q-14-52-20-34Q-24-2 2-2Q28-2 24-34Q18-52 26-62M-16-52H20', GOLD, 5)),
    'cymbals': lambda c: disc(2, -10, 29, GOLD) + disc(2, -10, 17, light(GOLD), False),
}


def dancer(look, pose):
    colour, skin = look['colour'], look['skin']
    head = f'translate(0 -40) rotate({pose.nod} 0 56)'
    legs = ''.join(tube(f'M{side * 14} 100L{x} {y - 6}', skin, 13) + oval(x + side * 3, y, 16, 9, dark(colour, 0.4))
                   for side, (x, y) in zip((-1, 1), pose.feet))
    arms = ''.join(tube(f'M{side * 24} 42L{(x * 4 + side * 24) / 5} {(y * 4 + 42) / 5}', colour, 17)
                   for side, (x, y) in zip((-1, 1), pose.hands))
    x, y = pose.hands[1]
    return legs + group(f'rotate({pose.lean} 0 110)',
                        group(head, HAIR[look['hair']][1](dark(look['hair_colour'], 0.15))),
                        arms, OUTFITS[look['outfit']](colour), group(head, dancer_head(look, pose)),
                        group(f'translate({x} {y}) rotate({pose.swing})', INSTRUMENTS[look['instrument']](colour)),
                        *(disc(*hand, 10, skin) for hand in pose.hands))


# Bosses are the festival's noisy spirits. Each shape is drawn around the face, and reaches down to y = 170.

ROUND_BODY = 'M-84 10Q-84-72 0-72Q84-72 84 10Q104 160 0 164Q-104 160-84 10Z'


def belly(colour):
    return oval(0, 114, 50, 40, light(colour, 0.65), False)


SPIRITS = {
    'lantern': lambda c: (box(-44, -92, 88, 30, 8, dark(c, 0.7)) + box(-44, 140, 88, 28, 8, dark(c, 0.7)) +
                          box(-90, -72, 180, 220, 78, c) + oval(0, 34, 62, 84, light(c, 0.35), False) +
                          line('M-72-40Q0-56 72-40M-86 84Q0 104 86 84M-70 118Q0 134 70 118', dark(c), 3)),
    'cat': lambda c: (tube('M70 140Q116 130 104 84', c, 16) +
                      both(path('M22-66L78-104L82-26Z', c), path('M46-66L68-82L70-52Z', '#ffc2d4', False)) +
                      path(ROUND_BODY, c) + belly(c) + both(line('M62 32L100 24M62 42L100 46', width=3)) +
                      tube('M-80 70Q0 96 80 70', '#d9483b', 8) + disc(0, 92, 14, GOLD)),
    'ogre': lambda c: (both(path('M34-60Q66-70 70-108Q96-64 66-36Z', PAPER)) + path(ROUND_BODY, c) +
                       puffs([(-36, -62, 20), (0, -72, 24), (36, -62, 20)], dark(c, 0.65)) +
                       path('M-86 112Q0 132 86 112Q72 164 0 164Q-72 164-86 112Z', GOLD) +
                       both(path('M18 124L28 150L38 122ZM54 120L58 142L70 116Z', INK, False))),
    'ghost': lambda c: (path('M-84 10Q-84-76 0-76Q84-76 84 10L94 160Q70 140 52 166Q26 142 0 168Q-26 142-52 166Q-70 140-94 160Z',
                             light(c, 0.7)) + path('M-24-48L0-98L24-48Z', c) + line('M-16 92L14 122M16 92L0 108', c, 6)),
    'speaker': lambda c: (both(line('M24-72L48-100'), disc(50, -100, 8, GOLD)) + box(-88, -74, 176, 236, 26, dark(c, 0.5)) +
                          box(-74, -58, 148, 124, 18, c) + disc(0, 114, 38, dark(c, 0.8)) + disc(0, 114, 16, GOLD) +
                          both(disc(62, 138, 8, PAPER))),
    'raccoon': lambda c: (both(disc(60, -62, 26, dark(c, 0.55))) + path(ROUND_BODY, c) + belly(c) +
                          both(oval(36, 8, 36, 30, dark(c, 0.45), False)) + line('M-6 118L6 130M6 118L-6 130', width=3) +
                          path('M-26-68Q-20-108 30-98Q26-62-26-68Z', '#5fcf6a')),
    'parasol': lambda c: (box(-8, 100, 16, 66, 6, WOOD) + box(-14, -106, 28, 26, 8, dark(c, 0.6)) +
                          path('M0-88Q76-60 104 122Q78 106 52 126Q26 108 0 128Q-26 108-52 126Q-78 106-104 122Q-76-60 0-88Z', c) +
                          both(line('M44 66L52 122', dark(c), 3)) + line('M-90 80Q0 98 90 80', PAPER, 8)),
    'frog': lambda c: (oval(0, 84, 102, 74, dark(c, 0.5)) + path(ROUND_BODY, c) + belly(c) +
                       path('M-78-34L-60-68L0-80L60-68L78-34L50-46L36-28L16-46L0-28L-16-46L-36-28L-50-46Z', dark(c, 0.5)) +
                       oval(0, -76, 42, 13, PAPER) + line('M-42 104H42M-40 128H40M0 78V150', dark(c), 3)),
    'fox': lambda c: (both(path('M50 150Q128 124 104 30Q84 70 56 84Z', light(c, 0.3))) +
                      both(path('M18-66L66-112L84-20Z', PAPER), path('M42-66L62-88L69-52Z', c, False)) +
                      path(ROUND_BODY, PAPER) + path('M0-62Q16-38 0-26Q-16-38 0-62Z', c, False) +
                      both(line('M58 34L78 28M58 46L78 44', c, 5)) + path('M-74 72Q0 92 74 72L0 140Z', c)),
    'doll': lambda c: (path('M-86 10Q-86-84 0-84Q86-84 86 10Q118 166 0 166Q-118 166-86 10Z', c) +
                       oval(0, 14, 70, 58, PAPER) + both(line('M30 94Q40 120 28 146M58 86Q70 110 58 136', GOLD, 8)) +
                       disc(0, 118, 12, GOLD, False)),
    'cloud': lambda c: (both(path('M30 90H66L52 122H72L32 170L40 134H22Z', GOLD)) + path('M-14-70L0-110L14-70Z', GOLD) +
                        puffs([(-44, -32, 44), (10, -40, 46), (54, -16, 42), (-62, 30, 42), (64, 44, 40), (-24, 66, 46),
                               (26, 68, 44), (0, 10, 56)], light(c, 0.3))),
    'dragon': lambda c: (both(path('M70 70L116 20L112 70L118 110L76 120Z', dark(c, 0.45)),
                              tube('M38-60L58-102M50-84L76-88', GOLD, 9), path('M76-24L106-34L92-6L106 8L78 20Z', PAPER)) +
                         path(ROUND_BODY, c) + belly(c) + line('M-42 100H42M-46 118H46M-36 136H36', dark(c), 3) +
                         path('M-16-68L0-100L16-68L0-44Z', PAPER) + both(line('M34 40Q70 30 78 62', GOLD, 5))),
}

SPIRIT_MOUTHS = {
    'smile': both(path('M10 45L16 58L23 42Z', '#fff')) + line('M-30 38Q0 54 30 38', width=5),
    'sing': oval(0, 48, 17, 18, '#5c1838') + oval(0, 57, 10, 6, '#ff8fa3', False),
    'grin': (path('M-38 34Q0 42 38 34Q30 70 0 70Q-30 70-38 34Z', '#5c1838') + oval(0, 62, 14, 6, '#ff8fa3', False) +
             both(path('M14 39L21 53L28 37Z', '#fff', False))),
    'ouch': line('M-28 50L-17 40L-6 52L6 40L17 52L28 42', width=5),
}


def spirit_eyes(kind):
    opened = path('M14 6L54-12Q62 26 36 26Q16 26 14 6Z', '#fff6b8') + oval(34, 11, 6, 10, INK, False)
    shut = {'happy': line('M16 14Q34-10 54 10', width=7), 'hurt': line('M52-8L18 8L52 24', width=7)}
    return both(shut.get(kind, opened))


def spirit(look, pose):
    colour = look['colour']
    feet = ''.join(oval(x * 1.6, y, 26, 11, dark(colour, 0.45)) for x, y in pose.feet)
    hands = ''.join(disc(math.copysign(92, x), y - 22, 17, dark(colour, 0.2)) for x, y in pose.hands)
    body = group('translate(0 -40)', SPIRITS[look['spirit']](colour), spirit_eyes(pose.eyes), SPIRIT_MOUTHS[pose.mouth])
    return feet + group(f'rotate({pose.lean * 0.7} 0 110)', body, hands)


def figure(look, pose):
    look = {'ornament': 'none', 'colour': ATTRIBUTES[look['attribute']], **look}
    drawing = (spirit if 'spirit' in look else dancer)(look, POSES[pose])
    return f'<g stroke="{INK}" stroke-width="4" stroke-linejoin="round" stroke-linecap="round">{drawing}</g>'


def centred(size, body):
    return group(f'translate({size[0] / 2} {size[1] / 2})', body)


def pose_svg(look, pose):
    """One frame of a character, with a pale rim that lifts it off the night sky."""
    rim = ('<filter id="rim"><feMorphology in="SourceAlpha" operator="dilate" radius="2"/><feGaussianBlur stdDeviation="0.7"/>'
           '<feColorMatrix values="0 0 0 0 1  0 0 0 0 0.97  0 0 0 0 0.92  0 0 0 0.9 0"/>'
           '<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>')
    return centred(FRAME, f'{rim}<g filter="url(#rim)">{figure(look, pose)}</g>')


def icon_svg(look):
    """The face on a rounded square of its attribute's colour."""
    colour = ATTRIBUTES[look['attribute']]
    square = '<rect x="-64" y="-64" width="128" height="128" rx="20"'
    ground = f'{square} fill="{dark(colour, 0.35)}"/>' + disc(0, 4, 62, light(colour, 0.25))
    face = group('translate(0 28) scale(0.64)', figure(look, 'wait_00'))
    return centred(ICON, f'<clipPath id="c">{square}/></clipPath><g clip-path="url(#c)">{ground}{face}</g>')
