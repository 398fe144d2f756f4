#pragma once

#include "battle/engine/records/StageSkillData.h"
#include "ui/nodes/Element.h"

/// A buff's icon, with the time that is left of it or its charge.
class BuffIcon : public engine::Node {
public:
    /// Null without a buff, or for an icon number below 1.
    static BuffIcon* create(StageSkillBuffData* buff, int32_t iconNo) { return engine::create<BuffIcon>(buff, iconNo); }
    /// With the skill's own icon.
    static BuffIcon* create(StageSkillBuffData* buff) { return engine::create<BuffIcon>(buff); }

    using Node::init;
    bool init(StageSkillBuffData* buff, int32_t iconNo);
    /// With the skill's own icon.
    bool init(StageSkillBuffData* buff);
    /// The scene calls it with the battle clock, by which a charge on its last turn blinks.
    void update(float seconds) override;

private:
    engine::Ref<StageSkillBuffData> _buff;
    ui::Element _layout;
    ui::Element _label;
};
