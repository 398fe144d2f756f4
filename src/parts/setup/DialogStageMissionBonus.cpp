/*
 * Shows earned rewards in a scrolling grid and holds back closing until LOCKED_SECONDS have
 * passed. onEnter starts the per-frame update, which adds up _elapsed; the back key handler and
 * the OK button both depend on that one value. setup has to store the OK button before the time is
 * up, because update unlocks it once and then stops itself.
 */
#include "parts/setup/DialogStageMissionBonus.h"

#include "engine/widgets/Panel.h"
#include "parts/result/ResultItemData.h"
#include "ui/Ui.h"
#include "ui/dialogs/ScrollWindow.h"
#include "ui/icons/objects/RewardIconNode.h"
#include "ui/lists/ListGrid.h"

using namespace engine;

namespace {

constexpr int32_t MESSAGE_TITLE = 20003;
constexpr uint8_t FADE_OPACITY = 127;
const Rgb LOCKED_TINT(127, 127, 127);

}  // namespace

bool DialogStageMissionBonus::init()
{
    if (!Node::init())
        return false;
    _touchLayout = NodeUtils::createTouchLayout();
    addChild(_touchLayout.get());
    return true;
}

void DialogStageMissionBonus::onEnter()
{
    Node::onEnter();
    scheduleUpdate();
}

// Both a null item and an icon whose setup fails give null, so the caller needs a single check.
RewardIconNode* DialogStageMissionBonus::_createRewardIcon(const ResultItemData* item)
{
    if (!item)
        return nullptr;
    RewardIconNode* icon = RewardIconNode::create();
    if (!icon || !icon->setup(item->getType(), item->getID(), item->getNum(), item->isNew))
        return nullptr;
    icon->setLabelRewardVisible(true);
    return icon;
}

void DialogStageMissionBonus::setup(const std::vector<const ResultItemData*>& items)
{
    ui::placeAtDesignOrigin(this);
    removeChildByName(CONTENT_NAME);
    const ui::Element content = ui::load(CSB_FILE_NAME);
    if (!content) {
        addChild(NodeUtils::createFadeLayout(colors::black, FADE_OPACITY));
        return;
    }
    // The name is what removeChildByName looks for when setup runs again.
    content->setName(CONTENT_NAME);
    NodeUtils::setupCommonDesignScrollViewBar(content, "root/ScrollView");

    _window = ui::buildScrollWindow(*this, {.title = messageText(MESSAGE_TITLE),
                                            .openingSound = JNG_MISSION_GET,
                                            .shade = FADE_OPACITY,
                                            .content = content})
                  .frame;
    _window->playAnimCovered(this, ScrollFrameParts::Cover::UntilOpened);

    if (auto* view = content.optional("root/ScrollView").as<ScrollView>()) {
        // Clears what the layout placed in the view before the grid is filled.
        view->removeAllChildren();
        ui::ListFiller(view, ui::sampleGrid(content, "root/icon/01", COLUMNS))
            .withBar()
            .fill(std::ssize(items), [&](int32_t index, Vec2 at) {
                RewardIconNode* icon = _createRewardIcon(items[static_cast<size_t>(index)]);
                // A reward without an icon leaves its cell empty; the later ones keep their places
                // because each position comes from the index.
                if (!icon)
                    return;
                icon->setPosition(at);
                view->addChild(icon);
            });
    }

    _okButton = content.optional("root/btn_ok").as<Widget>();
    if (_okButton)
        _okButton->setColor(LOCKED_TINT);
    // Registered at once, unlike the button's click handler, so that an early press is consumed
    // here.
    onBackKey(
        [this] {
            if (_elapsed < LOCKED_SECONDS)
                return;  // swallowed, without a sound
            SoundUtils::playSe(SE_SYS_OK);
            _close();
        },
        {.sound = SE_NONE, .whileHidden = true});
}

// With steps of 0.4 seconds the sum runs 0.4, 0.8, 1.2, and the third call unlocks the button.
// Unscheduling then freezes _elapsed at 1.2, which keeps the back key's check passing.
void DialogStageMissionBonus::update(float dt)
{
    _elapsed += dt;
    if (_elapsed < LOCKED_SECONDS)
        return;
    if (_okButton) {
        _okButton->setColor(colors::white);
        _okButton->setEnabled(true);
        _okButton->setOnClick([this] {
            if (_elapsed < LOCKED_SECONDS)
                return;
            SoundUtils::playSe(SE_SYS_OK);
            _close();
        });
    }
    unscheduleUpdate();
}

void DialogStageMissionBonus::_close()
{
    removeFromParent();
}
