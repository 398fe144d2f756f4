/*
 * Each builder checks its id or record first, then loads a layout and fills in the picture, and
 * returns null where a needed part is missing. The node comes back without a parent and at rest;
 * the caller places it and starts it with `playMotion`, whose steps run as an action on the node
 * itself.
 */
#include "ui/stamps/UIStampIcon.h"

#include "base/text/FormatText.h"
#include "data/master/ConstData.h"
#include "data/master/records/ItemRecords.h"
#include "data/master/records/SkillRecords.h"
#include "engine/actions/Actions.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Text.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/nodes/NodeUtils.h"
#include "ui/pemo/nodes/NodeHelpers.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr float HELD_SECONDS = 5.0f;
constexpr int32_t MOST_PICKED_STAMP = 999;
constexpr int32_t SHOWN_AUTOMATIC_STAMP = 1003;
constexpr int32_t NAME_TEXT_SCREEN = 36;

void showPicture(Node* root, const char* path, Texture* texture)
{
    // Without a texture the sprite keeps what the layout gave it, so a missing icon does not stop
    // an item or skill stamp.
    if (!texture)
        return;
    if (auto* sprite = root->find<Sprite>(path))
        sprite->setTexture(texture);
}

}  // namespace

namespace UIStampIcon {

bool isShownStamp(int32_t stampId)
{
    return (stampId >= 1 && stampId <= MOST_PICKED_STAMP) || stampId == SHOWN_AUTOMATIC_STAMP;
}

Node* createStampNodeAndTimeline(int32_t stampId)
{
    // Comes before the load, so an id outside the shown ones never becomes a file name. Stamp 12
    // loads "stamp/png/stamp_0012.png".
    if (!isShownStamp(stampId))
        return nullptr;
    Texture* picture = textures().load(formatText("stamp/png/stamp_%04d.png", stampId));
    if (!picture)
        return nullptr;
    Node* node = LayoutCache::createNodeAndTimeline("stamp/stamp.csb");
    if (!node)
        return nullptr;
    showPicture(node, "root/pq_sprite", picture);
    return node;
}

Node* createItemStampNodeAndTimeline(int32_t itemId)
{
    const ConstData* tables = ConstData::getInstance();
    // The tables themselves may be absent, which is treated like an unknown item.
    const ItemDataBase* item = tables ? tables->getItemBase(itemId) : nullptr;
    if (!item)
        return nullptr;
    Node* node = LayoutCache::createNodeAndTimeline("stamp/stamp_item.csb");
    if (!node)
        return nullptr;
    showPicture(node, "root/pq_icon", NodeUtils::loadItemIcon(item->image_id));
    return node;
}

Node* createSkillStampNodeAndTimeline(int32_t skillId, int32_t level)
{
    const ConstData* tables = ConstData::getInstance();
    const SkillDataBase* skill = tables ? tables->getSkillBase(skillId) : nullptr;
    if (!skill)
        return nullptr;
    Node* node = LayoutCache::createNodeAndTimeline("stamp/stamp_skill.csb");
    if (!node)
        return nullptr;
    if (auto* name = node->find<Text>("root/text_name")) {
        const std::string text = skill->getStringForStamp(level);
        name->setString(text);
        Pemo::setSuitableFontSize(name, NAME_TEXT_SCREEN, text);
    }
    showPicture(node, "root/pq_icon_skill", NodeUtils::loadSkillIcon(skill->skill_icon));
    return node;
}

bool playMotion(Node* node, bool loop, bool removeAtEnd)
{
    Timeline* timeline = node ? LayoutCache::getTimelineFromNode(node) : nullptr;
    if (!timeline || !timeline->hasAnimation("play") || !timeline->hasAnimation("out"))
        return false;
    if (removeAtEnd) {
        // Set before anything plays; the node leaves when "out" ends, not when it starts.
        timeline->setOnEnd("out", [node] { node->removeFromParent(); });
    }
    timeline->play("play");
    ActionList steps;
    if (loop && timeline->hasAnimation("loop")) {
        const float length = timeline->getAnimation("play").seconds();
        steps.push_back(act::delay(length));
        steps.push_back(act::call([timeline] { timeline->play("loop", true); }));
        // The five seconds include "play": if that lasts 0.5 seconds, "loop" runs for 4.5. If it
        // lasts 6, the wait is zero and "out" starts after 6 seconds.
        steps.push_back(act::delay(std::max(0.0f, HELD_SECONDS - length)));
    } else {
        steps.push_back(act::delay(HELD_SECONDS));
    }
    steps.push_back(act::call([timeline] { timeline->play("out"); }));
    // The return value tells only that the motion has started; the steps follow over later frames.
    node->runAction(act::sequence(std::move(steps)));
    return true;
}

}  // namespace UIStampIcon
