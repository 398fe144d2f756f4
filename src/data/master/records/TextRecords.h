#pragma once

#include "data/json/Json.h"

/// The places on screen whose font size goes by the length of their text.
enum class eTextSizeVariableScreenId : int32_t {
    GachaCutscene = 1,
    StrengthenStatus = 2,
    CharaDetailName = 3,
    VersusCutin = 4,
    DramaTalker = 5,
    LoadingChara = 6,
    MedalExchangeEntry = 7,
    SkillCutin1 = 8,
    SkillCutin2 = 9,
    BattleText = 10,
    CharaSwap1 = 13,
    CharaSwap2 = 14,
    CharaSwap3 = 15,
    CharaSwap4 = 16,
    SkillDetail1 = 17,
    SkillDetail2 = 18,
    LeaderSkillFrame1 = 19,
    LeaderSkillFrame2 = 20,
    TeamLeaderSkill1 = 21,
    TeamLeaderSkill2 = 22,
    CharaDetailPanel1 = 23,
    CharaDetailPanel2 = 24,
    CharaDetailPanel3 = 25,
    CharaDetailPanel4 = 26,
    ActiveSkillConfirm1 = 27,
    ActiveSkillConfirm2 = 28,
    PassiveSkillConfirm1 = 29,
    PassiveSkillConfirm2 = 30,
    ActiveSkillResult1 = 31,
    ActiveSkillResult2 = 32,
    PassiveSkillResult1 = 33,
    PassiveSkillResult2 = 34,
    RentalSkill = 35,
    SkillStamp = 36,
    EnemyFinishCutin = 37,
    LoadingSkillTip = 38,
};

/// The group of font sizes used at one place.
struct TextSizeScreenInfo {
    int32_t id = 0;
    int32_t screen_id = 0;
    int32_t textsize_id = 0;

    void serialize(json::Archive& ar) { JSON_OPTIONAL(ar, id, screen_id, textsize_id); }
};

/// The font size for texts up to a width. ASCII characters count 1, others 2.
struct TextSizeParam {
    int32_t id = 0;
    int32_t textsize_id = 0;
    int32_t word_count = 0;
    int32_t textsize = 0;

    void serialize(json::Archive& ar) { JSON_OPTIONAL(ar, id, textsize_id, word_count, textsize); }
};

/// A range of code points, ends included, that a kind of text field accepts.
struct EditBoxCharCode {
    int32_t group_id = 0;
    int32_t lo_code = 0;
    int32_t hi_code = 0;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, group_id, lo_code, hi_code); }
};
