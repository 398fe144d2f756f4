/*
 * Plays a sample animation with the menu bar, back button and title hidden, and shows them when
 * the animation ends. initWithIntent does the whole setup: it copies the intent's values, builds
 * the layout, places the chrome, hides it and starts the sample, whose end callback calls
 * _showChrome. The back button and the back key both end in _leave.
 */
#include "screens/gacha/GachaResultLayer.h"

#include "base/app/GameApp.h"
#include "chrome/MenuNode.h"
#include "chrome/ScreenChrome.h"
#include "engine/layout/Timeline.h"
#include "shell/intents/GachaResultIntent.h"
#include "shell/scene/Leave.h"
#include "ui/chrome/BackButton.h"
#include "ui/chrome/TitleBand.h"
#include "ui/dialogs/UtilDialogManager.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/nodes/NodeUtils.h"
#include "ui/pemo/nodes/NodeLookup.h"

using namespace engine;

namespace {
constexpr int32_t MESSAGE_TITLE = 60000;
}

std::vector<std::string> GachaResultLayer::precreateCsbFilename()
{
    return withChromeLayouts({CSB_FILE_NAME, CSB_SAMPLE});
}

bool GachaResultLayer::initWithIntent(const Intent* intent, Object* setting)
{
    if (!SceneBaseLayer::initWithIntent(intent, setting))
        return false;
    // Without an intent the lists stay empty and the index stays 0, the same value an intent
    // without an index gives.
    if (intent) {
        const GachaResultIntent asked = GachaResultIntent::readFrom(intent);
        _indices.insert(_indices.end(), asked.indices.begin(), asked.indices.end());
        _newFlags.insert(_newFlags.end(), asked.newFlags.begin(), asked.newFlags.end());
        _gachaIndex = asked.gachaIndex.value_or(0);
    }
    _offset = ui::designOrigin();
    setPosition(_offset);
    scheduleUpdate();

    Node* layout = LayoutCache::createNode(CSB_FILE_NAME);
    if (!layout)
        return true;
    addChild(layout);
    // The title band stands beside the back button, in its holder.
    const ui::Chrome chrome =
        ui::placeChrome(this, ui::Element(layout),
                        {.lock = &_touchManager,
                         .place = false,
                         .holders = {.window = nullptr, .title = Pemo::findNodeByName(layout, "pq_BackButtonNode")},
                         .invite = false,
                         .statusBackground = false,
                         .backStack = &_back,
                         .backKey = false,
                         .title = MESSAGE_TITLE,
                         .titleOnEntrance = false});
    _dialogs = chrome.dialogs;
    _menu = chrome.menu;
    _backButton = chrome.back;
    _back.sound().leave([this] { _leave(); });
    _titleBand = chrome.title;

    // placeChrome is told to leave the back key alone, so it is wired here. It works while the
    // chrome is still hidden, which lets the player leave during the animation.
    NodeUtils::addEventListenerBackKey(
        this,
        [this] {
            _touchManager.setIsTouch(true);
            _leave();
            return true;
        },
        SE_NONE);
    // This must come after placeChrome, which supplies the three pointers, and before the sample
    // starts, since its callback shows them again.
    _showChrome(false);

    Node* sample = LayoutCache::createNodeAndTimeline(CSB_SAMPLE, 1234);
    if (sample) {
        Pemo::findNodeByName(layout, "pq_AnimationNode")->addChild(sample);
        if (Timeline* timeline = LayoutCache::getTimelineFromNode(sample))
            timeline->playThen("animation", [this] { _showChrome(true); });
    }
    return true;
}

void GachaResultLayer::_showChrome(bool shown)
{
    // The list spells out Node* because the three members have different pointer types. Parts that
    // were not placed are null and are skipped.
    for (Node* node : std::initializer_list<Node*>{_menu, _backButton, _titleBand}) {
        if (node)
            node->setVisible(shown);
    }
}

void GachaResultLayer::_leave()
{
    MenuNode::setBackSceneMenuButtonPosition();
    ui::leaveBack();
}
