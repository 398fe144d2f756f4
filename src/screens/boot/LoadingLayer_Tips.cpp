// What the player reads while waiting.

#include "screens/boot/LoadingLayer.h"

#include "base/text/StringFormatter.h"
#include "data/master/ConstData.h"
#include "data/master/MasterTables.h"
#include "engine/services/Random.h"
#include "parts/dancers/CharaPortrait.h"
#include "shell/guide/TutorialOutGame.h"
#include "ui/Ui.h"
#include "ui/icons/chara/CharaIconNode.h"

using engine::Random;

namespace {

constexpr const char* CSB_PLAIN_TIPS = "built_in/loading/ui_30_Loading.csb";
constexpr const char* CSB_CHARA_TIP = "built_in/loading/ui_30_Loading2.csb";
constexpr const char* CSB_SKILL_TIP = "built_in/loading/ui_30_Loading3.csb";
constexpr int32_t TOUCH_Z_ORDER = 10;
constexpr int32_t ANY_SKILL_TIP = 0;

// The last entry is the bound of the random draw and not a kind of its own; a new kind goes before
// it.
enum TipKind : uint32_t { TIP_PLAIN, TIP_CHARA, TIP_SKILL, TIP_KIND_COUNT };

/// The other kinds need pictures that a new player may not have yet.
bool allowsOnlyPlainTips(eSceneID target)
{
    return !TutorialOutGame::isFirstTimeTutorialAllEnded() || target == SCENE_BOOT || target == SCENE_TITLE_MOVIE ||
           target == SCENE_TITLE || target == SCENE_RESOURCE_DOWNLOAD || target == SCENE_RESOURCE_RECOVER;
}

void showColoured(const ui::Element& text, const std::string& markup, engine::Rgba color)
{
    StringFormatter formatter;
    formatter.setFontColor(color);
    formatter.replaceAndSetLetterFormat(text, markup);
}

void showSkillOwner(const ui::Element& label, const UnitDataBase& unit)
{
    // Undoes the hiding in updateTipsSkillText, which puts all labels out of sight first.
    label.show();
    // The label's slot is a character icon already: the icon fills it in place and lives beside it.
    if (auto* icon = label ? label.add<CharaIconNode>() : nullptr;
        icon && icon->setup(unit.unit_id, label["label01/icon"].get())) {
        icon->setOptionVisible(true);
        icon->setLevelVisible(false);
    }
    // Outside the condition, so the name is written even if the icon could not be set up.
    CharaPortrait::showName(label["label01/name"], unit, eTextSizeVariableScreenId::LoadingSkillTip);
}

}  // namespace

void LoadingLayer::createAndJoinCSB()
{
    // The draw gives 0, 1 or 2, each kind with the same chance.
    const uint32_t kind = allowsOnlyPlainTips(_route.to) ? TIP_PLAIN : Random::shared().below(TIP_KIND_COUNT);
    // Null also when no unit has a tip, in which case the plain layout stands in for the
    // character's.
    const UnitDataBase* unit = kind == TIP_CHARA ? getTipsUnitBase() : nullptr;

    ui::Element layout;
    if (kind == TIP_SKILL) {
        layout = ui::load(CSB_SKILL_TIP, this);
        updateTipsSkillText(layout);
    } else {
        layout = unit ? _createCharaTip(*unit) : _createPlainTips();
    }
    // Whichever layout was chosen has to carry the words, as _awaitResources shows them during a
    // download.
    _words.setup(layout);
}

ui::Element LoadingLayer::_createPlainTips()
{
    const ui::Element layout = ui::load(CSB_PLAIN_TIPS, this);
    _tips = ConstData::getInstance()->getLoadingTipsListFromOpenAreaID(_unlockedArea);
    // Returns before the touch cover is made, so with no tips there is nothing to tap and
    // updateTipsMessage is not called.
    if (_tips.empty()) {
        layout["node"].hide();
        return layout;
    }

    _tipTitle = layout["node/tips/title"];
    _tipText = layout["node/tips/tips"];
    // Read before the first message is written, and used as the base colour for each tip after it.
    if (const auto* text = _tipText.as<engine::Text>())
        _tipColor = text->getTextColor();
    updateTipsMessage();

    engine::Panel* cover = NodeUtils::createTouchLayout();
    // Touches pass through the cover, so it notices a tap anywhere without taking it from what
    // lies beneath.
    cover->setSwallowTouches(false);
    cover->setOnClick([this] { updateTipsMessage(); });
    addChild(cover, TOUCH_Z_ORDER);
    return layout;
}

void LoadingLayer::updateTipsMessage()
{
    const auto count = static_cast<uint32_t>(_tips.size());
    // A lone tip is shown once and then stays. The return also keeps the draw below from being
    // asked for a number below 0.
    if (count == 0 || (_tipIndex && count == 1))
        return;
    // Steps on by 1 to count - 1 places, so the same tip does not come twice running. With 5 tips
    // and index 3, a draw of 0 gives 4 and a draw of 3 gives 7 % 5 = 2; coming back to 3 would
    // take a draw of 4, which below(4) does not give.
    _tipIndex =
        _tipIndex ? (*_tipIndex + 1 + Random::shared().below(count - 1)) % count : Random::shared().below(count);

    const TipsLoadingInfo& tip = *_tips[*_tipIndex];
    _tipTitle.setText(tip.title);
    showColoured(_tipText, tip.message, _tipColor);
}

const UnitDataBase* LoadingLayer::getTipsUnitBase()
{
    std::vector<const UnitDataBase*> candidates;
    // Taken by reference, because the addresses collected here outlive the loop: the result points
    // into the master table and is not a copy.
    for (const UnitDataBase& unit : ConstData::getInstance()->tables().units) {
        if (unit.tips)
            candidates.push_back(&unit);
    }
    return candidates.empty() ? nullptr : candidates[Random::shared().below(static_cast<uint32_t>(candidates.size()))];
}

// Makes no touch cover, unlike the plain tips, so this tip stays for the whole wait.
ui::Element LoadingLayer::_createCharaTip(const UnitDataBase& unit)
{
    const ui::Element layout = ui::load(CSB_CHARA_TIP, this);
    const ui::Element card = layout["node/tips/root"];
    card["text"].setText(unit.textData.comment_loading);
    CharaPortrait::showName(card["name"], unit);
    CharaPortrait::showFigure(card["chara"], unit.unit_id);
    return layout;
}

void LoadingLayer::updateTipsSkillText(const ui::Element& layout)
{
    const ConstData& master = *ConstData::getInstance();
    const auto labels = NodeUtils::findChildren(layout, "node/tips/label0.*");
    // All are hidden up front, so the labels that get no owner below stay out of sight, also when
    // there is no tip.
    for (Node* label : labels)
        label->setVisible(false);

    const TipsSkillInfo* tip = master.getLoadingSkillTipsFromID(ANY_SKILL_TIP);
    if (!tip) {
        layout["node"].hide();
        return;
    }
    layout["node/tips/skill_name"].setText(tip->name);
    showColoured(layout["node/tips/skill_text"], tip->comment, engine::colors::white);
    if (auto* icon = layout.find<engine::Sprite>("node/tips/skill_icon")) {
        engine::Texture* picture = NodeUtils::loadSkillIcon(tip->icon);
        // A missing picture hides the icon, so the one that came with the layout is not shown for
        // the wrong skill.
        icon->setVisible(picture != nullptr);
        if (picture)
            icon->setTexture(picture);
    }

    auto label = labels.begin();
    for (size_t n = 0; n < std::min(tip->unitIds.size(), labels.size()); ++n) {
        // The label moves on only when a unit is found, so an unknown id leaves no gap: with three
        // labels and the second id unknown, the first and third owners take labels one and two.
        // The loop's bound keeps the iterator within the list.
        if (const UnitDataBase* unit = master.getUnitBase(tip->unitIds[n]))
            showSkillOwner(*label++, *unit);
    }
}
