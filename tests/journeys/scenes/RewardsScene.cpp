/*
 * Sets up one stand for several dialogs, each built once in init and opened again by its button.
 * Every dialog and the button group share one touch manager. Reward lists are made at the tap and
 * passed in before opening, while the filter dialog reports its choice back through a callback
 * into the status line. A lone icon and a long-press receiver stand beside them.
 */
#include "data/account/records/MissionData.h"
#include "journeys/runner/TestScene.h"
#include "net/connection/HttpContext.h"
#include "parts/news/DialogNews.h"
#include "parts/rewards/DialogLargeReceiveRewards.h"
#include "parts/rewards/DialogReceiveRewards.h"
#include "parts/sort/DialogStrainAndSort.h"
#include "ui/Ui.h"
#include "ui/dialogs/DialogItemDetail.h"
#include "ui/icons/IconLongPressEvent.h"
#include "ui/icons/objects/RewardIconNode.h"

#include <fmt/format.h>

using namespace engine;

namespace {

constexpr const char* FONT = "fonts/Display.ttf";
constexpr int32_t ITEM = 5, CHIPS = 4, DISKS = 3, MEDAL = 7;

// The eight kinds repeat in order to fill the list: 40 rewards hold each kind five times, 7 leave
// out the last one, and 0 gives an empty list.
std::vector<MissionRewardData> rewards(int32_t count)
{
    const MissionRewardData kinds[] = {{"", ITEM, 25, 2}, {"", CHIPS, 0, 5000}, {"", DISKS, 0, 50}, {"", ITEM, 1, 1},
                                       {"", MEDAL, 1, 3}, {"", ITEM, 11, 4},    {"", ITEM, 5, 2},   {"", ITEM, 21, 1}};
    std::vector<MissionRewardData> list;
    for (int32_t index = 0; index < count; ++index)
        list.push_back(kinds[index % std::size(kinds)]);
    return list;
}

/// Buttons that open the reward dialogs, the accessory filter and a web notice, and an icon whose long press tells what
/// it is.
class RewardStand : public Node {
public:
    bool init() override
    {
        add<Sprite>("ui/bg/night.png")->setPosition(320, 568);
        // The group gets its touch manager before any button is wired to it.
        _buttons.setTouchManager(&_lock);
        auto* receiver = add<IconLongPressEventReceiver>();
        // The receiver lies at order 2, above the dialogs at order 1, so what it shows for a long
        // press is not hidden by an open dialog.
        receiver->setLocalZOrder(2);

        auto* icon = add<RewardIconNode>();
        icon->setup(ITEM, 25, 2, true);
        icon->setPosition(320, 880);

        auto* small = add<DialogReceiveRewards>();
        small->setLocalZOrder(1);
        small->setTouchManager(&_lock);
        small->setup();
        auto* large = add<DialogLargeReceiveRewards>();
        large->setLocalZOrder(1);
        large->setTouchManager(&_lock);
        large->setup();
        _addButton("Seven", {320, 600}, [small] {
            // The arguments are set anew before each opening, so a second tap starts again from a
            // full list of seven.
            small->setArg(ReceiveRewardsDialogBase::MODE_CONGRATULATION, rewards(7), nullptr);
            small->openDialog();
        });
        _addButton("Forty", {320, 480}, [large] {
            large->setArg(ReceiveRewardsDialogBase::MODE_CONGRATULATION, rewards(40), nullptr);
            large->openDialog();
        });
        auto* sort = add<DialogStrainAndSort>();
        sort->setLocalZOrder(1);
        sort->setTouchManager(&_lock);
        sort->setup();
        _status = Text::create("Ready", FONT, 28);
        _status->setName("Status");
        _status->setPosition({320, 130});
        addChild(_status);
        // The dialog owns this callback and the stand owns the dialog as a child. The output is
        // read only once a choice is decided, and the reference is used at once rather than kept.
        sort->decidedFunc = [this, sort] {
            const auto& chosen = sort->getOutput();
            _status->setString(fmt::format("Key {} order {} ability {}", chosen._category._type,
                                           chosen._direction._type, chosen._isToggledOn_hasAbility ? "on" : "off"));
        };
        _addButton("Sort", {320, 360}, [sort] { sort->openDialog(); });
        auto* item = add<DialogItemDetail>();
        item->setLocalZOrder(1);
        item->setTouchManager(&_lock);
        item->setup();
        _addButton("Item", {320, 240}, [item] {
            // The item is chosen before the dialog opens; the same dialog could show another item
            // after another renew.
            item->renew(5);
            item->openScrollDialog();
        });
        auto* notice = add<DialogNews>();
        notice->setLocalZOrder(1);
        notice->setTouchManager(&_lock);
        notice->setup();
        _addButton("Notice", {320, 720}, [notice] {
            // The dialog is opened first and the address is loaded into it afterwards.
            notice->openDialog(true, false);
            notice->loadURL(HttpContext::getInstance()->getURL(URL_HELP_TOP));
        });
        // The dialogs are asked in turn and the first that closes something ends the chain, so one
        // press of the back key does not go on to the next. If none of the three closes anything,
        // the result is false.
        NodeUtils::addEventListenerBackKey(this, [small, large, sort] {
            return small->closeSomething() || large->closeSomething() || sort->closeSomething();
        });
        return true;
    }

private:
    // The action goes through the button group instead of straight to the button, which puts it
    // under the shared touch manager.
    void _addButton(const std::string& title, Vec2 position, std::function<void()> action)
    {
        Button* button = Button::create("ui/button/violet.png");
        button->setInsets({36, 0, 36, 0});
        button->setFixedSize({224, 72});
        button->setPosition(position);
        Text* text = Text::create(title, FONT, 28);
        text->setPosition({112, 38});
        button->addChild(text);
        addChild(button);
        _buttons.wire(button, std::move(action));
    }

    TouchManager _lock;
    ButtonGroup _buttons;
    Text* _status = nullptr;
};

const journey::TestScene rewardStand("rewards", [](Layer& layer) {
    spriteFrames().loadSheet("ui/theme.plist");
    layer.add<RewardStand>();
});

}  // namespace
