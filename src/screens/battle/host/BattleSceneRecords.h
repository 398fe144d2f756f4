#pragma once

#include "battle/engine/chart/ChartTypes.h"
#include "engine/base/Geometry.h"

#include <string>

namespace json {
class Archive;
}

/// A rectangle that damage numbers of one kind land in.
struct DamagePosition {
    int32_t type = 0;
    int32_t idx = 0;
    int32_t x_min = 0;
    int32_t x_max = 0;
    int32_t y_min = 0;
    int32_t y_max = 0;

    /// A random point inside.
    engine::Vec2 calcVec2() const;
    void serialize(json::Archive& ar);
};

/// The scale of the plate behind an effective (high) or a resisted (low) hit of that many digits.
struct IngameDamageBg {
    int32_t digit = 0;
    double high_scl_x = 0;
    double high_scl_y = 0;
    double low_scl_x = 0;
    double low_scl_y = 0;

    void serialize(json::Archive& ar);
};

struct StageBgmInfo {
    int32_t bgm_group_id = 0;
    std::string acb_name;

    void serialize(json::Archive& ar);
};

/// The captions and background of a stage; stage 0 stands for all that have no row.
struct IngameStageRelate {
    int32_t stage_id = 0;
    int32_t idiom_group = 0;
    int32_t bg_group = 0;

    void serialize(json::Archive& ar);
};

/// A caption in four pieces, shown over a beaten enemy.
struct FinishIdiomInfo {
    int32_t idiom_group = 0;
    std::string c1, c2, c3, c4;

    void serialize(json::Archive& ar);
};

/// The background and edge layouts for an enemy of each attribute.
struct IngameBG {
    int32_t bg_group = -1;
    std::string r, g, b, y;
    std::string r_edge, g_edge, b_edge, y_edge;

    /// Both are null for a colour that is no attribute.
    const std::string* getFNameBg(eColorIndex color) const;
    const std::string* getFNameEdge(eColorIndex color) const;
    void serialize(json::Archive& ar);
};

/// The buff icons of a charged skill that raises or lowers something.
struct SkillChargeIconInfo {
    int32_t charge_id = 0;
    int32_t up = 0;
    int32_t down = 0;

    void serialize(json::Archive& ar);
};

/// Which interlude plays between the battles of a stage; stage 0 stands for every stage of the mode.
struct IngameRensenDirection {
    int32_t game_mode = 0;
    int32_t stage_id = 0;
    int32_t rensen_direction_id = 0;

    void serialize(json::Archive& ar);
};

struct IngameRensenDirectionDetail {
    int32_t rensen_direction_id = 0;
    int32_t encore_bgm = 0;  ///< a music block; below 0 the music carries on
    std::string encore_se;
    std::string rensen_se;

    void serialize(json::Archive& ar);
};
