/*
 * Builds one entry of a result screen: a reward icon placed in an animated layout, with a treasure
 * box, a count and a band. setup creates these in order and clears the band, so setLabelStatus has
 * to be called afterwards to show one.
 */
#include "ui/icons/objects/ResultIconNode.h"

#include "ui/Ui.h"

using namespace engine;

namespace {

/// Empty when there is no reason to give.
std::string getBandName(int32_t playerNumber, bool luck, bool speed, bool host, bool mvp)
{
    // The order settles ties: a player with both luck and mvp gets luck00. With no flag set,
    // player 2 gets pnumber02 and player 0 no band.
    if (luck)
        return "luck00";
    if (host)
        return "host";
    if (mvp)
        return "mvp";
    if (speed)
        return "speed";
    return playerNumber > 0 ? formatText("pnumber%02d", playerNumber) : "";
}

}  // namespace

bool ResultIconNode::setup(int32_t type, int32_t id, int32_t count, bool isNew, bool isRare, bool isBoxed)
{
    if (!_createIcon(type, id, count, isNew))
        return false;
    _setBoxStatus(_layout, isRare, isBoxed);
    setLabelStatus(0, false, false, false, false);
    return true;
}

Node* ResultIconNode::_createIcon(int32_t type, int32_t id, int32_t count, bool isNew)
{
    if (!loadAnimatedLayout(CSB_FILE_NAME))
        return nullptr;
    const ui::Element ownMark = _layout.optional("root/pq_new").setVisible(isNew);

    // A second setup would otherwise leave the old reward under the new one.
    ui::Element(_reward.get()).remove();
    _reward = add<RewardIconNode>();
    _reward->setExistingNode(_layout["root/icon"]);
    // The reward is asked for a new mark only if this layout has none, so the two do not both show
    // it.
    if (!_reward->setup(type, id, count, isNew && !ownMark))
        return nullptr;
    _reward->setLabelRewardVisible(false);
    _reward->setSwallowTouches(false);

    _layout["root/label_root"].setVisible(count > 0)["text"].setText(formatText("x%d", count));
    return _layout;
}

void ResultIconNode::_setBoxStatus(ui::Element layout, bool isRare, bool isBoxed)
{
    layout["root/pq_treasure_1"].setVisible(isBoxed && !isRare);
    layout["root/pq_treasure_2"].setVisible(isBoxed && isRare);
    layout.play(isBoxed ? "close" : "opened");
}

void ResultIconNode::setLabelStatus(int32_t playerNumber, bool luck, bool speed, bool host, bool mvp)
{
    const std::string name = getBandName(playerNumber, luck, speed, host, mvp);
    const ui::Element band = _layout["root/pq_obi"];
    auto* sprite = band.find<Sprite>("obi");
    // The band shows only when its picture could be set.
    band.setVisible(sprite && !name.empty() && sprite->setPicture("menu/06_result/parts/06_icon_obi_" + name + ".png"));
}
