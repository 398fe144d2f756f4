// What the pages show of each character: the panel of its parameters and its advantage over the enemy.

#include "parts/team/TeamSelectParts.h"

#include "base/app/GameApp.h"
#include "base/logic/GameLogic.h"
#include "data/account/AccountData.h"
#include "data/account/records/FriendData.h"
#include "data/account/records/UnitData.h"
#include "data/master/ConstData.h"
#include "data/master/records/SkillRecords.h"
#include "data/master/records/UnitRecords.h"
#include "parts/dancers/CharaSprite.h"
#include "parts/team/TeamSelectParts_Shared.h"
#include "shell/scene/CustomSceneManager.h"
#include "ui/Ui.h"
#include "ui/icons/chara/CharaTypeIcon.h"

#include <fmt/format.h>

using namespace engine;
using namespace team_parts;

namespace {

// Fills the parameter panel of each slot for the mode in force and plays the advantage or
// disadvantage effect of each character against one enemy attribute. The public methods walk
// through pages and slots, ask getTargetUnitData for the unit, and leave the panel itself to
// _fillInfoPanel. They share _parameterMode, _effectiveFlags, _compatibleDraw and _enemyAttribute,
// which later refreshes read again. Starting the effects first puts every character back to rest,
// then picks an effect slot by slot, and ends by switching the panels to level and attribute.
constexpr float COMPATIBLE_SPEED = 0.5f;
constexpr size_t SKILL_NAME_WHOLE = 5;
constexpr size_t SKILL_NAME_CUT = 4;
constexpr int32_t MESSAGE_NO_SKILL = 50302;

/// The first `count` code points of a UTF-8 text, or all of it when it is no longer.
std::string firstCodePoints(const std::string& text, size_t count, size_t& total)
{
    total = 0;
    size_t cut = text.size();
    for (size_t i = 0; i < text.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a code point, so only the first byte of each one is
        // counted.
        if ((static_cast<uint8_t>(text[i]) & 0xc0) == 0x80)
            continue;
        // The cut falls where the code point after the last wanted one begins, so no character is
        // split. With count 2, "añb" has its third code point at byte 3, and the first three
        // bytes, "añ", are returned. The loop still runs to the end, because the caller needs the
        // full total.
        if (total == count)
            cut = i;
        ++total;
    }
    return text.substr(0, total > count ? cut : text.size());
}

// A name of up to five code points stays whole; a longer one keeps four and gains an ellipsis, so
// the result never exceeds five. Six code points thus become four plus the mark.
std::string shortSkillName(const std::string& name)
{
    size_t total = 0;
    // Called for the total alone; the returned text is dropped.
    firstCodePoints(name, SKILL_NAME_WHOLE, total);
    if (total <= SKILL_NAME_WHOLE)
        return name;
    return firstCodePoints(name, SKILL_NAME_CUT, total) + "…";
}

}  // namespace

// Shows the strips that belong to the mode, fills them from the unit, then sets up the slot's
// effective mark. The page and slot index the arrays directly, so both must be in range.
void TeamSelectParts::_fillInfoPanel(int32_t page, int32_t slot, int32_t mode)
{
    Node* panel = _pages[page].panels[slot];
    Node* parameters = findIn(panel, "pq_ParameterNode");
    // A panel without the parameter node is left as it is, its effective mark included.
    if (!parameters)
        return;
    const UnitData* unit = getTargetUnitData(getTeamIdxFromPartsIdx(page), slot);
    // The master is null both for an empty slot and for a unit without a master record, so the
    // cases below test the unit and the master separately.
    const UnitDataBase* master = unit ? ConstData::getInstance()->getUnitBase(unit->m_unit_id) : nullptr;
    const ui::Element info(parameters);
    const ui::Element rarity = info["Rarity_LevelNode"];
    const ui::Element power = info["Attribute_PowerNode"];
    const ui::Element skill = info["Skill_NameNode"];
    // Mode 4 matches none of these three, so all strips start hidden there and its own case turns
    // on the two it needs.
    rarity.setVisible(mode == MODE_LEVEL_RARITY);
    power.setVisible(mode == MODE_POWER_ATTRIBUTE);
    skill.setVisible(mode == MODE_SKILL);
    // The attribute is padded to two digits: attribute 3 gives a name ending in b03.png.
    const std::string attributeFrame =
        master ? fmt::format("menu/00_common/ui_00_common/00_attributeicon_b{:02}.png", master->attribute) : "";

    switch (mode) {
    case MODE_LEVEL_RARITY:
        // Visibility is set both ways, because an empty slot hides these nodes and mode 4 hides
        // the star.
        rarity["level_value"].setVisible(unit != nullptr);
        rarity["Lv_image"].setVisible(unit != nullptr);
        rarity["star"].setVisible(unit != nullptr);
        if (unit) {
            // White has to be set again here, since mode 4 may have left the same text red.
            rarity["level_value"].setText(unit->unit_level).setTextColor(colors::white);
            // Integer division keeps only the tens of the stored rarity: 45 shows as 4.
            rarity["star/num"].show().setText(master ? master->rarity / 10 : 0);
        }
        break;
    case MODE_POWER_ATTRIBUTE:
        power["power_value"].setVisible(unit != nullptr);
        power["pq_AttributeIcon"].setVisible(unit != nullptr);
        if (unit) {
            power["power_value"].setText(unit->getTotalPower());
            power["pq_AttributeIcon"].setPicture(attributeFrame);
        }
        break;
    case MODE_SKILL: {
        skill["SkillBg"].setVisible(unit != nullptr);
        skill["pq_SkillName"].setVisible(unit != nullptr);
        // The icon is hidden first and shown only once a texture has loaded, so a skill without a
        // picture doesn't keep the one of the unit before.
        skill["pq_SkillIcon"].setVisible(false);
        if (!unit)
            break;
        const SkillDataBase* base = master ? ConstData::getInstance()->getSkillBase(master->skill_id) : nullptr;
        // A missing master record and a missing skill record both end in the same message.
        if (!base) {
            skill["pq_SkillName"].setMessage(MESSAGE_NO_SKILL);
            break;
        }
        skill["pq_SkillName"].setText(shortSkillName(base->name));
        if (auto* icon = skill.find<Sprite>("pq_SkillIcon")) {
            if (Texture* texture = NodeUtils::loadSkillIcon(base->skill_icon)) {
                // The picture is drawn larger than the strip's slot for it.
                const Size slot = icon->getContentSize();
                icon->setTexture(texture);
                // This must follow setTexture, so that the size read beforehand prevails over the
                // one the picture brings.
                icon->setContentSize(slot);
                icon->setVisible(true);
            }
        }
        break;
    }
    // Borrows the level from the first strip and the attribute from the second, and hides the star
    // and the power that those strips show in their own modes.
    case MODE_LEVEL_ATTRIBUTE:
        rarity.setVisible(unit != nullptr);
        power.setVisible(unit != nullptr);
        if (!unit)
            break;
        rarity["level_value"].show().setText(unit->unit_level);
        // With a required level of 50, a unit of level 49 turns red and one of level 50 stays
        // white. A requiredLevel of -1 sets no limit and gives white.
        if (_hasRequiredLevel)
            rarity["level_value"].setTextColor(requiredLevel != -1 && unit->unit_level < requiredLevel ? colors::red
                                                                                                       : colors::white);
        rarity["Lv_image"].show();
        rarity["star"].hide();
        power["pq_AttributeIcon"].show().setPicture(attributeFrame);
        power["power_value"].hide();
        break;
    default: break;
    }
    // Reached in every mode and for empty slots too, which pass unit id 0, so a mark doesn't keep
    // the unit that stood there before.
    if (EffectiveIcon* mark = _pages[page].effectiveIcons[slot]) {
        mark->setup(unit ? unit->m_unit_id : 0, EffectiveIconSize_Large, _effectiveFlags);
        // update passes the frame time to renew; the 0 here renews the mark at once without
        // advancing its time.
        mark->renew(0);
    }
}

// Stores the mode as well as drawing it, so updateCharaInfoParameter and the timed cycle in update
// carry on from it.
void TeamSelectParts::changeCharaInfoParameter(int32_t mode)
{
    _parameterMode = mode;
    for (int32_t page = 0; page < static_cast<int32_t>(_pages.size()); ++page) {
        for (int32_t slot = 0; slot < stTeamOrgParts::SLOTS; ++slot)
            _fillInfoPanel(page, slot, mode);
    }
}

// Draws the current mode again after the units have changed. The star pictures are renewed in any
// mode, because _fillInfoPanel sets only the number beside them.
void TeamSelectParts::updateCharaInfoParameter()
{
    for (int32_t page = 0; page < static_cast<int32_t>(_pages.size()); ++page) {
        for (int32_t slot = 0; slot < stTeamOrgParts::SLOTS; ++slot) {
            const UnitData* unit = getTargetUnitData(getTeamIdxFromPartsIdx(page), slot);
            const UnitDataBase* master = unit ? ConstData::getInstance()->getUnitBase(unit->m_unit_id) : nullptr;
            auto* star = master ? findIn(_pages[page].panels[slot], "//star/star") : nullptr;
            // The cast gives null for a missing node as well as for one that is no sprite, so both
            // are passed over.
            if (auto* sprite = dynamic_cast<Sprite*>(star)) {
                if (SpriteFrame* frame = NodeUtils::getRarityStarSprite(master->rarity / 10))
                    sprite->setFrame(frame);
            }
            if (_parameterMode == MODE_SKILL && !_refillsSkillOnUpdate) {
                if (EffectiveIcon* mark = _pages[page].effectiveIcons[slot]) {
                    mark->setup(unit ? unit->m_unit_id : 0, EffectiveIconSize_Large, _effectiveFlags);
                    mark->renew(0);
                }
            }
        }
    }
    // This is the exact opposite of the condition inside the loop: the marks are set up either
    // there or by _fillInfoPanel, not twice.
    if (_parameterMode != MODE_SKILL || _refillsSkillOnUpdate)
        changeCharaInfoParameter(_parameterMode);
}

void TeamSelectParts::setEffectiveIconType(eEffectiveIconEnableFlag flags)
{
    // Kept because _fillInfoPanel passes the flags to the marks again at each refill.
    _effectiveFlags = flags;
    for (int32_t page = 0; page < static_cast<int32_t>(_pages.size()); ++page) {
        for (int32_t slot = 0; slot < stTeamOrgParts::SLOTS; ++slot) {
            const UnitData* unit = getTargetUnitData(getTeamIdxFromPartsIdx(page), slot);
            if (EffectiveIcon* mark = _pages[page].effectiveIcons[slot])
                mark->setup(unit ? unit->m_unit_id : 0, EffectiveIconSize_Large, flags);
        }
    }
}

void TeamSelectParts::setEmableCharaCompatibleDraw(bool on, int32_t enemyAttribute)
{
    // The flag must be set before the effects start, since the start method returns at once while
    // it is off.
    _compatibleDraw = on;
    if (on) {
        _enemyAttribute = enemyAttribute;
        setAllTeamNodeCaclcCharaCompatibleAnimationAndStart();
        return;
    }
    // The reset only stops and rewinds the effects; the loop below is what hides their nodes.
    setAllTeamNodeCharaCompatibleAnimationStartFramePause();
    for (stTeamOrgParts& page : _pages) {
        for (auto* nodes : {&page.advantageNodes, &page.disadvantageNodes}) {
            for (Node* node : *nodes)
                setVisible(node, false);
        }
    }
}

// Brings every character back to its waiting pose and holds all effect timelines at their first
// frame. Paging calls it before a glide, and the start method calls it before choosing new
// effects.
void TeamSelectParts::setAllTeamNodeCharaCompatibleAnimationStartFramePause()
{
    for (stTeamOrgParts& page : _pages) {
        for (CharaSprite* chara : page.charas) {
            if (!chara)
                continue;
            chara->stopActionByTag(JUMP_ACTION_TAG);
            chara->setAnimationCallback(chara->getTimeline());  // in place of the drooping poses
            // A jump stopped halfway leaves the character in the air, so its place is set after
            // the action has been stopped.
            chara->setPosition(CHARA_POSITION);
            chara->playAnime("wait", true, COMPATIBLE_SPEED);
        }
        for (auto* timelines : {&page.advantageTimelines, &page.disadvantageTimelines}) {
            for (const Ref<Timeline>& timeline : *timelines) {
                if (timeline)
                    timeline->pauseAt(0);
            }
        }
    }
}

void TeamSelectParts::setAllTeamNodeCaclcCharaCompatibleAnimationAndStart()
{
    if (!_compatibleDraw)
        return;
    // Without this reset, a second start would add another jump action to a character that is
    // already jumping.
    setAllTeamNodeCharaCompatibleAnimationStartFramePause();
    for (int32_t index = 0; index < static_cast<int32_t>(_pages.size()); ++index) {
        stTeamOrgParts& page = _pages[index];
        for (int32_t slot = 0; slot < stTeamOrgParts::SLOTS; ++slot) {
            // A page may have no effect nodes. Only the length of advantageNodes is tested, so the
            // other three vectors must be at least as long.
            const bool hasEffects = slot < static_cast<int32_t>(page.advantageNodes.size());
            const std::pair<Node*, Timeline*> advantage =
                hasEffects ? std::pair{page.advantageNodes[slot], page.advantageTimelines[slot].get()}
                           : std::pair<Node*, Timeline*>{};
            const std::pair<Node*, Timeline*> disadvantage =
                hasEffects ? std::pair{page.disadvantageNodes[slot], page.disadvantageTimelines[slot].get()}
                           : std::pair<Node*, Timeline*>{};
            const auto showEffect = [](const std::pair<Node*, Timeline*>& effect, bool shown) {
                setVisible(effect.first, shown);
                if (!effect.second)
                    return;
                if (shown)
                    effect.second->playFrom(0, false);
                else
                    effect.second->pause();
            };
            const UnitData* unit = getTargetUnitData(getTeamIdxFromPartsIdx(index), slot);
            const UnitDataBase* master = unit ? ConstData::getInstance()->getUnitBase(unit->m_unit_id) : nullptr;
            CharaSprite* chara = page.charas[slot];
            // Both effects are hidden explicitly, because the slot may have shown one for an
            // earlier unit.
            if (!master || !chara) {
                showEffect(advantage, false);
                showEffect(disadvantage, false);
                continue;
            }
            auto* feeldown = chara->tryFind<Sprite>(FEELDOWN_SPRITE);
            const int32_t compatibility = GameLogic::getAttributeCompatibility(master->attribute, _enemyAttribute);
            if (compatibility >= 1) {
                showEffect(advantage, true);
                showEffect(disadvantage, false);
                setVisible(feeldown, false);
                // One round lasts 1.5 seconds: a wait of 1 second, then a jump of 0.5 seconds,
                // 22.5 high. The jump has no displacement, so the character lands where it
                // started. It repeats until the tagged action is stopped.
                chara->runAction(
                    act::tagged(JUMP_ACTION_TAG,
                                act::forever(act::sequence(
                                    {act::delay(1.0f), act::call([chara] { chara->playAnime("jump_2", true, 1.0f); }),
                                     act::jumpBy(0.5f, {0, 0}, 22.5f, 1), act::call([chara] {
                                         chara->playAnime("wait", true, 1.0f);
                                         chara->stopAnime("wait");
                                     })}))));
            } else if (compatibility < 0) {
                showEffect(advantage, false);
                showEffect(disadvantage, true);
                if (Timeline* motions = chara->getTimeline()) {
                    CharaSprite* owner = chara;
                    // The callback is stored in this same timeline, so a strong reference would
                    // make the timeline keep itself alive.
                    const Weak<Timeline> source = motions;
                    motions->setOnEvent(guarded(owner, [owner, source](const FrameEvent& event) {
                        // Two event names choose pose 0 or 1; any other event gives -1 and changes
                        // nothing.
                        const int32_t pose = event.name == "feeldown_00" ? 0 : event.name == "feeldown_01" ? 1 : -1;
                        auto* sprite = source ? dynamic_cast<Sprite*>(source->getNode(event.nodeId)) : nullptr;
                        if (pose < 0 || !sprite)
                            return;
                        if (SpriteFrame* frame = owner->getSpriteFrameFromIndex(pose))
                            sprite->setFrame(frame);
                    }));
                    // Each end of the motion starts it again, which keeps the character drooping
                    // until another animation takes over.
                    motions->setOnEnd("feeldown", [owner] { owner->playAnime("feeldown", false, COMPATIBLE_SPEED); });
                }
                if (feeldown) {
                    ui::Element(feeldown).setPicture(FEELDOWN_PICTURE);
                    feeldown->setVisible(true);
                }
                // Played last, so the event and end callbacks are in place before the motion
                // begins.
                chara->playAnime("feeldown", false, COMPATIBLE_SPEED);
            } else {
                showEffect(advantage, false);
                showEffect(disadvantage, false);
                chara->setPosition(CHARA_POSITION);
                chara->playAnime("wait", true, COMPATIBLE_SPEED);
                setVisible(feeldown, false);
            }
        }
    }
    // This also changes _parameterMode, so the timed cycle goes on from mode 4.
    changeCharaInfoParameter(MODE_LEVEL_ATTRIBUTE);
}
