// The continue offer, the retire question and the notice of a lost room.

#include "battle/engine/controller/StageController.h"
#include "data/account/AccountData.h"
#include "data/master/ConstData.h"
#include "data/master/records/StageRecords.h"
#include "screens/battle/host/StageLayer_Continue.h"
#include "screens/battle/host/StageLayer_Disconnect.h"
#include "screens/battle/host/StageLayer_Retire.h"
#include "ui/Ui.h"
#include "ui/icons/objects/ItemIconSmallNode.h"

#include <cmath>

namespace {

constexpr int32_t TITLE_CONTINUE = 10001;
constexpr int32_t TITLE_RETIRE = 10002;
constexpr int32_t TREASURE_COUNT = 10005;
constexpr int32_t CONTINUE_QUESTION = 10016;
constexpr int32_t CONTINUE_PRICE = 10018;
constexpr int64_t OWNED_SHOWN_AT_MOST = 999;
constexpr uint8_t DISCONNECT_SHADE = 128;

/// 1200 as "1,200".
std::string withSeparators(int64_t value)
{
    // The sign is taken off first so that it does not count as a digit; otherwise -100 would
    // become "-,100".
    std::string digits = std::to_string(value < 0 ? -value : value);
    // Working from the right keeps the remaining positions valid: 1234567 gets a comma at 4, then
    // at 1, and ends as "1,234,567". The index is signed so that it can fall below zero and end
    // the loop.
    for (auto at = static_cast<int64_t>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<size_t>(at), ",");
    return value < 0 ? "-" + digits : digits;
}

// `setup` runs only after `init` has succeeded, and a failure of either gives the caller null.
template <class Layer>
Layer* createPopup(StageController* controller)
{
    auto* layer = engine::make<Layer>();
    if (!layer->init() || !layer->setup(controller))
        return nullptr;
    return layer;
}

}  // namespace

StageLayer_Retire* StageLayer_Retire::create(StageController* controller)
{
    return createPopup<StageLayer_Retire>(controller);
}

bool StageLayer_Retire::setup(StageController* controller)
{
    _controller = controller;
    return _setupWindow("stage/dialog/ui_05_retire.csb", ScrollFrameParts::FRAME_XS, TITLE_RETIRE);
}

StageLayer_Disconnect* StageLayer_Disconnect::create(StageController* controller)
{
    return createPopup<StageLayer_Disconnect>(controller);
}

bool StageLayer_Disconnect::setup(StageController* controller)
{
    _controller = controller;
    addChild(NodeUtils::createFadeLayout(engine::colors::black, DISCONNECT_SHADE));
    return _setupWindow("stage/dialog/ui_05_dialog_disconnect.csb", ScrollFrameParts::FRAME_XS, TITLE_RETIRE);
}

StageLayer_Continue* StageLayer_Continue::create(StageController* controller)
{
    return createPopup<StageLayer_Continue>(controller);
}

int32_t StageLayer_Continue::calcWaitSecondsLeft(float waited)
{
    // Rounding up keeps a started second on show: 0.4 seconds waited still gives 30, 29.2 gives 1,
    // and 0 appears only once the full 30 have passed.
    return static_cast<int32_t>(std::ceil(COOP_WAIT_SECONDS - waited));
}

int64_t StageLayer_Continue::clampOwnedCount(int64_t owned)
{
    // Only the shown number is capped: 1500 appears as 999, while 998 stays as it is.
    return std::min(owned, OWNED_SHOWN_AT_MOST);
}

bool StageLayer_Continue::setup(StageController* controller)
{
    _controller = controller;
    // Being in a room decides both the layout and the frame size. The code below reads `_layout`,
    // so a window that fails to set up ends the method here.
    const bool inRoom = controller->isMultiPlayConnecting();
    if (!_setupWindow(inRoom ? "stage/dialog/ui_05_continue2.csb" : "stage/dialog/ui_05_continue.csb",
                      inRoom ? ScrollFrameParts::FRAME_M : ScrollFrameParts::FRAME_S, TITLE_CONTINUE))
        return false;

    // These values stand when the stage has no continue record: the dialog then shows a price and
    // a holding of 0.
    int64_t price = 0;
    int64_t owned = 0;
    eServerObjectType type{};
    int32_t id = 0;
    if (const StageContinueInfo* info =
            ConstData::getInstance()->getContinueInfoFromStageID(controller->getStageID())) {
        type = static_cast<eServerObjectType>(info->obj_type);
        id = info->param00;
        price = info->param01;
        owned = AccountData::getInstance()->getAssetHaveNum(type, id);
    }
    const ui::Element layout(_layout);
    layout["bg/pq_text1"].setMessage(CONTINUE_QUESTION);
    layout["bg/Node_1/pq_text"].setMessage(CONTINUE_PRICE);
    // The first two entries are read without a check, so the record must hold at least two
    // treasure counts.
    const auto& treasures = controller->getRecord().treasureDrops;
    layout.optional("bg/treasure01/count").setText(formatMessage(TREASURE_COUNT, treasures[0]));
    layout.optional("bg/treasure02/count").setText(formatMessage(TREASURE_COUNT, treasures[1]));
    for (const char* path : {"//before_icon", "//after_icon"})
        if (auto* icon = layout.optional(path).as<engine::Sprite>())
            ItemIconSmallNode::setSpriteFrameInTargetSprite(icon, type, id);
    layout["bg/Node_1/before_num"].setText(withSeparators(price));
    NodeUtils::setParameterTextColor(layout["bg/Node_1/before_num"], 0);
    // The price above is shown in full, but the holding is capped, so a price of 1,200 can stand
    // beside a holding of 999.
    layout["bg/Node_1/after_num"].setText(withSeparators(clampOwnedCount(owned)));
    // Fills in the time at once, because the updates start only after the enter transition has
    // finished.
    _updateTime();
    return true;
}

void StageLayer_Continue::onEnterTransitionFinished()
{
    Layer::onEnterTransitionFinished();
    scheduleUpdate();
}

void StageLayer_Continue::update(float)
{
    _updateTime();
}

void StageLayer_Continue::_updateTime()
{
    // The waited time belongs to the controller, and the dialog only reads it. `update` therefore
    // ignores its own time step, and the controller must stay alive as long as the dialog updates.
    ui::Element(_layout)
        .optional("bg/Node_3/time")
        .setText(calcWaitSecondsLeft(_controller->progress.continueWaitTime));
}
