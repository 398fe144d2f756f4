#pragma once

#include "engine/base/Object.h"
#include "engine/widgets/EditBox.h"
#include "ui/touch/ButtonGroup.h"

#include <functional>
#include <string>

class TouchManager;

namespace engine {
class Node;
class Text;
}  // namespace engine

/// The friend list's search panel: the player's own id with a copy button, and a field for another player's id with
/// a search button. It looks nothing up itself; its owner does, through the two callbacks.
class FriendSearchParts : public engine::Object, public engine::EditBoxDelegate {
public:
    static constexpr int32_t MAX_DIGITS = 9;
    static constexpr float FONT_SIZE = 40;

    FriendSearchParts();
    ~FriendSearchParts() override;

    void setTouchManager(TouchManager* lock);
    bool initSetup(engine::Node* root);

    bool getTouchAction() const { return _buttons.getTouchAction(); }
    void setTouchAction(bool touching) { _buttons.setTouchAction(touching); }
    void touchButtonBegan(engine::Node* node) { _buttons.touchButtonBegan(node); }
    void touchButtonEnd(engine::Node* node) { _buttons.touchButtonEnd(node); }

    void editBoxEditingDidBegin(engine::EditBox* box) override;
    void editBoxEditingDidEnd(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox*, const std::string&) override {}
    void editBoxReturn(engine::EditBox* box) override;

    const std::string& getSearchId() const { return _searchId; }
    engine::EditBox* getEditBox() const { return _editBox; }

    std::function<void(std::string)> searchButtonCallback;
    std::function<void()> copyButtonCallback;

private:
    void initButtons();
    void initEditBox();

    engine::Node* _root = nullptr;  // the owner's
    ButtonGroup _buttons;
    engine::Text* _ownId = nullptr;
    engine::Text* _typedId = nullptr;
    engine::EditBox* _editBox = nullptr;  // a child of the root's field
    std::string _searchId;
};
