/*
 * Shows stamps at positions registered per player, so `pushStampPosition` must come before any
 * show call for that player. The list of each player holds references, and a stamp counts as shown
 * only while this layer is its parent, since a stamp removes itself when its motion ends.
 */
#include "ui/stamps/UIStampLayer.h"

#include "base/sound/SoundUtils.h"
#include "ui/stamps/UIStampIcon.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr int32_t MOST_STAMPS_PER_PLAYER = 1;

}  // namespace

void UIStampLayer::setup(int32_t mostPerPlayer)
{
    // The constant caps the request: asking for 3 gives 1, while 0 takes each new stamp off again
    // at once.
    _mostPerPlayer = std::min(mostPerPlayer, MOST_STAMPS_PER_PLAYER);
    removeAllStamps();
    _works.clear();
}

void UIStampLayer::pushStampPosition(int32_t playerNr, Vec2 position, float scale)
{
    // Registering a player again keeps the listed stamps; the new place and scale apply to later
    // ones.
    PlayerWork& work = _works[playerNr];
    work.position = position;
    work.scale = scale;
}

bool UIStampLayer::showStamp(int32_t playerNr, int32_t stampId, bool loop)
{
    // Checked before `[]`, which would create an entry for an unknown player.
    if (!_works.contains(playerNr))
        return false;
    Node* stamp = UIStampIcon::createStampNodeAndTimeline(stampId);
    if (!stamp)
        return false;
    // Runs only once the new stamp exists, so a bad id leaves the current stamp alone.
    cleanupWork(_works[playerNr]);
    return _show(playerNr, stamp, loop, true);
}

bool UIStampLayer::showSkillStamp(int32_t playerNr, int32_t skillId, int32_t level)
{
    if (!_works.contains(playerNr))
        return false;
    Node* stamp = UIStampIcon::createSkillStampNodeAndTimeline(skillId, level);
    return stamp && _show(playerNr, stamp, false, false);
}

bool UIStampLayer::showItemStamp(int32_t playerNr, int32_t itemId)
{
    if (!_works.contains(playerNr))
        return false;
    Node* stamp = UIStampIcon::createItemStampNodeAndTimeline(itemId);
    return stamp && _show(playerNr, stamp, false, false);
}

bool UIStampLayer::_show(int32_t playerNr, Node* stamp, bool loop, bool scaled)
{
    PlayerWork& work = _works[playerNr];
    stamp->setPosition(work.position);
    if (scaled)
        stamp->setScale(work.scale);
    // The result is not needed: a stamp whose layout lacks the animations is still shown, and
    // stays until another displaces it or the layer is emptied.
    UIStampIcon::playMotion(stamp, loop, true);
    // Must precede `cleanupWork`, which drops stamps that are not children of this layer and would
    // forget the new one.
    addChild(stamp);
    work.stamps.emplace_back(stamp);
    cleanupWork(work);
    SoundUtils::playSe(SE_GAME_STAMP_RCV);
    return true;
}

void UIStampLayer::cleanupWork(PlayerWork& work)
{
    // A stamp that has played out has left the layer by itself.
    std::erase_if(work.stamps, [this](const Ref<Node>& stamp) { return stamp->getParent() != this; });
    // The oldest go first: with a limit of 1, adding B while A is up removes A.
    while (static_cast<int32_t>(work.stamps.size()) > _mostPerPlayer) {
        work.stamps.front()->removeFromParent();
        work.stamps.erase(work.stamps.begin());
    }
}

void UIStampLayer::removeAllStamps()
{
    // The lists keep their entries until the next cleanup or `setup`; `getShownStamps` skips them
    // by their parent.
    removeAllChildren();
}

std::vector<Node*> UIStampLayer::getShownStamps(int32_t playerNr) const
{
    std::vector<Node*> shown;
    if (const auto found = _works.find(playerNr); found != _works.end()) {
        for (const Ref<Node>& stamp : found->second.stamps) {
            if (stamp->getParent() == this)
                shown.push_back(stamp.get());
        }
    }
    return shown;
}
