"""The charts under stage/inspiration/."""

from _figures import arc, ring, row, slide
from _notation import BOARD_WIDTH, Turn, chart, document, element, named_groups
from _sets import BOSS_SKILL_GROUPS, FEVER, FEVER_FILLERS, FILLERS, GENTLE, LIVELY, SKILL_GROUPS, TRICKY, WILD

TURNS_IN_PART = 4

# The three sets of a turn come from these collections, at each level of difficulty.
LEVELS = [(GENTLE, GENTLE, GENTLE), (GENTLE, LIVELY, GENTLE), (LIVELY, GENTLE, LIVELY), (LIVELY, TRICKY, LIVELY),
          (TRICKY, LIVELY, TRICKY), (TRICKY, WILD, LIVELY), (WILD, TRICKY, WILD), (WILD, WILD, WILD)]

# By area: the chart's speed, and the levels of the parts in its stages of one, two and three battles, and in the
# ranked stages' four, one for each dancer of a full band.
AREAS = {1: (100, [[0], [1, 2], [1, 2, 3], [1, 2, 3, 3]]), 2: (105, [[2], [3, 4], [3, 4, 5], [3, 4, 5, 5]]),
         3: (112, [[4], [5, 6], [5, 6, 7], [5, 6, 7, 7]])}

HEART_SHAPES = [row(2), row(3, 30), arc(4, 80, 200, 340), ring(5, 72)]
HEART_CORNERS = {"左上": (150, 820), "左下": (150, 470), "右上": (490, 820), "右下": (490, 470)}


def part(level, shuffle=0):
    """Every turn has an alternative that plays it mirrored and back to front."""
    turns = []
    fillers = [(filler, side) for filler in FILLERS for side in (1, -1)]
    for number in range(TURNS_IN_PART):
        sets = [pool[(shuffle + number + slot * 2) % len(pool)] for slot, pool in enumerate(LEVELS[level])]
        turns.append(Turn(f"turn{number}", [(played, 1) for played in sets], fillers))
        turns.append(Turn(f"turn{number}_m", [(played, -1) for played in reversed(sets)], fillers, alternative=True))
    return turns


def hearts():
    groups = []
    for number, shape in enumerate(HEART_SHAPES, 1):
        for corner, place in HEART_CORNERS.items():
            floating = slide(place, shape, (40 if place[0] < BOARD_WIDTH / 2 else -40, 80), time=32)
            groups.append(floating.but(color="PINK").xml(name=f"ハート_{corner}_{number}"))
    return document(element("set_section", [element("set", groups, name="hearts")]))


def files():
    fever = Turn("fever", [(played, 1) for played in FEVER], [(played, 1) for played in FEVER_FILLERS])
    charts = {
        "default": chart([part(1)]),
        # The opening tutorial has no stage record: its chart goes by the stage's id, with the gentlest turns, in the
        # colours of the band that it lends (water, wind and fire), so that every chain a new player traces counts.
        "stage100001": chart([part(0)], colors="BLUE|GREEN|RED", speed_percent=90),
        "fever": chart([[fever]], fever_speed_percent=115),
        "skill": named_groups(SKILL_GROUPS, "skill_group"),
        "boss_skill_pattern": named_groups(BOSS_SKILL_GROUPS, "boss_skill_group"),
        "heart_pattern": hearts(),
    }
    for area, (speed, stages) in AREAS.items():
        for levels in stages:
            parts = [part(level, shuffle=level + len(levels) - 1) for level in levels]
            charts[f"stage{area}{len(levels)}"] = chart(parts, speed_percent=speed)
    return {f"stage/inspiration/{name}.xml": text for name, text in charts.items()}
