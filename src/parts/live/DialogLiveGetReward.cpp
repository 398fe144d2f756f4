/*
 * Shows received rewards in a scroll window and keeps it open for a short time before it can be
 * dismissed. Both setup() forms run _build(), fill the label it created and end with _finish();
 * they differ in layout, title and reward data. Entering the scene starts update(), which counts
 * the time and then lets the close button and the back key work through _closable.
 */
#include "parts/live/DialogLiveGetReward.h"

#include "base/app/GameApp.h"
#include "base/sound/SoundUtils.h"
#include "base/text/SystemMessage.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listeners.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Widget.h"
#include "parts/live/LiveRewardLabel.h"
#include "parts/result/ResultItemData.h"
#include "ui/dialogs/ScrollWindow.h"
#include "ui/nodes/Element.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/nodes/NodeUtils.h"

using namespace engine;

namespace {

constexpr int32_t MESSAGE_TITLE = 20001;
constexpr int32_t MESSAGE_POINT_TITLE = 20002;
constexpr int32_t LAYOUT_PRIORITY = 1234;
constexpr Rgb CLOSED_GREY{127, 127, 127};
constexpr Rgb OPEN_WHITE{255, 255, 255};

}  // namespace

// The window is built with the _lock held at this point, so setTouchManager() belongs before
// setup(); a later call passes the lock on to the frame only.
void DialogLiveGetReward::_build(const char* body, int32_t title)
{
    _body = LayoutCache::createNodeAndTimeline(body, LAYOUT_PRIORITY);
    const ui::ScrollWindow window = ui::buildScrollWindow(
        *this, {.title = messageText(title), .lock = _lock, .shade = ui::HALF_SHADE, .content = _body.get()});
    _fade = window.shade;
    _frame = window.frame;
    _frame->playAnimCovered(this, ScrollFrameParts::Cover::UntilEnd);
    _label = LiveRewardLabel::create();
}

void DialogLiveGetReward::_finish()
{
    _label->setVisibleGetIcon(true);
    _closeButton = _body.find<Widget>("root/pq_Button1/Button");
    if (_closeButton)
        _closeButton->setColor(CLOSED_GREY);
    _setupKeys();
    // Both steps wait for the scene: the position is worked out in the parent's coordinates, and
    // the delay must not start before the pop-up shows.
    setOnEnter([this] {
        if (Node* parent = getParent())
            setPosition(parent->toLocal(GameApp::getDesignRect().origin));
        scheduleUpdate();
    });
}

void DialogLiveGetReward::setup(const LiveScoreAchieveRewardInfo* reward, const std::vector<ResultItemData>& items)
{
    _build(CSB_BODY, MESSAGE_TITLE);
    _label->setupHighScoreResult(reward, &items, _body.optional("root/Reward"));
    _finish();
}

void DialogLiveGetReward::setup(const std::vector<const AdventAchieveRewardInfo*>& rewards,
                                const std::vector<ResultItemData>& items)
{
    _build(CSB_POINT_BODY, MESSAGE_POINT_TITLE);
    _label->setupAdventRewardResult(rewards, &items, _body.optional("root/Reward"));
    _finish();
}

void DialogLiveGetReward::setTouchManager(TouchManager* lock)
{
    _lock = lock;
    if (_frame)
        _frame->setTouchManager(lock);
}

void DialogLiveGetReward::_setupKeys()
{
    auto* keys = make<KeyListener>();
    keys->onReleased = [this](KeyEvent& event) {
        // Stopped for any key, even while closing is still barred.
        event.stopPropagation();
        if (event.key == Key::Back)
            onCloseButtonAction();
    };
    events().add(keys, this);
}

void DialogLiveGetReward::update(float dt)
{
    _elapsed += dt;
    if (_elapsed < CLOSABLE_AFTER_SECONDS)
        return;
    // Makes the rest a one-time step; otherwise a click listener would be added on every update.
    // With updates of 0.25 seconds it is reached on the fourth.
    unscheduleUpdate();
    // Set before the button is looked at, so the back key works even in a layout without one.
    _closable = true;
    if (!_closeButton)
        return;
    _closeButton->setColor(OPEN_WHITE);
    NodeUtils::addClickEventListener(
        _closeButton,
        [this] {
            onCloseButtonAction();
            return true;
        },
        SE_NONE);
}

void DialogLiveGetReward::onCloseButtonAction()
{
    if (!_closable)
        return;
    // A second press before the node is gone finds this false, so the sound and the removal happen
    // once.
    _closable = false;
    SoundUtils::playSe(SE_SYS_OK);
    removeFromParent();
}
