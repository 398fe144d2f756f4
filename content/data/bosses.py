"""The bosses as characters, their lines and what they do each turn. stages.py gives them their strength."""

from _bosses import BOSSES, RIVAL_CARD, RIVALS, attribute_of
from _sprites import sprite

ATTACK, HEAVY_ATTACK = 101, 102
UNUSED = ("hp_base hp_max atk_base atk_max heal_base heal_max luck_base skill_id ability_id unit_cost evolution_ubid "
          "awaken_id tips display_flg get_flg").split()


def unit(boss):
    ids = ("unit_id", "zukan_id", "unitsprite_id", "voice_id", "base_m_unit_id", "boss_action_id")
    return {"name": boss.name, "attribute": attribute_of(boss.id), "rarity": 30, "race_id": 2, "group_id": 100,
            **dict.fromkeys(ids, boss.id), **dict.fromkeys(UNUSED, 0)}


def texts(boss):
    return {
        "unit_id": boss.id, "title_name": boss.title, "comment": boss.motto, "flavor_text": boss.motto,
        "speech_text1": boss.greeting, "speech_text2": boss.shout, "speech_text3": boss.parting,
        "text_stg_start_a": boss.greeting, "text_stg_skill_a": boss.shout, "text_stg_finish": boss.shout,
        "text_stg_lose": boss.parting,
    }


def messages(boss):
    return {
        "boss_message_base_id": boss.id, "boss_msg_id": boss.id, "prologue_shout_1": boss.greeting,
        "card_name": boss.name, "card_title": boss.title, "card_message": boss.motto, "card_shout_1": boss.shout,
        "lose_shout_1": boss.parting,
    }


def rival_messages(rival):
    return {
        "boss_message_base_id": rival.id, "boss_msg_id": rival.id, "prologue_shout_1": rival.greeting,
        **RIVAL_CARD, "card_title": rival.title, "card_message": rival.motto, "card_shout_1": rival.shouts[0],
        "lose_shout_1": rival.parting,
    }


def rival_shouts(rival):
    for turn, shout in enumerate(rival.shouts, 1):
        yield {"id": rival.id * 10 + turn, "battle_msg_id": rival.id, "turn_no": turn, "base_action_shout": shout}


def pattern(boss):
    for turn, skill in enumerate((ATTACK, boss.trick, HEAVY_ATTACK), 1):
        yield {"boss_action_pattern_id": boss.id * 10 + turn, "boss_action_id": boss.id, "turn_no": turn,
               "action_detail_id": skill}


def tables():
    return {
        "unit": [unit(boss) for boss in BOSSES],
        "unit_text": [texts(boss) for boss in BOSSES],
        "unitsprite": [sprite(boss.id) for boss in BOSSES],
        "Boss_Message_Base": [messages(boss) for boss in BOSSES] + [rival_messages(rival) for rival in RIVALS],
        "Boss_Action_Pattern": [turn for boss in BOSSES for turn in pattern(boss)],
        "Boss_Battle_Msg": [{"id": boss.id, "battle_msg_id": boss.id, "base_action_shout": boss.shout} for boss in BOSSES]
        + [shout for rival in RIVALS for shout in rival_shouts(rival)],
    }
