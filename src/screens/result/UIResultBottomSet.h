#pragma once

#include "base/sound/SoundIndex.h"
#include "engine/scene/Node.h"
#include "session/PhotonAPIResultListener.h"

#include <array>
#include <functional>

class StageController;
namespace engine {
class Widget;
}

/// The co-operative players' panels above the result buttons; a player who has left the room turns grey.
class UIResultUserNames : public engine::Node, public PhotonAPIResultListener {
public:
    static constexpr int32_t NAME_LENGTH = 6;

    bool init(StageController* controller);
    void updateUI();
    void leaveRoomEventAction(int32_t, bool) override { updateUI(); }

    const std::vector<engine::Node*>& getStampAnchors() const { return _stampAnchors; }
    const std::vector<engine::Node*>& getPanels() const { return _panels; }

private:
    engine::Node* _layout = nullptr;  // owned by this node
    engine::Ref<StageController> _controller;
    std::vector<engine::Node*> _stampAnchors;
    std::vector<engine::Node*> _panels;
    std::array<engine::Node*, 4> _panelOfRoomIndex{};
};

/// The OK and stamp buttons under every result page, and the screen-wide layer that skips a page's direction. The
/// scene resets it before each page, and the page wires its own functions into it.
class UIResultBottomSet : public engine::Node {
public:
    enum eButtonID : int32_t { BUTTON_OK = 0, BUTTON_STAMP = 1, BUTTON_COUNT = 2 };
    using TapFunction = std::function<bool()>;

    static constexpr const char* CSB_SOLO = "menu/06_result/ui_06_Button.csb";
    static constexpr const char* CSB_MULTI = "menu/06_result/ui_06_Button_multi.csb";

    bool init(StageController* controller);

    /// The button is there and white.
    bool isExist(int32_t index) const;
    void registerButtonCallback(int32_t index, eSE_INDEX sound);
    void registerScreenTapCallback();
    /// White when enabled, grey otherwise; after the delay when it is above 0.
    void setButtonEnabled(int32_t id, bool enabled, float delay);
    void setSkipLayoutEnable(bool enabled);
    void setCallbackButtonTap(int32_t id, TapFunction function);
    void setCallbackDirectionSkip(TapFunction function) { _onDirectionSkip = std::move(function); }
    void resetParam();

    engine::Widget* getButton(int32_t id) const;
    engine::Widget* getSkipLayout() const { return _skipLayout.get(); }
    UIResultUserNames* getUserNames() const { return _userNames.get(); }

private:
    /// The stamp window over the stamp button, and the stamps that the room's players send, at their panels.
    void _addStamps(StageController* controller);

    engine::Node* _layout = nullptr;  // owned by this node
    engine::Weak<engine::Widget> _skipLayout;
    std::array<engine::Weak<engine::Widget>, BUTTON_COUNT> _buttons;
    std::array<TapFunction, BUTTON_COUNT> _onTap;
    TapFunction _onDirectionSkip;
    engine::Weak<UIResultUserNames> _userNames;
};
