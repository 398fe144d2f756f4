#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "session/PhotonAPIResultListener.h"

#include <functional>

namespace engine {
class Widget;
}

/// The list of stamps that the player picks one from, and the button that opens it. A picked stamp goes to the room,
/// and comes back to be shown like everybody else's. The waiting room shows the list in a layout of its own (edit
/// mode), where picking does nothing.
class UIStampWindow : public engine::Node {
public:
    /// The stamps offered when nobody names any.
    static const std::vector<int32_t>& getBuiltInList();

    ~UIStampWindow() override;

    /// Fills the list with the stamps that have pictures, in that order, while slots remain; an empty list offers the
    /// built-in one. Out of edit mode the window then waits, hidden, for its open button.
    void setup(std::vector<int32_t> stampIds = {});
    /// The widget that opens the window. It hides itself while the game server cannot be reached.
    void setOpenButtonAction(engine::Widget* widget);
    /// Fills that node's slots instead of a list layout of the window's own.
    void setEditTarget(engine::Node* node);
    /// Asked before the window opens or closes by a touch: a presentation that must not be covered answers false.
    void setTouchTestFunction(std::function<bool()> test);

    /// The stamps in the slots, in slot order.
    const std::vector<int32_t>& getShownIds() const { return _shownIds; }

private:
    bool _passesTouchTest() const { return !_touchTest || _touchTest(); }
    void _close();
    void _onPicked(int32_t stampId);

    engine::Node* _root = nullptr;  ///< the loaded list layout, or the edit target
    bool _isEditMode = false;
    engine::Ref<engine::Widget> _openButton;
    std::function<bool()> _touchTest;
    std::vector<int32_t> _shownIds;
};

/// Hides the stamp window's open button for good once the room's connection ends.
class UIStampButtonComponent : public engine::Component, public PhotonAPIResultListener {
public:
    static constexpr const char* NAME = "UIStampButtonComponent";

    UIStampButtonComponent() : Component(NAME) {}

    void disconnectReturn() override { _hideButton(); }
    void leaveRoomReturn(int32_t, const std::string&) override { _hideButton(); }

protected:
    void onAdd() override;
    void onRemove() override;

private:
    void _hideButton();
};
