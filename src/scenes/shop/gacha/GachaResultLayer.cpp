/*
 * Builds the result screen from a layout, keeps its menu, back button and title band hidden at
 * first, and shows them when the opening animation has ended. initWithIntent does the whole setup
 * in one pass: it reads the intent's lists, centres the layer, creates the controls and starts the
 * animation, whose callback calls _showChrome. The back button and the back key both end in
 * _leave, which returns to the previous scene.
 */
#include "scenes/shop/gacha/GachaResultLayer.h"

#include "engine/layout/Timeline.h"
#include "shell/app/GameApp.h"
#include "shell/scene/CustomSceneManager.h"
#include "shell/sound/SoundUtils.h"
#include "ui/chrome/BackButton.h"
#include "ui/chrome/MenuNode.h"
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
    // The menu and the dialogs are created by this layer too, so their layouts are added to its
    // own two.
    std::vector<std::string> files = {CSB_FILE_NAME, CSB_SAMPLE};
    for (const std::string& file : MenuNode::precreateCsbFilename())
        files.push_back(file);
    for (const std::string& file : UtilDialogManager::precreateCsbFilename())
        files.push_back(file);
    return files;
}

bool GachaResultLayer::initWithIntent(const Intent* intent, Object* setting)
{
    if (!SceneBaseLayer::initWithIntent(intent, setting))
        return false;
    // The intent is optional, and so is each key. A list that is missing or isn't a vector adds
    // nothing, and the index falls back to 0.
    if (intent) {
        if (const auto found = intent->find("indexList");
            found != intent->end() && found->second.getType() == Value::Type::Vector)
            for (const Value& value : found->second.asVector())
                _indices.push_back(value.asInt());
        if (const auto found = intent->find("isNewFlagList");
            found != intent->end() && found->second.getType() == Value::Type::Vector)
            for (const Value& value : found->second.asVector())
                _newFlags.push_back(value.asBool());
        _gachaIndex = valueOr(*intent, "gachaIndex", 0);
    }
    const Size visible = GameApp::getVisibleSize(), design = GameApp::getDesignSize();
    // Half of the difference centres the design area in the visible one: 1400 visible against 1200
    // design gives an offset of 100. A smaller visible area gives a negative offset.
    _offset = Vec2((visible.width - design.width) / 2, (visible.height - design.height) / 2);
    setPosition(_offset);
    scheduleUpdate();

    Node* layout = LayoutCache::createNode(CSB_FILE_NAME);
    if (!layout)
        return true;
    addChild(layout);
    // The dialogs have to exist before the menu, which is handed the pointer below.
    _dialogs = UtilDialogManager::createOn(Pemo::findNodeByName(layout, "pq_DialogNode"), &_touchManager);
    _menu = MenuNode::create();
    if (_menu) {
        _menu->setTouchManager(&_touchManager);
        _menu->setUtilDialog(_dialogs);
        _menu->setup();
        Pemo::findNodeByName(layout, "pq_MenuNode")->addChild(_menu);
    }
    _back = BackButton::create();
    _back->setup();
    _back->setTouchManager(&_touchManager);
    _back->setTouchFunc([this] { backButtonFunc(); });
    Node* backHolder = Pemo::findNodeByName(layout, "pq_BackButtonNode");
    backHolder->addChild(_back);
    _titleBand = TitleBand::create();
    _titleBand->setup(MESSAGE_TITLE);
    const Size safe = GameApp::getSafeAdjustSize();
    _titleBand->setPosition(safe.width, safe.height);
    backHolder->addChild(_titleBand);

    NodeUtils::addEventListenerBackKey(
        this,
        [this] {
            _touchManager.setIsTouch(true);
            _leave();
            return true;
        },
        SE_NONE);
    // Hidden before the animation starts, so that the controls don't show through its first
    // frames.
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
    // The list's type is spelled out because the three pointers have different classes and no
    // common type could be deduced. Null entries are skipped, as the menu may not have been
    // created.
    for (Node* node : std::initializer_list<Node*>{_menu, _back, _titleBand}) {
        if (node)
            node->setVisible(shown);
    }
}

void GachaResultLayer::backButtonFunc()
{
    // The sound belongs to the button's path only; the back key calls _leave directly and is
    // registered with SE_NONE.
    SoundUtils::playSe(SE_SYS_CANSEL);
    _leave();
}

void GachaResultLayer::_leave()
{
    MenuNode::setBackSceneMenuButtonPosition();
    CustomSceneManager* manager = GameApp::getSceneManager();
    // Set ahead of toBackScene, so that the fade is in place when the change is requested.
    manager->setTransitionMode(TRANSITION_FADE);
    manager->toBackScene();
}
