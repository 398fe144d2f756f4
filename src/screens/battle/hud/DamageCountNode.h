#pragma once

#include "battle/engine/chart/ChartTypes.h"
#include "engine/scene/Node.h"

namespace engine {
class Text;
class Timeline;
}  // namespace engine

/// A damage or heal number that rolls to its value.
class DamageCountNode : public engine::Node {
public:
    static constexpr const char* LAYOUT = "stage/ui_05_damage_count.csb";

    static DamageCountNode* create() { return engine::create<DamageCountNode>(); }
    bool init() override;

    /// The outline and text colours of a target colour.
    void setColorIndex(eColorIndex color);
    /// The sign and the animation: the player's damage throbs, a critical hit on the enemy has its own.
    void setFormat(bool playerSide, bool damage, bool critical, bool rewriteNow);
    /// Rolls from the number shown to `value` over `seconds`; at once for 0 or less.
    void setCount(int32_t value, float seconds);
    /// A blow's power rounded up to the whole number that it shows, kept to what a count holds: a combo can swell the
    /// largest blow past it.
    static int32_t countOf(double power);
    void update(float dt) override;
    /// The widest that the number may be drawn, in its parent's units, whatever the node's own scale; a longer number
    /// is shrunk to it. 0: no limit. While an action runs on the node, the update keeps the number within it.
    void setFitWidth(float width);
    float getFitWidth() const { return mFitWidth; }

    int32_t getCount() const { return mCount; }
    const std::string& getFormat() const { return mFormat; }
    engine::Timeline* getTimeline() const { return mTimeline; }

    struct Colors {
        engine::Rgb outline, text;
    };
    static Colors colorsOf(eColorIndex color);

private:
    void _write();
    void _fit();

    engine::Node* mCsbNode = nullptr;  // a child
    engine::Ref<engine::Timeline> mTimeline;
    std::string mFormat = "%d";
    int32_t mCount = 0;
    int32_t mStartCount = 0;
    int32_t mTargetCount = 0;
    float mDuration = 0;
    float mRemainTime = 0;
    float mFitWidth = 0;
    engine::Text* mCountText = nullptr;  // in the layout
};
