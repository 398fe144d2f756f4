/*
 * Fills the slots of a stamp list with pictures, opens and closes the list by touch, and hands the
 * picked stamp to the network session. For edit mode, setEditTarget has to come before setup,
 * which otherwise loads a layout of its own. Opening shows the window and disables the open
 * button; closing undoes both. A component on the open widget listens to the session and hides
 * that widget when the connection ends.
 */
#include "ui/stamps/UIStampWindow.h"

#include "base/sound/SoundUtils.h"
#include "base/text/FormatText.h"
#include "engine/events/EventDispatcher.h"
#include "engine/graphics/Texture.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Button.h"
#include "session/NetworkLogic.h"
#include "ui/nodes/LayoutCache.h"

using namespace engine;

namespace {

// Both limits are inclusive: 5 stamps still get the small layout, 6 get the medium one, and the 11
// built-in stamps get the large one.
constexpr size_t SMALL_LIST = 5;
constexpr size_t MEDIUM_LIST = 10;
constexpr float OPEN_BUTTON_ZOOM = 0.03f;

const char* listLayout(size_t count)
{
    if (count <= SMALL_LIST)
        return "stamp/stamp_list_s.csb";
    if (count <= MEDIUM_LIST)
        return "stamp/stamp_list_m.csb";
    return "stamp/stamp_list_l.csb";
}

}  // namespace

const std::vector<int32_t>& UIStampWindow::getBuiltInList()
{
    static const std::vector<int32_t> list{1, 2, 3, 4, 5, 6, 10, 11, 12, 14, 15};
    return list;
}

UIStampWindow::~UIStampWindow() = default;

void UIStampWindow::setup(std::vector<int32_t> stampIds)
{
    if (stampIds.empty())
        stampIds = getBuiltInList();
    if (!_isEditMode) {
        _root = LayoutCache::createNode(listLayout(stampIds.size()));
        if (!_root)
            return;
        if (auto* fade = _root->tryFind<Widget>("fade")) {
            fade->setSwallowTouches(false);
            // A touch beside the list closes it and goes on to what lies behind.
            TouchListener* listener = fade->listenToTouches(false);
            listener->onBegan = [this](const Touch&) {
                if (isVisibleInTree() && _passesTouchTest())
                    _close();
                return false;
            };
        }
    } else if (!_root) {
        return;
    }

    _shownIds.clear();
    // The position is shared by all slots, so an id without a picture leaves no gap: with ids 1,
    // 2, 3 and no picture for 2, the first two slots show 1 and 3 and the rest are hidden.
    auto next = stampIds.begin();
    for (Node* slot : _root->findAll("root/pq_root_.*")) {
        auto* button = slot->tryFind<Widget>("pq_button");
        auto* sprite = slot->tryFind<Sprite>("pq_sprite");
        Texture* picture = nullptr;
        int32_t id = 0;
        while (!picture && next != stampIds.end()) {
            id = *next++;
            picture = textures().load(formatText("stamp/png/stamp_%04d.png", id));
        }
        slot->setVisible(picture != nullptr);
        if (!picture)
            continue;
        _shownIds.push_back(id);
        if (sprite)
            sprite->setTexture(picture);
        if (button && !_isEditMode)
            button->setOnClick([this, id] { _onPicked(id); });
    }

    if (!_isEditMode) {
        addChild(_root);
        if (_openButton)
            _openButton->setEnabled(true);
        setVisible(false);
    }
}

void UIStampWindow::setOpenButtonAction(Widget* widget)
{
    if (!widget)
        return;
    // A widget hidden here gets neither the touch handler nor the component.
    if (!NetworkLogic::getIsServerConnected()) {
        widget->setVisible(false);
        return;
    }
    // Only a real Button is remembered; another kind of widget still opens the window but is not
    // disabled meanwhile.
    if (auto* button = dynamic_cast<Button*>(widget)) {
        _openButton = button;
        button->setPressZoomEnabled(true);
        button->setZoomScale(OPEN_BUTTON_ZOOM);
    }
    widget->setSwallowTouches(false);
    Component::add(widget, engine::create<UIStampButtonComponent>());
    // The widget's own handler hears the press whatever the screen makes the widget swallow.
    widget->setOnTouch([this](TouchPhase phase) {
        if (phase != TouchPhase::Began || isVisible())
            return;
        // Asked again at each press, since the connection may have ended after the handler was
        // set.
        if (NetworkLogic::getIsServerConnected() && _passesTouchTest()) {
            if (_openButton)
                _openButton->setEnabled(false);
            setVisible(true);
            SoundUtils::playSe(SE_GAME_STAMP_OPEN);
        }
    });
}

void UIStampWindow::setEditTarget(Node* node)
{
    _root = node;
    _isEditMode = true;
}

void UIStampWindow::setTouchTestFunction(std::function<bool()> test)
{
    _touchTest = std::move(test);
}

void UIStampWindow::_close()
{
    if (_openButton)
        _openButton->setEnabled(true);
    setVisible(false);
}

void UIStampWindow::_onPicked(int32_t stampId)
{
    SoundUtils::playSe(SE_GAME_STAMP_SEND);
    // Without a session nothing is sent, but the list still closes.
    if (NetworkLogic* session = NetworkLogic::getInstance())
        session->sendStampEvent(stampId, true);
    _close();
}

void UIStampButtonComponent::onAdd()
{
    addCallbackToNetworkLogic();
}

void UIStampButtonComponent::onRemove()
{
    // The session may already be gone when the component is removed.
    if (NetworkLogic* session = NetworkLogic::getInstance())
        session->removeResultCallbackListener(this);
}

void UIStampButtonComponent::_hideButton()
{
    Node* owner = getOwner();
    if (!owner)
        return;
    owner->setVisible(false);
    owner->stopAllActions();
    events().removeAll(owner);
}
