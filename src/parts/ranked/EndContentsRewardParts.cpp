/*
 * Builds the rows of a reward list and of a ranking from layouts, either loaded by the row or
 * already present in a caller's scene. The class, fan and rank rows share a base and work in two
 * steps: setup binds the layout, sets texts and visibility and queues the reward icons, and
 * createContent then makes those icons. The ranking row stands apart: its setup looks the nodes up
 * once and renew fills them, so one row can be reused for other entries. Small helpers decide
 * which rank falls in a band and put medal pictures on sprites.
 */
#include "parts/ranked/EndContentsRewardParts.h"

#include "base/text/FormatText.h"
#include "data/events/EndContentsData.h"
#include "data/events/EndContentsRankingRecords.h"
#include "engine/graphics/SpriteFrame.h"
#include "parts/result/ResultItemData.h"
#include "ui/icons/chara/CharaIconNode.h"
#include "ui/icons/chara/EffectiveIcon.h"
#include "ui/icons/objects/RewardIconNode.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/widgets/titles/BattleRankIconNode.h"

#include <algorithm>

using namespace engine;

namespace {

// The number is the rank itself, so rank 2 looks for 00_rank_2.png.
constexpr const char* MEDAL_FORMAT = "menu/00_common/ui_00_common/00_rank_%d.png";
constexpr const char* ICON_FORMAT = "root/icon%02d";
constexpr const char* FAN_ICON_FORMAT = "root/ItemIcon_%d";

}  // namespace

// The rank bands and medals

bool EndContentsRewards::isInBand(const EndContentsRankingAchieveData& band, int32_t rank, bool worstIncluded)
{
    // The better rank is the smaller number, so required_fan_upper holds the low end of the band.
    const int32_t best = band.required_fan_upper;
    const int32_t worst = band.required_fan_lower;
    // Tested apart so that a record for a single rank matches: with best 1 and worst 0, rank 1 is
    // in and rank 2 is not. For best 4 and worst 10, rank 10 is in just when worstIncluded is set.
    if (rank == best)
        return true;
    return best <= rank && (worstIncluded ? rank <= worst : rank < worst);
}

// Returns false and leaves the sprite's picture as it was when the sprite is missing or no frame
// of that name is loaded.
bool EndContentsRewards::setMedal(const ui::Element& sprite, int32_t rank)
{
    const std::string name = formatText(MEDAL_FORMAT, rank);
    if (!sprite || !spriteFrames().find(name))
        return false;
    sprite.setPicture(name);
    return true;
}

// The base

void EndContentsRewardBase::setEditTargetNode(Node* node)
{
    // Remembered, so that _begin uses this node and loads no layout, even when setup is later
    // called without an editNode.
    _isEditTarget = true;
    _layout = node;
}

void EndContentsRewardBase::addRewardIconData(Node* target, int32_t type, int32_t id, int32_t count)
{
    _pending.push_back({.target = target, .type = type, .id = id, .count = count});
}

void EndContentsRewardBase::addRewardIconData(Node* target, const EndContentsRewardData* reward)
{
    if (reward)
        addRewardIconData(target, reward->type, reward->value, reward->num);
}

// Call it once, after setup: the queue is not emptied, so a second call would add a second set of
// icons over the first.
void EndContentsRewardBase::createContent()
{
    for (const PendingIcon& icon : _pending) {
        // The layout has no holder for this reward, as when a group has more rewards than the row
        // has places; the reward is left out.
        if (!icon.target)
            continue;
        RewardIconNode* reward = RewardIconNode::create();
        reward->setup(icon.type, icon.id, icon.count, false);
        icon.target->addChild(reward);
        reward->enableTouch(false);
    }
}

// Gives the row its layout, and must come before any use of _layout. An adopted node stays where
// it is in the caller's tree and is not added as a child; a layout loaded here is owned by the row
// and added to it. False means that there is no layout to fill.
bool EndContentsRewardBase::_begin(const std::string& file, Node* editNode)
{
    if (editNode)
        setEditTargetNode(editNode);
    if (!_isEditTarget) {
        _ownLayout = LayoutCache::createNode(file);
        _layout = _ownLayout.get();
        if (_ownLayout)
            addChild(_ownLayout.get());
    }
    return _layout;
}

void EndContentsRewardBase::_highlight(bool highlighted) const
{
    _layout.optional("select").setVisible(highlighted);
    _layout.optional("root/bg").setVisible(!highlighted);
    _layout.optional("root/bg_you").setVisible(highlighted);
}

// Numbers the holders in the order of the group's rewards. Class and rank rows start at 1, giving
// root/icon01, root/icon02; fan rows start at 0, giving root/ItemIcon_0.
void EndContentsRewardBase::_queueGroup(int32_t rewardGroup, const char* holderFormat, int32_t first)
{
    int32_t number = first;
    for (const EndContentsRewardData* reward : EndContentsData::getInstance()->getRewardFromGroupID(rewardGroup))
        addRewardIconData(_layout.optional(formatText(holderFormat, number++)), reward);
}

// The class row

bool EndContentsRewardBtClass::setup(const EndContentsClassAchieveData* record, bool highlighted, Node* editNode)
{
    if (!_begin(CSB_FILE, editNode))
        return false;
    // Kept for createContent, which draws the class badge into it.
    _rankNode = _layout.optional("root/rank").get();
    _record = record;
    _highlight(highlighted);
    // Without a record the row still succeeds, but has neither icons nor a badge.
    if (record)
        _queueGroup(record->reward_group, ICON_FORMAT, 1);
    return true;
}

bool EndContentsRewardBtClass::setup(int32_t achieveGroup, int32_t classId, bool highlighted, Node* editNode)
{
    const EndContentsClassAchieveData* found = nullptr;
    // The loop runs to the end, so the last record of the class wins. A class that is not found
    // passes null on and gives a bare row, unlike the rank row, which returns false.
    for (const EndContentsClassAchieveData* record :
         EndContentsData::getInstance()->getClassAchieveListFromAchieveGroupID(achieveGroup))
        if (record->class_id == classId)
            found = record;
    return setup(found, highlighted, editNode);
}

void EndContentsRewardBtClass::createContent()
{
    if (_rankNode && _record) {
        BattleRankIconNode* badge = BattleRankIconNode::create();
        badge->setup(_record->class_id, _rankNode.get());
        // The badge draws into the node in place; it is kept alive with the row.
        addChild(badge);
    }
    EndContentsRewardBase::createContent();
}

// The fan row

bool EndContentsRewardBtFan::setup(const EndContentsFanAchieveData* record, bool received, Node* editNode)
{
    return _setup(record, nullptr, received, editNode);
}

// Shows the items passed in instead of the record's own reward group. An unknown reward id returns
// false before a layout is loaded or adopted, so the caller should not go on to createContent.
bool EndContentsRewardBtFan::setup(int32_t rewardId, const std::vector<ResultItemData>& items, bool received,
                                   Node* editNode)
{
    const EndContentsFanAchieveData* record = EndContentsData::getInstance()->getFanAchieveFromRewardID(rewardId);
    return record && _setup(record, &items, received, editNode);
}

bool EndContentsRewardBtFan::setup(int32_t rewardId, bool received, Node* editNode)
{
    const EndContentsFanAchieveData* record = EndContentsData::getInstance()->getFanAchieveFromRewardID(rewardId);
    return record && _setup(record, nullptr, received, editNode);
}

// The shared end of the three public setups; items is null when the icons should come from the
// record.
bool EndContentsRewardBtFan::_setup(const EndContentsFanAchieveData* record, const std::vector<ResultItemData>* items,
                                    bool received, Node* editNode)
{
    if (!_begin(CSB_FILE, editNode))
        return false;
    if (record)
        _layout.optional("root/Text_Rank1").setText(formatText("%d", record->fan));
    _layout.optional("geticon").setVisible(received);
    // The pointer decides, not the size: an empty list shows no icons and does not fall back to
    // the reward group.
    if (items) {
        int32_t number = 0;
        for (const ResultItemData& item : *items)
            addRewardIconData(_layout.optional(formatText(FAN_ICON_FORMAT, number++)), item.getType(), item.getID(),
                              item.getNum());
    } else if (record) {
        _queueGroup(record->reward_group, FAN_ICON_FORMAT, 0);
    }
    return true;
}

// The rank row

bool EndContentsRewardBtRank::setup(const EndContentsRankingAchieveData* record, bool highlighted, Node* editNode)
{
    if (!_begin(CSB_FILE, editNode))
        return false;
    const ui::Element single = _layout.optional("root/number01");
    const ui::Element band = _layout.optional("root/number02");
    const ui::Element medal = _layout.optional("root/number_sprite");
    // Without a record the single-number plate stays as an empty frame, its number and text
    // hidden.
    if (!record) {
        single.show();
        band.hide();
        single.optional("num").hide();
        single.optional("text").hide();
    } else {
        const int32_t best = record->required_fan_upper;
        const int32_t worst = record->required_fan_lower;
        // Three looks: best 4 with worst 10 shows both numbers, best 5 with worst 0 or 5 shows a
        // single 5, and best 2 with worst 0 or 2 shows a medal. A band such as 1 to 3 is tested
        // first, so it shows numbers and no medal.
        if (worst != 0 && worst != best) {
            single.hide();
            band.show();
            medal.hide();
            band.optional("num01").setText(formatText("%d", best));
            band.optional("num02").setText(formatText("%d", worst));
        } else {
            const bool isMedal = best <= 3;
            if (isMedal)
                EndContentsRewards::setMedal(medal.optional("Sprite"), best);
            single.setVisible(!isMedal);
            band.hide();
            medal.setVisible(isMedal);
            single.optional("num").setText(formatText("%d", best));
        }
    }
    _highlight(highlighted);
    if (record)
        _queueGroup(record->reward_group, ICON_FORMAT, 1);
    return true;
}

// Takes the first record whose band holds the rank. The worst rank is left out, so with bands 4 to
// 10 and 10 to 20, rank 10 belongs to the second. A rank outside the bands returns false and
// leaves the row without a layout.
bool EndContentsRewardBtRank::setup(int32_t achieveGroup, int32_t rank, bool highlighted, Node* editNode)
{
    for (const EndContentsRankingAchieveData* record :
         EndContentsData::getInstance()->getRankingAchieveListFromAchieveGroupID(achieveGroup))
        if (EndContentsRewards::isInBand(*record, rank, false))
            return setup(record, highlighted, editNode);
    return false;
}

// The ranking row

void EndContentsRewardRanking::setEditTargetNode(Node* node)
{
    _isEditTarget = true;
    _layout = node;
}

// Looks the nodes up and creates the badge before calling renew, which relies on both. Call it
// before the first renew.
bool EndContentsRewardRanking::setup(const ResponseEndContentsRankingData* entry, const Vec2* position,
                                     bool highlighted, Node* editNode)
{
    if (editNode)
        setEditTargetNode(editNode);
    if (!_isEditTarget) {
        _ownLayout = LayoutCache::createNode(CSB_FILE);
        _layout = _ownLayout.get();
        if (_ownLayout)
            addChild(_ownLayout.get());
    }
    if (!_layout)
        return false;
    _data = EndContentsData::getInstance();
    _number = _layout.optional("root/number");
    _numberText = _layout.optional("root/number/num");
    _numberSprite = _layout.optional("root/number_sprite");
    _rankSprite = _layout.optional("root/number_sprite/Sprite");
    _userName = _layout.optional("root/UserName");
    _fans = _layout.optional("root/fame/num");
    _charaHolder = _layout.optional("root/charaicon");
    _select = _layout.optional("select");
    _background = _layout.optional("root/bg");
    _ownBackground = _layout.optional("root/bg_you");
    _rankIcon = BattleRankIconNode::create();
    // Class 1 is a starting value; renew replaces it when the entry's class is known.
    _rankIcon->setup(1, _layout.optional("root/rank"));
    addChild(_rankIcon);
    renew(entry, position, highlighted);
    return true;
}

// Safe to repeat with new entries. A null entry hides the whole row and keeps its contents, and
// the next real entry shows it again.
void EndContentsRewardRanking::renew(const ResponseEndContentsRankingData* entry, const Vec2* position,
                                     bool highlighted)
{
    if (!entry) {
        _layout.hide();
        return;
    }
    _layout.show();
    const int32_t rank = entry->rank;
    // The two tests complete each other: ranks up to 3 show the medal sprite, and from 4 on the
    // number, cut off at MAX_SHOWN.
    _number.setVisible(rank > 3);
    _numberSprite.setVisible(rank < 4);
    if (rank > 3)
        _numberText.setText(formatText("%d", std::min(rank, MAX_SHOWN)));
    else
        EndContentsRewards::setMedal(_rankSprite, rank);

    if (_data && _rankIcon)
        if (const EndContentsClassData* shown = _data->getClassFromClsssID(entry->classId))
            _rankIcon->setup(shown->class_id, _layout.optional("root/rank"));
    _userName.setText(entry->user_name);
    _fans.setText(formatText("%d", std::min(entry->fan, MAX_SHOWN)));

    if (_charaHolder) {
        // Made on the first real entry and reused afterwards, so repeated renewals do not pile up
        // icons in the holder.
        if (!_charaIcon) {
            _charaIcon = CharaIconNode::create();
            _charaHolder.addChild(_charaIcon);
        }
        _charaIcon->setup(entry->m_unit_id);
        _charaIcon->setOptionVisible(true);
        _charaIcon->setShadowVisible(true);
        _charaIcon->setupEffectiveIconOnly(EffectiveIconEnable_Battle);
    }

    _select.setVisible(highlighted);
    _background.setVisible(!highlighted);
    _ownBackground.setVisible(highlighted);
    // Without a position the row stays where its layout or an earlier call put it.
    if (position)
        _layout.setPosition(*position);
}
