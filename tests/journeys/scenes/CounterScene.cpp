/*
 * Shows a tap count kept in the preferences and adds one to it on every touch; the label reads the
 * stored value back each time, so no copy of the count lives in the scene.
 */
#include "base/platform/UserPreferences.h"
#include "engine/text/Label.h"
#include "journeys/runner/TestScene.h"

namespace {

/// Counts taps among the preferences, and never flushes them.
const journey::TestScene counter("counter", [](engine::Layer& layer) {
    auto* label = engine::Label::create("", "", 48);
    label->setPosition(320, 568);
    layer.addChild(label, 0, "count");

    const auto show = [label] {
        label->setString(std::to_string(UserPreferences::getInstance()->getIntegerForKey("taps")));
    };
    // A count kept from before is shown at once, before the first touch.
    show();
    layer.listenToTouches(true)->onBegan = [show](const engine::Touch&) {
        UserPreferences& preferences = *UserPreferences::getInstance();
        preferences.setIntegerForKey("taps", preferences.getIntegerForKey("taps") + 1);
        show();
        return true;
    };
});

}  // namespace
