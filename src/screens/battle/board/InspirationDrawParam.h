#pragma once

#include "battle/engine/chart/ChartTypes.h"
#include "battle/engine/controller/IBoardHost.h"

#include <vector>

/// The bits of `InspirationDrawParam::mEffect`.
namespace InspirationEffect {
inline constexpr uint32_t Selected = 0x1;
inline constexpr uint32_t Banned = 0x2;
inline constexpr uint32_t ForcedMono = 0x4;
inline constexpr uint32_t Greyed = Banned | ForcedMono;
}  // namespace InspirationEffect

/// The bits of `InspirationDrawParam::mDirtyFlags`: what the draw node has yet to show.
namespace InspirationDirty {
inline constexpr uint32_t Color = 0x1;
inline constexpr uint32_t Type = 0x2;  ///< it needs a new draw node
inline constexpr uint32_t Hp = 0x8;
inline constexpr uint32_t Effect = 0x10;
inline constexpr uint32_t SkillIcon = 0x20;
inline constexpr uint32_t All = ~0u;
}  // namespace InspirationDirty

/// The state that a target shares with its draw node.
struct InspirationDrawParam : engine::Object {
    engine::Ref<IBoardHost> mController;
    eColorIndex mColorIndex = eColorIndex::Red;
    eInspirationType mInspirationType = eInspirationType::None;
    int32_t mHp = 0;
    int32_t mMaxHp = 0;
    int32_t mComboCount = 0;
    int32_t mTreasureID = 0;
    float mActionRate = 1;  ///< how much of a noise's swelling is left after the team's abilities
    uint32_t mEffect = 0;
    uint32_t mShownEffect = 0;
    uint32_t mDirtyFlags = InspirationDirty::All;
    float mScale = 1;  ///< of the picture, and of the touch and collision radii
    int32_t mSkillIconChange = 0;
    std::vector<int32_t> mSkillIconBuffs;
};
