/*
 * Counts the gained points into the total and then lets the player leave, using a queue of two
 * actions. The first waits and runs the count under a gate that asks for a skip; the second waits,
 * removes the skip layer and turns on OK. update starts an action only when the one before it is
 * done, so their order in the queue is their order on the page.
 */
#include "screens/result/ResultLayer_Tower.h"

#include "base/app/GameApp.h"
#include "ui/Ui.h"
#include "ui/actions/GatedActions.h"

using namespace engine;

Node* ResultLayer_Tower::_createBaseCSB()
{
    Node* base = Node::create();
    base->setName("TowerResult");
    base->setPosition(GameApp::getDesignRect().origin);
    const ui::Element layout(base);
    _gainedLabel = layout.optional("root/Point/num");
    _totalLabel = layout.optional("root/information/num");
    updateUI_GetPoint(0);
    updateUI_TotalPoint(0);
    return base;
}

void ResultLayer_Tower::updateUI_GetPoint(float)
{
    // The label is null when the layout has no node at that path, and the text is then left out.
    if (_gainedLabel)
        ui::Element(_gainedLabel).setText(ResultUtil::withCommas(_gained));
}

void ResultLayer_Tower::updateUI_TotalPoint(float rate)
{
    if (_totalLabel)
        ui::Element(_totalLabel).setText(ResultUtil::withCommas(_totalBefore + calcRate(_gained, rate)));
}

void ResultLayer_Tower::onEnterTransitionFinished()
{
    ResultLayer_Base::onEnterTransitionFinished();
    startupAction();
    scheduleUpdate();
}

void ResultLayer_Tower::startupAction()
{
    _setButtonEnabled("btn_ok", false);
    _setSkipLayoutEnabled(true);
    _actionQueue.emplace_back(CustomSequence::create(
        {act::delay(WAIT_SECONDS), act::tween(COUNT_SECONDS, 0, 1, [this](float rate) { updateUI_TotalPoint(rate); })},
        [this] { return _isSkipRequestedOrSkipping(); }));
    _actionQueue.emplace_back(act::sequence({act::delay(WAIT_SECONDS), act::call([this] {
                                                 _setSkipLayoutEnabled(false);
                                                 _setButtonEnabled("btn_ok", true);
                                             })}));
    _startActionQueue();
}

void ResultLayer_Tower::update(float)
{
    // An empty queue ends the updates, one frame or more after the last action was removed.
    if (_actionQueue.empty()) {
        unscheduleUpdate();
        return;
    }
    if (!_actionQueue.front()->isDone())
        return;
    // The finished action has to leave the queue first, so that the front is the next one to run.
    _actionQueue.erase(_actionQueue.begin());
    if (Node* runner = _actionNode.get(); runner && !_actionQueue.empty())
        runner->runAction(_actionQueue.front());
}
