"""The sets of the sample game, from gentle to wild. Each is two bars long unless it says otherwise."""

from _figures import *
from _notation import SAME_SPREAD, SUB_GROUP, TOP_COLOR, Set, call, dive

N = "NORMAL"
SAME_COLOR = SUB_GROUP | TOP_COLOR

# Shapes that stand still, with souls to set off and nothing that hurts.
GENTLE = [
    Set("lanterns", [(0, hang((320, 830), row(5)).plus(*each(SOUL, (-84, -88), (84, -88)))),
                     (12, hang((320, 540), row(5)).plus(*each(GIFT, (0, -88))))]),
    Set("arches", [(0, hang((320, 690), arc(6, 210, 150, 30)).plus(*each(SOUL, (-42, 120), (42, 120)))),
                   (12, hang((320, 650), arc(6, 210, 210, 330)).plus(*each(SOUL, (0, -115))))]),
    Set("pillars", [(0, hang((130, 670), row(5, 90)).plus(*each(SOUL, (90, 84)))),
                    (8, hang((510, 670), row(5, -90)).plus(*each(GIFT, (-90, -84)))),
                    (16, hang((320, 670), row(3, 90, 170), "BIG"))]),
    Set("garland", [(0, hang((320, 760), ring(8, 110)).plus(*each(SOUL, (0, 0)))),
                    (14, hang((320, 480), zigzag(7)).plus(*each(SOUL, (-68, 52), (68, 52))))]),
    Set("stairs", [(0, hang((250, 780), row(5, 35)).plus(*each(SOUL, (-50, 72)))),
                   (12, hang((390, 560), row(5, 35)).plus(*each(SOUL, (50, -72)), *each(GIFT, (118, -24))))]),
    Set("stroll", [(0, wave(800, [N, N, N, SOUL, N, N], height=60, speed=24)),
                   (14, hang((320, 520), chevron(7)).plus(*each(SOUL, (0, 10))))], length=36),
]

# Moving chains, and the first noises beside them.
LIVELY = [
    Set("carousel", [(0, wheel((320, 740), 10, 150, 150)),
                     (1, stand((320, 740), each(MOTHER_SOUL, (0, 0)))),
                     (14, hang((320, 440), row(5)).plus(*each(NOISE, (-126, 80), (126, 80))))]),
    Set("fountains", [(0, fountain(110, [N, N, N, SOUL, N, N], 330)),
                      (14, hang((540, 700), row(5, 90)).plus(*each(NOISE, (-90, 168)), *each(CHEST, (-90, 84))))],
        length=36),
    Set("ferry", [(0, slide((130, 840), row(3, 90), (380, 0)).plus(*each(NOISE, (90, 0)))),
                  (8, slide((510, 540), row(3, 90), (-380, 0)).plus(*each(GIFT, (-90, 0)))),
                  (16, hang((320, 690), row(6)))]),
    Set("twins", [(0, hang((200, 800), row(3, 45)).but(spread=(30, 40)).plus(*each(SOUL, (64, -64)))),
                  (4, hang((440, 800), row(3, -45)).but(flags=SAME_COLOR | SAME_SPREAD)),
                  (14, hang((320, 620), arc(7, 200, 200, 340)).plus(*each(NOISE, (-60, -100), (60, -100))))]),
    Set("drizzle", [(0, rain(130, [N, N, N, N, SOUL])), (8, rain(510, [N, N, N, N, GIFT])),
                    (16, rain(320, [N, N, N, N, NOISE]))], length=36),
    Set("cannon", [(0, hang((100, 660), row(5, 90)).plus(*each("SHOOTER_RIGHT", (88, 168), (88, -168)),
                                                       *each(NOISE, (440, 168), (440, -168)))),
                   (12, hang((400, 660), row(4)).plus(*each("SHOOTER_UP", (-42, 88)), *each(GIFT, (-42, 260))))]),
]

# Noises to steer round, and some that take more than one burst.
TRICKY = [
    Set("slalom", [(0, hang((320, 820), zigzag(8, 130)).plus(*each(NOISE, (-238, -65), (34, -65), (238, 65)))),
                   (12, hang((320, 520), zigzag(8, 130)).plus(*each(NOISE, (-102, -65), hits=2), *each(CHEST, (102, 65))))]),
    Set("queen", [(0, hang((320, 680), arc(5, 125, 170, 10)).plus(*each(MOTHER, (0, 0), hits=2))),
                  (6, hang((320, 680), arc(4, 125, 215, 325))),
                  (8, stand((320, 660), each(NOISE, *ring(6, 215)))),
                  (20, hang((320, 400), row(5)).but(after_explosions=True))], length=36),
    Set("loop", [(0, loop(560, [N, N, N, N, SOUL, N, N, N])),
                 (6, stand((320, 720), each(BIG_NOISE, (0, 0)), hold=30)),
                 (18, hang((320, 420), row(5)).plus(*each(GIFT, (252, 0))))], length=40),
    Set("gates", [(0, hang((320, 860), row(6)).plus(*each(WALL, (-168, -100), (168, -100)), *each(SOUL, (0, -88)))),
                  (8, hang((320, 660), row(6)).plus(*each(WALL, (0, -100)), *each(NOISE, (-168, -88), (168, -88)))),
                  (16, hang((320, 440), row(6)))]),
    Set("crossfire", [(0, hang((320, 670), ring(6, 84)).plus(
                          *each("SHOOTER_RU", (122, 122)), *each("SHOOTER_RD", (122, -122)),
                          *each("SHOOTER_LU", (-122, 122)), *each("SHOOTER_LD", (-122, -122)),
                          *each(NOISE, (250, 250), (-250, -250), (250, -250)), *each(CHEST, (-250, 250)))),
                      (10, hang((320, 930), row(4)).plus(*each("SHOOTER_DOWN", (0, -84)))),
                      (18, hang((320, 420), row(4)))]),
    Set("rapids", [(0, wave(850, [N, N, N, NOISE, N, N, N], speed=32)),
                   (10, wave(520, [N, N, N, N, N, N, GIFT], height=-90, speed=32))], length=36),
]

# Noises that move, throb, chase the finger and breed.
WILD = [
    Set("orbits", [(0, wheel((320, 670), 7, 105, -260)), (2, wheel((320, 670), [NOISE] * 4, 195, 200)),
                   (12, wheel((320, 670), 12, 275, -100))], length=36),
    Set("heartbeat", [(0, hang((190, 800), ring(8, 125)).plus(*each(PULSE, (0, 0)))),
                      (8, hang((450, 540), ring(8, 125)).plus(*each(PULSE, (0, 0), hits=2))),
                      (18, hang((480, 880), row(3)).plus(*each(CHEST, (0, -88))))]),
    Set("hornets", [(0, hang((320, 640), spiral(13))),
                    (4, Group((320, 960), [Target(NOISE, (0, 0))], [wait(8), dive()], 24)),
                    (12, Group((80, 900), [Target(NOISE), Target(NOISE, delay=4)], [wait(8), dive()], 24)),
                    (18, hang((320, 930), row(5)).plus(*each(GIFT, (252, 0))))], length=36),
    Set("hive", [(0, hang((320, 760), arc(7, 130, 200, -20))),
                 (1, Group((320, 750), each(MOTHER, (0, 0), hits=3), [wait(8), call("sparks"), wait(22)])),
                 (8, hang((320, 760), arc(3, 130, 235, 305))),
                 (16, hang((320, 470), zigzag(8)).plus(*each(BIG_NOISE, (-170, 72), (170, -72))))]),
    Set("whirl", [(0, wheel((320, 670), [N] * 5 + [NOISE] + [N] * 5 + [NOISE], 270, 220, end_radius=150)),
                  (10, hang((320, 670), [(0, 0)], "BIG")),
                  (18, hang((320, 400), row(6)).plus(*each(CHEST, (0, 88))))]),
    Set("storm", [(0, rain(100, [N, N, N, N, NOISE], 30)), (4, rain(210, [NOISE, WALL], 30)),
                  (6, rain(320, ["NORMAL|BIG"], 30)), (8, rain(540, [N, N, N, N, GIFT], 30)),
                  (12, rain(430, [f"{NOISE}|{BIG_NOISE}"] * 2, 30)), (16, rain(260, 6, 30))]),
]

# What a quick player gets for the rest of the turn.
FILLERS = [
    Set("extra_row", [(0, hang((320, 670), row(4, 20), hold=18).but(spread=(90, 220)))], length=12),
    Set("extra_ring", [(0, hang((320, 670), ring(5, 72), hold=18).but(spread=(150, 190)))], length=12),
]

# In fever every target is a rainbow, so these are made for long scribbles.
FEVER = [
    Set("fireworks", [(0, firework((200, 800), 8, 110)), (6, firework((440, 540), 8, 110)),
                      (12, firework((450, 830), 6, 90))], length=24),
    Set("galaxy", [(0, hang((320, 660), spiral(20), hold=20).plus(*each(SOUL, (-20, 0))))], length=24),
    Set("waterfall", [(0, rain(150, 6, 38)), (2, rain(320, [SOUL, N, N, N, N, SOUL], 38)), (4, rain(490, 6, 38))], length=24),
    Set("grand_wheel", [(0, wheel((320, 670), 16, 240, 150, 24)), (2, wheel((320, 670), 8, 130, -200, 22)),
                        (3, stand((320, 670), each(MOTHER_SOUL, (0, 0)), hold=21))], length=24),
    Set("finale", [(0, fountain(90, 6, 300, speed=44)), (1, fountain(550, 6, -300, speed=44)),
                   (10, hang((320, 900), row(3, gap=170), "BIG", hold=20))], length=28),
]
FEVER_FILLERS = [Set("encore", [(0, firework((320, 670), 7, 100, hold=12))], length=12),
                 Set("streamer", [(0, hang((320, 670), zigzag(8), hold=14).but(spread=(0, 240)))], length=12)]

SKILL_GROUPS = {
    # A called group is placed from the target that calls it.
    "sparks": stand((0, 0), each(NOISE, *arc(4, 220, 45, 315)), 20),
}

# What a boss throws onto the board for the whole of the player's next turn.
TURN = 120
BOSS_SKILL_GROUPS = {
    "noise_scatter": stand((320, 670), each(NOISE, (-200, 250), (210, 90), (-120, -110), (160, -250)), TURN),
    "noise_ring": wheel((320, 670), [NOISE] * 6, 230, 360, TURN),
    "noise_wall": Group((320, 670), each(WALL, (-150, 0), (150, 0)), [line((0, 240), (0, -240), (0, 0))], speed=8),
    "noise_pulse": stand((320, 670), each(PULSE, (-170, 170), (170, -170), hits=2), TURN),
    "noise_queen": Group((320, 700), each(MOTHER, (0, 0), hits=5), [wait(32), call("noise_brood"), wait(TURN - 32)]),
    "noise_brood": stand((0, 0), each(NOISE, *ring(3, 190)), 72),
}
