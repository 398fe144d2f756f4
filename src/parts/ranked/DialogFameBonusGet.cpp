#include "parts/ranked/DialogFameBonusGet.h"

#include "base/sound/SoundUtils.h"
#include "base/text/SystemMessage.h"
#include "engine/events/Listeners.h"
#include "parts/ranked/EndContentsRewardParts.h"
#include "parts/result/ResultItemData.h"
#include "ui/Ui.h"
#include "ui/nodes/NodeUtils.h"

using namespace engine;

namespace {

constexpr int32_t MESSAGE_TITLE = 20000;
constexpr Rgb LOCKED_TINT = {128, 128, 128};
constexpr Rgb OPEN_TINT = {255, 255, 255};

}  // namespace

bool DialogFameBonusGet::setup(int32_t rewardId, const std::vector<ResultItemData>& items)
{
    _content = ui::load(CSB_FILE);
    setupScrollWindow(ScrollFrameParts::FRAME_S, "pq_ScrollFrame_S", "fade", messageText(MESSAGE_TITLE), false, true);
    setTouchManager(&_lock);
    setName("FameBonus");
    setEnabledBackKeyEvent(false);
    setupNodes(rewardId, items);
    setupKeys();
    return true;
}

void DialogFameBonusGet::setupNodes(int32_t rewardId, const std::vector<ResultItemData>& items)
{
    if (Node* holder = _content.optional("//root/RewardBtFan")) {
        auto* row = EndContentsRewardBtFan::create();
        addChild(row);
        if (row->setup(rewardId, items, true, holder))
            row->createContent();
    }
    _closeButton = _content.find<Widget>("//root/pq_Button1/Button");
    if (_closeButton) {
        _closeButton->setColor(LOCKED_TINT);
        _closeButton->setTouchEnabled(false);
    }
}

void DialogFameBonusGet::setupKeys()
{
    // Every key stops here while the dialog is up; the back key closes it once that is allowed.
    onBackKey([this] { onCloseButtonAction(); }, {.sound = SE_NONE, .whileHidden = true, .stopsEveryKey = true});
}

void DialogFameBonusGet::onEnter()
{
    // The result's pop-up layer spans the whole window: the window centres on the design area, as the page does, and
    // the shade, which finds the window's corner as it enters, still covers all of it.
    ui::placeAtDesignOrigin(this);
    DialogBase::onEnter();
    openScrollDialog();
    scheduleUpdate();
}

void DialogFameBonusGet::update(float dt)
{
    _elapsed += dt;
    if (_elapsed < LOCKED_SECONDS)
        return;
    if (_closeButton) {
        _closeButton->setColor(OPEN_TINT);
        _closeButton->setTouchEnabled(true);
        _closeButton->setOnClick([this] { onCloseButtonAction(); });
    }
    unscheduleUpdate();
}

void DialogFameBonusGet::onCloseButtonAction()
{
    if (_elapsed < LOCKED_SECONDS)
        return;
    SoundUtils::playSe(SE_SYS_OK);
    removeFromParent();
}
