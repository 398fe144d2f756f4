"""The bingo sheets: the normal bingo, open all year in two sheets, and an event bingo for each of Lantern Live, the
Descent of the Drum King and the Lantern Tower, which run with their events. A cell's mission is "DEED:TIMES" or
"DEED:TIMES:SUBJECT", in the numbers of the mission tables (1 clear a stage, 2 log in, 3 earn a star, 5 start a fever,
6 use a skill, 7 draw, 8 strengthen a dancer, 10 strengthen an accessory, 11 play a ranked battle, 12 clear an event's
stage); the centre is free. The challenge button leads to 1 the world map, 2 the event list, 4 the ranked battle, 5 the
gacha, 6 the strengthening, 7 the accessories."""

ALWAYS, FOREVER = "2020/01/01 00:00:00", "2037/12/31 23:59:59"
# The normal bingo has been open for long, and runs for the rest of the sample's year.
YEAR_ENDS = "2026/12/31 23:59:59"
EVENTS_OPEN, EVENTS_CLOSE = "2026/01/03 05:00:00", "2026/03/01 00:00:00"
# Lantern Live's sheet begins on the Monday after the journeys' Saturday: until then its bingo has no sheet.
LIVE_SHEET_OPENS = "2026/01/12 05:00:00"
DISK, CHIP, ITEM, STAMINA, MEDAL = 3, 4, 5, 6, 7

# (text, condition, destination), row by row from the top left; the centre is None.
FIRST = [
    ("Log in", "2:1", 0), ("Clear a stage", "1:1", 1), ("Earn 3 stars", "3:3", 1), ("Draw once", "7:1", 5),
    ("Clear stage 1-2", "1:1:102", 1),
    ("Start a fever", "5:1", 1), ("Use a skill", "6:1", 1), ("Strengthen an accessory", "10:1", 7),
    ("Strengthen a dancer", "8:1", 6), ("Clear stage 1-3", "1:1:103", 1),
    ("Use 5 skills", "6:5", 1), ("Earn 10 stars", "3:10", 1), None, ("Play a ranked battle", "11:1", 4),
    ("Clear an event's stage", "12:1", 2),
    ("Clear 5 stages", "1:5", 1), ("Clear 10 stages", "1:10", 1), ("Start 3 fevers", "5:3", 1),
    ("Draw 3 times", "7:3", 5), ("Clear stage 1-4", "1:1:104", 1),
    ("Clear 20 stages", "1:20", 1), ("Log in on 2 days", "2:2", 0), ("Earn 20 stars", "3:20", 1),
    ("Clear stage 1-5", "1:1:105", 1), ("Clear 2 stages", "1:2", 1),
]


def in_second_area(cell):
    """The same missions on the second area's stages."""
    if cell is None:
        return None
    text, condition, destination = cell
    parts = condition.split(":")
    if len(parts) == 3:
        parts[2] = str(int(parts[2]) + 100)
    return text.replace("stage 1-", "stage 2-"), ":".join(parts), destination


SECOND = [in_second_area(cell) for cell in FIRST]
# An event's sheet asks for the event's own stages and for what the rest of the game offers around it.
EVENT = [
    ("Clear an event's stage", "12:1", 2), ("Log in", "2:1", 0), ("Clear 2 event stages", "12:2", 2),
    ("Draw once", "7:1", 5), ("Play a ranked battle", "11:1", 4),
    ("Strengthen a dancer", "8:1", 6), ("Clear 3 event stages", "12:3", 2), ("Strengthen an accessory", "10:1", 7),
    ("Draw 3 times", "7:3", 5), ("Clear 4 event stages", "12:4", 2),
    ("Log in on 2 days", "2:2", 0), ("Clear 5 event stages", "12:5", 2), None, ("Play 3 ranked battles", "11:3", 4),
    ("Clear 6 event stages", "12:6", 2),
    ("Strengthen 3 dancers", "8:3", 6), ("Clear 7 event stages", "12:7", 2), ("Draw 5 times", "7:5", 5),
    ("Log in on 3 days", "2:3", 0), ("Clear 8 event stages", "12:8", 2),
    ("Clear 9 event stages", "12:9", 2), ("Strengthen 3 accessories", "10:3", 7), ("Clear 10 event stages", "12:10", 2),
    ("Play 5 ranked battles", "11:5", 4), ("Clear 12 event stages", "12:12", 2),
]

# (bingo type, event, sheet id, open order, comment, start, end, cells, line rewards, full-house rewards); a reward is
# (object type, object id, amount, name).
SHEETS = [
    (1, 0, 1, 1, "Your first sheet: every line pays.", ALWAYS, YEAR_ENDS, FIRST,
     [(DISK, 0, 5, "Disks"), (CHIP, 0, 2000, "Chips")], [(DISK, 0, 50, "50 disks"), (MEDAL, 3, 1, "A gold medal")]),
    (1, 0, 2, 2, "The second sheet asks for more.", ALWAYS, YEAR_ENDS, SECOND,
     [(DISK, 0, 10, "Disks"), (STAMINA, 0, 30, "Stamina")], [(DISK, 0, 100, "100 disks")]),
    (2, 901, 11, 1, "Lantern Live's bingo.", LIVE_SHEET_OPENS, EVENTS_CLOSE, EVENT,
     [(DISK, 0, 5, "Disks"), (ITEM, 3, 2, "Keys")], [(DISK, 0, 80, "80 disks")]),
    (2, 903, 21, 1, "The Drum King's bingo.", EVENTS_OPEN, EVENTS_CLOSE, EVENT,
     [(CHIP, 0, 3000, "Chips")], [(DISK, 0, 80, "80 disks"), (MEDAL, 2, 2, "Two silver medals")]),
    (2, 904, 31, 1, "The tower's bingo.", EVENTS_OPEN, EVENTS_CLOSE, EVENT,
     [(STAMINA, 0, 20, "Stamina")], [(DISK, 0, 60, "60 disks")]),
]

# Five rows, five columns, then the two diagonals, by cell number (from 1, row by row).
LINES = ([[row * 5 + column + 1 for column in range(5)] for row in range(5)] +
         [[row * 5 + column + 1 for row in range(5)] for column in range(5)] +
         [[n * 6 + 1 for n in range(5)], [n * 4 + 5 for n in range(5)]])


def tables():
    sheets, cells, patterns, line_rewards, house_rewards = [], [], [], [], []
    for kind, event, sheet_id, order, comment, start, end, missions, per_line, per_house in SHEETS:
        sheets.append({"id": sheet_id, "bingo_type_id": str(kind), "bingo_assoc_event_id": str(event),
                       "sheet_id": sheet_id, "open_order": order, "comment": comment,
                       "fullhouse_reward_group_id": str(sheet_id), "start_datetime": start, "end_datetime": end})
        for index, mission in enumerate(missions):
            text, condition, destination = mission or ("Free", "", 0)
            cells.append({"id": sheet_id * 100 + index + 1, "bingo_assoc_event_id": str(event),
                          "assoc_bingo_sheet_id": sheet_id, "x_axis": index % 5 + 1, "y_axis": index // 5 + 1,
                          "number": index + 1, "achieve_cond_combination_id": condition, "bingo_mission_text": text,
                          "challeng_destination_id": str(destination) if destination else "",
                          "achieve_reward_group_id": "0"})
        for number, line in enumerate(LINES, 1):
            group = sheet_id * 100 + number
            pattern = {"id": group, "bingo_assoc_event_id": str(event), "assoc_bingo_sheet_id": str(sheet_id),
                       "bingo_pattern_id": str(number), "achieve_reward_group_id": str(group)}
            for place, cell in enumerate(line, 1):
                if cell != 13:  # the centre, which a line leaves out
                    pattern[f"achieve_cell_number_{place}"] = cell
            patterns.append(pattern)
            kind_of_reward = per_line[(number - 1) % len(per_line)]
            line_rewards.append({"id": group, "pattern_reward_group_id": group, "object_type": kind_of_reward[0],
                                 "name": kind_of_reward[3], "object_id": kind_of_reward[1], "num": kind_of_reward[2],
                                 "text_id": 0})
        for number, (object_type, object_id, amount, name) in enumerate(per_house, 1):
            house_rewards.append({"id": sheet_id * 10 + number, "fullhouse_reward_group_id": sheet_id,
                                  "object_type": object_type, "name": name, "object_id": object_id, "num": amount,
                                  "text_id": 0})
    return {"m_bingo_sheet": sheets, "m_bingo_cell": cells, "m_bingo_pattern": patterns,
            "m_bingo_pattern_reward": line_rewards, "m_bingo_fullhouse_reward": house_rewards}
