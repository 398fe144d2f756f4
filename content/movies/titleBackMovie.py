"""The loop behind the title."""

from _festival import FIRE, GOLD, HEART, LOOP, WATER, WIND, canopy, firework, ground, sky, times

#: (moment, x, y, radius, colour)
FIREWORKS = [
    (0, 150, 290, 125, WATER),
    (1.5, 500, 520, 110, HEART),
    (3, 130, 560, 100, GOLD),
    (4, 380, 300, 150, FIRE),
    (5.5, 530, 580, 90, WIND),
    (6.5, 230, 500, 115, HEART),
]


def frames():
    for time in times(LOOP):
        bursts = "".join(firework((time - moment + 1) % LOOP - 1, *rest) for moment, *rest in FIREWORKS)
        yield sky(time) + bursts + ground(time) + canopy(time)
