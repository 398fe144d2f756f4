#include "chrome/MenuNode.h"
#include "chrome/StatusBarNode.h"
#include "journeys/runner/TestScene.h"
#include "ui/Ui.h"
#include "ui/chrome/TitleBand.h"
#include "ui/dialogs/UtilDialogManager.h"

using namespace engine;

namespace {

/// A screen out of battle as the menu bar sees one: the holders that screens' layouts have, and the bar in them.
class MenuBarStand : public Node {
public:
    bool init() override
    {
        add<Sprite>("ui/bg/night.png")->setPosition(320, 568);
        auto* band = add<TitleBand>();
        band->setup();
        band->setTitleText("Menu bar", "");
        band->playAnim();

        Node* menuHolder = _holder("pq_MenuNode", 1);
        Node* window = _holder("pq_Menuwindow", 2);
        Node* invite = _holder("pq_MultiInvite", 3);
        _dialogs = UtilDialogManager::createOn(_holder("pq_DialogNode", 4), &_lock);

        MenuNode* menu = MenuNode::create();
        menu->setTouchManager(&_lock);
        menu->setUtilDialog(_dialogs);
        menu->windowParentNode = window;
        menu->setup();
        if (menu->backgroundNode)
            menu->backgroundNode->setVisible(true);
        menuHolder->addChild(menu);
        menu->setupMultiInviteIcon(invite);
        menu->playRhythmAnimation();
        return true;
    }

private:
    Node* _holder(const std::string& name, int32_t zOrder)
    {
        Node* holder = Node::create();
        addChild(holder, zOrder, name);
        return holder;
    }

    TouchManager _lock;
    UtilDialogManager* _dialogs = nullptr;
};

/// The window as the home screen shows it: open for good, over whatever the screen has below.
class HomeMenuStand : public Node {
public:
    bool init() override
    {
        add<Sprite>("ui/bg/night.png")->setPosition(320, 568);
        auto* window = engine::create<MenuWindowNode>();
        window->setup(nullptr, &_lock, true, {});
        addChild(window);
        return true;
    }

private:
    TouchManager _lock;
};

const journey::TestScene menuBar("menu-bar", [](Layer& layer) { layer.add<MenuBarStand>(); });
const journey::TestScene homeMenu("menu-window-home", [](Layer& layer) { layer.add<HomeMenuStand>(); });

}  // namespace
