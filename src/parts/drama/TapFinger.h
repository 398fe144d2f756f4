#pragma once

#include "ui/nodes/Element.h"
#include "ui/nodes/TNodeObject.h"

namespace nsCharaGeki {

/// The hand that points at what to touch, tapping in place or showing a drag.
class TapFinger : public TNodeObject<TapFinger> {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/00_common/characterplay/ui_00_Hand.csb";
    static constexpr const char* ANIMATION_TAP = "tap";

    bool init() override;
    /// Over and over, from where the hand is now.
    void indicateDrag(engine::Vec2 target, float duration);

private:
    ui::Element _layout;
};

}  // namespace nsCharaGeki
