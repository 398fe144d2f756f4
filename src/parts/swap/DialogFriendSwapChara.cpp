/*
 * Lays a touch panel over the shade as the comparison opens and takes it off as it closes, so that
 * a finished touch there closes the dialog.
 */
#include "parts/swap/DialogFriendSwapChara.h"

#include "engine/widgets/Panel.h"
#include "ui/Ui.h"

using namespace engine;

void DialogFriendSwapChara::setArg(const UnitData* first, const UnitData* second, eEffectiveIconEnableFlag flag)
{
    _first = first;
    _second = second;
    _effectiveFlag = flag;
}

void DialogFriendSwapChara::onOpening()
{
    Node* fade = _layout ? Pemo::tryFindNodeByName(_layout, "fade") : nullptr;
    if (!fade || _swallow)
        return;
    _swallow = NodeUtils::createTouchLayout();
    _swallow->setContentSize(fade->getContentSize());
    // The centre anchor at half the size covers the shade exactly: for 200 by 100 the panel sits
    // at 100, 50.
    _swallow->setAnchorPoint({0.5f, 0.5f});
    _swallow->setPosition(fade->getContentSize().width / 2, fade->getContentSize().height / 2);
    _swallow->setSwallowTouches(true);
    _swallow->setOnTouch([this](Widget*, TouchPhase phase) {
        if (phase != TouchPhase::Ended)
            return;
        SoundUtils::playSe(SE_SYS_CANSEL);
        closeSomething();
    });
    fade->addChild(_swallow);
}

void DialogFriendSwapChara::onClosing()
{
    if (_swallow)
        _swallow->removeFromParent();
    // onOpening returns early while this is set, so a pointer left here would keep the next
    // opening from making a panel.
    _swallow = nullptr;
}
