"""Three areas of ten stages, each normal and hard, with their bosses, drops and missions.

A stage is sized for a team of average three-star dancers of its level who burst most targets: such a team deals about
nine times one dancer's attack in a turn, and loses about an eighth of its HP to a plain attack. Two stages break the
rule: the very first is soft enough for a newcomer who traces whatever is near, and the last boss of the first area
outlasts plain chains and hits hard, so that it falls only to a fever or a skill.
"""

from _bosses import BOSSES, RIVAL_BAND, RIVALS, attribute_of

NORMAL, HARD = 1, 2
HARD_ID_OFFSET = 10000
ACCESSORY, DISK, ITEM, PIECE, JEWEL = 2, 3, 5, 8, 31
ATTRIBUTES = {1: "Water", 2: "Wind", 3: "Fire", 4: "Soil"}
BEATEN_BY = {1: 4, 2: 3, 3: 1, 4: 2}

# Each stage's name and its bosses in the order they are fought.
AREAS = [
    [("Festival Gate", [101]), ("Paper Lantern Row", [102]), ("The Flickering Corner", [103]), ("Mask Seller's Alley", [101, 102]),
     ("Little Shrine Stage", [103, 104]), ("Dumpling Crossing", [102, 101]), ("Wind Chime Walk", [104, 102]),
     ("Old Well Square", [101, 103]), ("Drummers' Steps", [102, 103]), ("The Great Lantern", [101, 103, 104])],
    [("Willow Landing", [105]), ("Goldfish Pools", [114]), ("Hoopla Stand", [107]), ("Candy Apple Bend", [101, 105]),
     ("Floating Stage", [114, 108]), ("Firefly Bank", [103, 114]), ("Noodle Boat Pier", [104, 107]),
     ("Waterwheel Yard", [102, 105]), ("Drum Bridge", [107, 114]), ("The Grand Barge", [105, 107, 108])],
    [("Fox Gate Path", [109]), ("Cloudy Lookout", [110]), ("Ogre's Tollhouse", [111]), ("Bamboo Stairs", [105, 109]),
     ("Moon-Viewing Deck", [110, 111]), ("Powder Store", [107, 108]), ("Echoing Ravine", [114, 109]),
     ("Rocket Field", [108, 110]), ("The Last Hundred Steps", [109, 111]), ("Summit of Sparks", [110, 111, 112])],
]
BOSS_NAMES = {boss.id: (boss.name, boss.title) for boss in BOSSES}
# How many turns of plain bursts a boss stands, and what share of the team's HP a plain attack takes.
TURNS_MIDDLE, TURNS_LAST, TURNS_LANDMARK, TURNS_FIRST_STAGE, TURNS_AREA_BOSS = 1.5, 2.2, 3, 1.2, 20
HIT_SHARE, HIT_SHARE_HARD, HIT_SHARE_FIRST_STAGE, HIT_SHARE_AREA_BOSS = 8, 6, 12, 6
THIRD_MISSIONS = [603, 903, 1050, 302, 1440, 905, 605, 1300, 1070, 1480]


class Stage:
    def __init__(self, area, slot, difficulty):
        self.area, self.slot, self.difficulty = area, slot, difficulty
        self.name, self.bosses = AREAS[area - 1][slot - 1]
        self.is_hard = difficulty == HARD
        self.id = area * 100 + slot + (HARD_ID_OFFSET if self.is_hard else 0)
        self.order = (area - 1) * 10 + slot - 1
        self.level = 1 + self.order * 3 // 2 + (25 if self.is_hard else 0)
        self.stamina = 3 + self.level // 6 + len(self.bosses) - 1
        self.attribute = attribute_of(self.bosses[-1])
        self.is_landmark = slot in (5, 10)
        self.clear_drop, self.noise_drop, self.rare_drop = (self.id * 10 + n for n in (1, 2, 3))

    def opened_by(self):
        if self.order == 0:
            return 110 if self.is_hard else 0
        return self.id - 1 if self.slot > 1 else self.id - 91

    def row(self):
        ends_area = self.slot == 10 and not self.is_hard
        return {
            "stage_id": self.id, "name": self.name, "area_id": self.area, "area_index": self.slot,
            "difficult": self.difficulty, "level": self.level, "stamina": self.stamina,
            "file_no": self.area * 10 + len(self.bosses), "unlock_stage_id": self.opened_by(),
            "cell_type": int(self.is_landmark), "bgm_group_id": 2 if self.is_landmark else 1,
            "clear_player_exp": self.stamina * (12 + self.level // 2), "luck_drop": self.rare_drop,
            "stage_hint": f"The last boss is {ATTRIBUTES[self.attribute]}. Bring {ATTRIBUTES[BEATEN_BY[self.attribute]]} dancers.",
            "m_mission_id1": 400 if self.is_hard else 100, "m_mission_id2": 701 + 3 * len(self.bosses),
            "m_mission_id3": THIRD_MISSIONS[self.slot - 1],
            "star1_bonus": 2 if self.is_hard else 1, "star2_bonus": 8 if self.is_hard else 5, "star3_bonus": 7,
            "complete_bonus": 10 + self.area if ends_area else 6 if self.is_landmark else 3,
            # The maps' short scenes: before the second stage of an area and after its last one.
            "chara_geki_stg_start": 1000 + self.area * 100 + 2 if self.slot == 2 and not self.is_hard else 0,
            "chara_geki_stg_end": 1000 + self.area * 100 + 10 if ends_area else 0,
        }

    def toughness(self, is_last_boss):
        """How many turns of plain bursts a boss stands, and what share of the team's HP its plain attack takes."""
        share = HIT_SHARE_HARD if self.is_hard else HIT_SHARE
        if not is_last_boss:
            return TURNS_MIDDLE, share
        if self.is_hard:
            return (TURNS_LANDMARK if self.is_landmark else TURNS_LAST), share
        if self.order == 0:
            return TURNS_FIRST_STAGE, HIT_SHARE_FIRST_STAGE
        if self.area == 1 and self.slot == 10:
            return TURNS_AREA_BOSS, HIT_SHARE_AREA_BOSS
        return (TURNS_LANDMARK if self.is_landmark else TURNS_LAST), share

    def battles(self):
        attack, team_hp = 300 + 18 * (self.level - 1), 4 * (500 + 30 * (self.level - 1))
        for number, boss in enumerate(self.bosses, 1):
            turns, share = self.toughness(number == len(self.bosses))
            name, title = BOSS_NAMES[boss]
            hp, hit = int(round(9 * attack * turns, -2)), team_hp // share
            yield {
                "boss_action_base_id": self.id * 10 + number, "stage_id": self.id, "battle_no": number,
                "ub_id": boss, "boss_name": name, "boss_title": title, "boss_attribute": attribute_of(boss),
                "boss_hp": hp, "boss_attack": hit,
                "battle_notice_message": f"{name} has {hp:,} HP and hits for {hit:,}.",
                "boss_defense": 2 * self.level, "score_rate": 150 if self.is_hard else 100,
                "boss_action_id": boss, "boss_msg_id": boss, "battle_msg_id": boss,
            }

    def drop_groups(self):
        for number in range(1, len(self.bosses) + 1):
            yield {
                "id": self.id * 10 + number, "stage_id": self.id, "defficult": self.difficulty,
                "clear_drop": self.clear_drop, "clear_drop_num": 2, "clear_chip": 80 + 20 * self.level,
                "noise_drop": self.noise_drop, "noise_drop_min_num": 0, "noise_drop_max_num": 2,
                "speed_clear_turn": 2, "speed_drop": self.rare_drop, "speed_drop_num": 1,
            }

    def drops(self):
        jewels, material = 100 + 40 * self.level, 30 + self.attribute
        dancer = self.attribute + 4 * (self.slot % 3) + (8 if self.is_hard else 0)
        fine_accessory = 8 + self.area + (1 if self.is_hard else 0)
        # group, type, id, amount, rare, weight
        entries = [(self.clear_drop, JEWEL, colour, jewels, 0, 40 if colour == self.attribute else 20) for colour in ATTRIBUTES]
        entries += [
            (self.noise_drop, ITEM, material, 1, 0, 70),
            (self.noise_drop, ITEM, 11 + self.order % 3, 1, 0, 15),
            (self.noise_drop, ITEM, 20 + self.attribute, 1, 0, 10),
            (self.noise_drop, ACCESSORY, 1 + self.order % 3, 1, 0, 5),
            (self.rare_drop, PIECE, dancer, 1, 0, 50),
            (self.rare_drop, ITEM, 36 if self.level > 30 else 35, 1, 1, 35),
            (self.rare_drop, ACCESSORY, fine_accessory if self.slot == 10 else 8 if self.slot == 5 else 3 + self.attribute, 1, 1, 15),
        ]
        for group, kind, object_id, amount, is_rare, weight in entries:
            yield {
                "drop_group": group, "drop_type": kind, "param00": object_id, "param01": amount, "is_rare": is_rare,
                "easy_wait": weight, "normal_wait": weight, "hard_wait": weight,
            }


class EventStage(Stage):
    """A stage of an event or a schedule: off the map, with its own id and name, fought like the map stage it copies."""

    def __init__(self, stage_id, name, copies, unlocked_by):
        super().__init__(*copies)
        self.id, self.name, self.unlocked_by = stage_id, name, unlocked_by
        self.clear_drop, self.noise_drop, self.rare_drop = (self.id * 10 + n for n in (1, 2, 3))

    def opened_by(self):
        return self.unlocked_by

    def row(self):
        row = super().row()
        row.update(area_id=0, area_index=0, chara_geki_stg_start=0, chara_geki_stg_end=0)
        return row


class LiveStage(EventStage):
    """A stage of the live event's map, numbered along it as a map's stages are. Its time opens it: the first for
    every player, each later one for those who have cleared the stage before it, as the map's balloons say."""

    def __init__(self, stage_id, name, copies, number, unlocked_by):
        super().__init__(stage_id, name, copies, unlocked_by)
        self.number = number

    def row(self):
        row = super().row()
        row.update(area_index=self.number)
        return row


# The live event's stages: id, name, the map stage whose battles it copies, its number on the event's map, the stage
# that opens it
LIVE_STAGES = [
    (9501, "Lantern Live: Opening Act", (1, 1, NORMAL), 1, 0),
    (9502, "Lantern Live: Encore", (1, 4, NORMAL), 2, 9501),
    (9503, "Lantern Live: Finale", (1, 5, NORMAL), 3, 9502),
]

# id, name, the map stage whose battles it copies (area, slot, difficulty), the stage that opens it
EVENT_STAGES = [
    # the descent event; 9011 and 9013 are the co-op forms of 9001 and 9003
    (9001, "Herald of the Drum King", (1, 3, NORMAL), 0), (9002, "The Drum King's Guard", (1, 6, NORMAL), 9001),
    (9003, "The Drum King", (2, 5, NORMAL), 9002),
    (9011, "Herald of the Drum King (co-op)", (1, 3, NORMAL), 0), (9013, "The Drum King (co-op)", (2, 5, NORMAL), 0),
    # high-rate schedules: the treasure hunt every day, the Saturday jam on Saturdays only, alone or, in 9112, together
    (9101, "Treasure Hunt: Easy", (1, 2, NORMAL), 0), (9102, "Treasure Hunt: Hard", (1, 8, NORMAL), 0),
    (9103, "Treasure Hunt: Expert", (2, 4, NORMAL), 9102), (9111, "Saturday Jam", (1, 5, NORMAL), 0),
    (9112, "Saturday Jam (co-op)", (1, 5, NORMAL), 0),
    # the co-op schedules; 30001 is the rooms' own stage, which the room list shows when it is given none
    (9201, "Lantern Jam Session", (1, 4, NORMAL), 0), (30001, "Lantern Jam", (1, 4, NORMAL), 0),
    # the tower
    (9301, "Tower: First Floor", (1, 7, NORMAL), 0),

]


class RankedStage(EventStage):
    """A stage of the ranked battle, which fights an opponent's team for fans: no star missions, and no drops. Its
    battles keep the strength of the map stage it copies, but the opponent's dancers speak as a rival band."""

    def battles(self):
        """A battle for each dancer of a full band, four, the last as strong as the copied stage's last."""
        copied = list(super().battles())
        for number, rival in enumerate(RIVALS, 1):
            battle = dict(copied[min(number, len(copied)) - 1])
            battle.update(boss_action_base_id=self.id * 10 + number, battle_no=number, boss_name=RIVAL_BAND,
                          boss_title=rival.title, boss_msg_id=rival.id, battle_msg_id=rival.id)
            yield battle

    def drop_groups(self):
        return []

    def drops(self):
        return []

    def row(self):
        row = super().row()
        # The chart has a part for each battle: with fewer, the last battles would replay the last part's rival.
        row.update(file_no=self.area * 10 + len(RIVALS))
        row.update({f"m_mission_id{n}": 0 for n in (1, 2, 3)})
        row.update(star1_bonus=0, star2_bonus=0, star3_bonus=0, complete_bonus=0)
        return row


# the ranked battle, one stage for each group of classes
RANKED_STAGES = [
    (9401, "Ranked Battle: Bronze", (1, 10, NORMAL), 0), (9402, "Ranked Battle: Silver", (2, 10, NORMAL), 0),
    (9403, "Ranked Battle: Gold", (3, 10, NORMAL), 0),
]



def tables():
    stages = [Stage(area, slot, difficulty) for difficulty in (NORMAL, HARD) for area in (1, 2, 3) for slot in range(1, 11)]
    stages += [EventStage(*stage) for stage in EVENT_STAGES]
    stages += [LiveStage(*stage) for stage in LIVE_STAGES]
    stages += [RankedStage(*stage) for stage in RANKED_STAGES]
    return {
        "stage": [stage.row() for stage in stages],
        "Boss_Action_Base": [battle for stage in stages for battle in stage.battles()],
        "m_stage_drop_group": [group for stage in stages for group in stage.drop_groups()],
        "m_stage_drop": [drop for stage in stages for drop in stage.drops()],
        "stage_continue": [{"stage_id": stage.id, "obj_type": DISK, "param00": 0, "param01": 10} for stage in stages],
        "stage_clear_reward": [
            {"stage_id": stage.id, "obj_type": DISK, "item_id": 0, "num": 20 if stage.is_landmark else 5}
            for stage in stages if not isinstance(stage, RankedStage)
        ],
    }
