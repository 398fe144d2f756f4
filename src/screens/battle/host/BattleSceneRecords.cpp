/*
 * Moves the battle scene's records through a JSON archive and answers small questions from them.
 * Each serialize lists the fields that its record exchanges, so a member left out of the list is
 * not carried. Beyond that, one record picks a random point within its bounds and another picks
 * one of its strings by colour.
 */
#include "screens/battle/host/BattleSceneRecords.h"

#include "data/json/Json.h"
#include "engine/services/Random.h"

namespace {

// All four strings have the same type, so swapped arguments compile unnoticed; the order is blue,
// green, red, yellow. The result points at one of the arguments, so it lasts only as long as the
// record that holds the string.
const std::string* byAttribute(eColorIndex color, const std::string& blue, const std::string& green,
                               const std::string& red, const std::string& yellow)
{
    switch (color) {
    case eColorIndex::Blue: return &blue;
    case eColorIndex::Green: return &green;
    case eColorIndex::Red: return &red;
    case eColorIndex::Yellow: return &yellow;
    default: return nullptr;
    }
}

}  // namespace

engine::Vec2 DamagePosition::calcVec2() const
{
    // x is drawn before y, and both draws come from the shared generator.
    const int32_t x = engine::Random::shared().integer(x_min, x_max);
    return {x, engine::Random::shared().integer(y_min, y_max)};
}

const std::string* IngameBG::getFNameBg(eColorIndex color) const
{
    return byAttribute(color, b, g, r, y);
}

const std::string* IngameBG::getFNameEdge(eColorIndex color) const
{
    return byAttribute(color, b_edge, g_edge, r_edge, y_edge);
}

void DamagePosition::serialize(json::Archive& ar)
{
    JSON_FIELDS(ar, type, idx, x_min, x_max, y_min, y_max);
}

void IngameDamageBg::serialize(json::Archive& ar)
{
    JSON_FIELDS(ar, digit, high_scl_x, high_scl_y, low_scl_x, low_scl_y);
}

void StageBgmInfo::serialize(json::Archive& ar)
{
    JSON_FIELDS(ar, bgm_group_id, acb_name);
}

void IngameStageRelate::serialize(json::Archive& ar)
{
    JSON_FIELDS(ar, stage_id, idiom_group, bg_group);
}

void FinishIdiomInfo::serialize(json::Archive& ar)
{
    // The group is the one field here that a row may omit.
    JSON_OPTIONAL(ar, idiom_group);
    JSON_FIELDS(ar, c1, c2, c3, c4);
}

void IngameBG::serialize(json::Archive& ar)
{
    JSON_OPTIONAL(ar, bg_group);
    JSON_FIELDS(ar, r, g, b, y, r_edge, g_edge, b_edge, y_edge);
}

void SkillChargeIconInfo::serialize(json::Archive& ar)
{
    JSON_FIELDS(ar, charge_id, up, down);
}

void IngameRensenDirection::serialize(json::Archive& ar)
{
    JSON_FIELDS(ar, game_mode, stage_id, rensen_direction_id);
}

void IngameRensenDirectionDetail::serialize(json::Archive& ar)
{
    JSON_FIELDS(ar, rensen_direction_id, encore_bgm, encore_se, rensen_se);
}
