// The accessory scene's strengthening and evolution: their panels, windows, requests and the way to their cut-scenes.

#include "base/logic/GameLogic.h"
#include "base/text/StringFormatter.h"
#include "data/account/AccountData.h"
#include "data/account/records/UnitData.h"
#include "data/master/ConstData.h"
#include "data/master/records/AccessoryRecords.h"
#include "data/master/records/SkillRecords.h"
#include "net/requests/AccountRequests.h"
#include "net/requests/UnitRequests.h"
#include "screens/accessory/AccessoryCutsceneLayerBase.h"
#include "screens/accessory/AccessoryEvolutionCutsceneLayer.h"
#include "screens/accessory/AccessoryLayer.h"
#include "screens/accessory/AccessorySceneHelpers.h"
#include "screens/accessory/AccessoryStrengthenCutsceneLayer.h"
#include "shell/intents/AccessoryEvolutionCutsceneIntent.h"
#include "shell/intents/AccessoryStrengthenCutsceneIntent.h"
#include "ui/Ui.h"
#include "ui/pemo/nodes/NodeLookup.h"
#include "ui/pemo/numbers/Colors.h"
#include "ui/pemo/rewards/AccessoryIcon.h"
#include "ui/pemo/text/Formats.h"
#include "ui/pemo/text/Names.h"
#include "ui/pemo/text/PicturePaths.h"

#include <algorithm>

using namespace engine;
using namespace accessory_scene;

namespace {

// Works out what strengthening or evolving an accessory would give and cost, shows that in a
// preview and a confirmation window, and runs the requests that carry it out. Each simulation
// returns a before and after pair made from a copy, so account data stays untouched until the
// server has answered. An OK handler checks the choice and opens a window; filling that window
// also records the cut-scene intent from the same pair. The growth steps then rely on that intent
// and, for an evolution, on the resource list frozen at OK, so the window must be filled before
// the steps run. Both kinds of growth share one step machine, one request object and one intent.
constexpr int32_t MESSAGE_TIMES = 150039;
constexpr int32_t MESSAGE_CONSUMED = 150018;
// Caps the list that collectEvolutionCandidates keeps while it scans, so a large collection never
// has to be sorted whole.
constexpr size_t MOST_CANDIDATES = 5;
constexpr Rgb SHORT{206, 0, 13};
constexpr Rgb WHITE{255, 255, 255};
constexpr Rgb GREYED{127, 127, 127};

// Picks the colour by the direction of the change, for values on the normal background; values on
// the windows go through colourOnPaper instead.
Rgba colourOf(double before, double after)
{
    return Rgba{AccessoryCutsceneLayerBase::getColorByBeforeAfter(before, after)};
}

constexpr auto colourOnPaper = AccessoryCutsceneLayerBase::colourOnPaper;

// An accessory without a master row gets the limit 0, which makes countEvolutionGain return no
// gain for it.
int32_t evolveLimit(const AccessoryData& accessory)
{
    const AccessoryDataBase* kind = kindOf(&accessory);
    return kind ? kind->evolve_num : 0;
}

/// The five values of the detail area and of the windows, by their nodes.
struct ValueRow {
    // Both node paths are relative; the users put "//" before them to search below their own root,
    // so the same rows serve the detail area and the window.
    const char* text;
    const char* balloon;
    Pemo::AccessoryIconInfoType info;
    // Pointers to members let one loop read the same value from the before and the after
    // accessory.
    int32_t AccessoryData::*value;
    // The master flag for this value; anything but 0 is handed to the formatter as "is a rate".
    int32_t AccessoryDataBase::*rate;
};

// The position of a row also picks its counter in _previewCounters, so a row added here needs a
// counter there as well.
constexpr ValueRow VALUE_ROWS[] = {
    {"PowerNode/pq_PowerCountText", "PowerNode/pq_ParameterBalloon01", Pemo::AccessoryIconInfoType::Attack,
     &AccessoryData::attack, &AccessoryDataBase::is_atk_rate},
    {"HpNode/pq_HpCountText", "HpNode/pq_ParameterBalloon02", Pemo::AccessoryIconInfoType::Hp, &AccessoryData::hp,
     &AccessoryDataBase::is_hp_rate},
    {"HeartNode/pq_HeartCountText", "HeartNode/pq_ParameterBalloon03", Pemo::AccessoryIconInfoType::Heal,
     &AccessoryData::heal, &AccessoryDataBase::is_heal_rate},
    {"LuckNode/pq_LuckCountText", "LuckNode/pq_ParameterBalloon04", Pemo::AccessoryIconInfoType::Luck,
     &AccessoryData::luck, &AccessoryDataBase::is_luck_rate},
};

// The balloon shows the difference itself and disappears at 0. Callers widen one operand to 64
// bits before subtracting, so the difference of two 32-bit values cannot overflow.
void showBalloon(ui::Element balloon, int64_t difference)
{
    balloon.setVisible(difference != 0);
    balloon["pq_Number"].setText(differenceText(difference));
}

/// The values after a change, coloured by the way they went, with the change in their balloons.
void showValues(const ui::Element& root, const AccessoryData& before, const AccessoryData& after, bool onPaper)
{
    const AccessoryDataBase* kind = kindOf(&after);
    for (const ValueRow& row : VALUE_ROWS) {
        // Without a master row the value is formatted as a plain number.
        const bool rate = kind && kind->*row.rate != 0;
        root[std::string("//") + row.text]
            .show()
            .setText(Pemo::getAccessoryDetailParameterDecimalString(row.info, after.*row.value, rate))
            .setTextColor(onPaper ? colourOnPaper(before.*row.value, after.*row.value)
                                  : colourOf(before.*row.value, after.*row.value));
        showBalloon(root[std::string("//") + row.balloon], int64_t{after.*row.value} - before.*row.value);
    }
}

}  // namespace

// Reckoning

AccessoryLayer::StrengthenCost AccessoryLayer::getAccessoryStrengthenCost(int32_t accessoryId)
{
    // The cost row is chosen by the kind's cost group and the accessory's present level, so it
    // prices the step from this level to the next. A missing accessory, kind or row gives a result
    // whose exists is false, which callers must tell apart from a step that costs nothing.
    const ConstData& master = *ConstData::getInstance();
    const AccessoryData* accessory = AccountData::getInstance()->getAccessoryData(accessoryId);
    const AccessoryDataBase* kind = kindOf(accessory);
    // A kind that was found implies that the accessory exists, so its level can be read here
    // without another check.
    const AccessoryCostGroup* cost =
        kind ? master.getAccessoryCostGroup(kind->cost_group, accessory->accessory_level) : nullptr;
    if (!cost)
        return {};
    StrengthenCost result{.exists = true, .money = cost->cost_chip};
    for (const AccessoryCostNum* material : master.getAccessoryCostNum(cost->cost_num_group))
        result.materials.emplace_back(material->item_id, material->num);
    return result;
}

bool AccessoryLayer::canStrengthenWithHeldMaterials(int32_t accessoryId)
{
    // Without a cost row the answer is no; with a row but no materials it is yes, since all_of
    // holds for an empty list. Money is not looked at here, _onStrengthenOk compares it
    // separately.
    const StrengthenCost cost = getAccessoryStrengthenCost(accessoryId);
    return cost.exists && std::ranges::all_of(cost.materials, [](const auto& material) {
               return AccountData::getInstance()->getItemHaveNum(material.first) >= material.second;
           });
}

std::pair<AccessoryData, AccessoryData> AccessoryLayer::simulateAccessoryStrengthen(int32_t accessoryId)
{
    const AccessoryData* accessory = AccountData::getInstance()->getAccessoryData(accessoryId);
    if (!accessory)
        return {};
    // The copy is what gets changed; the account's own record stays as it is.
    AccessoryData after = *accessory;
    // At the top level the cap leaves the level alone, so 20 of 20 stays 20 and both halves of the
    // pair carry the same level.
    after.accessory_level = std::min(after.max_level, after.accessory_level + 1);
    // The figures have to be reckoned after the level is set, otherwise they would still belong to
    // the old one.
    GameLogic::calcAccessoryData(&after);
    return {*accessory, after};
}

// The first id is the base, the rest are resources. Each resource is worth its own evolutions plus
// one for itself: a base at 1 with resources at 0 and 1 sums to 2 + 1 + 2 = 5, and taking off the
// base's own 2 leaves a gain of 3, if the kind's limit allows it.
int32_t AccessoryLayer::countEvolutionGain(const std::vector<int32_t>& baseThenResources)
{
    AccountData* account = AccountData::getInstance();
    const AccessoryData* base = baseThenResources.empty() ? nullptr : account->getAccessoryData(baseThenResources[0]);
    if (!base)
        return 0;
    int32_t sum = 0;
    for (const int32_t id : baseThenResources) {
        // Ids that the account no longer holds add nothing.
        if (const AccessoryData* accessory = account->getAccessoryData(id))
            sum += accessory->evolve_num + 1;
    }
    return std::min(sum - (base->evolve_num + 1), evolveLimit(*base));
}

std::pair<AccessoryData, AccessoryData>
AccessoryLayer::simulateAccessoryEvolution(const std::vector<int32_t>& baseThenResources)
{
    // An empty list, an unknown base or a base without a master row gives a default pair, which
    // _showPreview treats as nothing to show.
    AccountData* account = AccountData::getInstance();
    const AccessoryData* base = baseThenResources.empty() ? nullptr : account->getAccessoryData(baseThenResources[0]);
    const AccessoryDataBase* kind = kindOf(base);
    if (!kind)
        return {};
    AccessoryData after = *base;
    for (const int32_t id : baseThenResources) {
        // The result takes the highest level among the base and its resources: a base at 10 with
        // resources at 25 and 5 comes out at 25.
        if (const AccessoryData* accessory = account->getAccessoryData(id))
            after.accessory_level = std::max(after.accessory_level, accessory->accessory_level);
    }
    // The gain is capped by the whole limit, not by the steps left to this base, so the sum needs
    // its own cap: 3 evolutions plus a gain of 2 under a limit of 4 gives 4.
    after.evolve_num = std::min(kind->evolve_num, base->evolve_num + countEvolutionGain(baseThenResources));
    // The level ceiling grows with each evolution. With a basic maximum of 50, a step of 5 and 2
    // evolutions it is 50 + 5 * 2 = 60. It uses the new evolve_num, so it must follow the line
    // above.
    after.max_level = kind->max_level + kind->evolve_level_step * after.evolve_num;
    GameLogic::calcAccessoryData(&after);
    return {*base, after};
}

int64_t AccessoryLayer::getEvolutionCost(int32_t baseId, const std::vector<int32_t>& resources)
{
    const AccessoryDataBase* kind = kindOf(AccountData::getInstance()->getAccessoryData(baseId));
    if (!kind)
        return 0;
    // The base goes first because countEvolutionGain reads the first id as the base.
    std::vector<int32_t> all{baseId};
    all.insert(all.end(), resources.begin(), resources.end());
    // The price is per step gained: at 1000 a step, a gain of 3 costs 3000. Widening before the
    // multiplication keeps a large product from overflowing 32 bits.
    return int64_t{kind->evolve_cost_base} * countEvolutionGain(all);
}

// Orders the accessories that are least missed first: unworn before worn, then fewer evolutions,
// then the lower level. Full ties compare false both ways, as the sorted insertion in
// collectEvolutionCandidates requires.
bool AccessoryLayer::compareEvolutionCandidates(int32_t first, int32_t second)
{
    AccountData* account = AccountData::getInstance();
    const AccessoryData* a = account->getAccessoryData(first);
    const AccessoryData* b = account->getAccessoryData(second);
    if (!a || !b)
        return false;
    const bool wornA = isWornByAnyone(first), wornB = isWornByAnyone(second);
    if (wornA != wornB)
        return !wornA;
    if (a->evolve_num != b->evolve_num)
        return a->evolve_num < b->evolve_num;
    return a->accessory_level < b->accessory_level;
}

bool AccessoryLayer::hasEvolutionPartner(int32_t accessoryId, const std::map<int32_t, int32_t>& unlockedByKind)
{
    const AccessoryData* accessory = AccountData::getInstance()->getAccessoryData(accessoryId);
    if (!accessory)
        return false;
    // The map counts unlocked accessories by master id, and a kind that is not in it counts as 0.
    const auto found = unlockedByKind.find(accessory->m_accessory_id);
    // An unlocked accessory is itself in the count and must not be its own partner. A count of 1
    // thus means no partner for an unlocked accessory, but one partner for a locked one.
    const int32_t others = (found == unlockedByKind.end() ? 0 : found->second) - (accessory->is_locked == 0 ? 1 : 0);
    return others > 0;
}

std::vector<int32_t> AccessoryLayer::collectEvolutionCandidates(int32_t baseId)
{
    const AccessoryData* base = AccountData::getInstance()->getAccessoryData(baseId);
    if (!base)
        return {};
    DialogStrainAndSort::Parameters everything;
    everything._category._type = 9;
    everything._direction._type = 3;
    std::vector<int32_t> best;
    // The base itself, other kinds and locked accessories are filtered out before ranking, so what
    // comes back can be offered as a resource without another check.
    for (const int32_t id : collectFilteredAccessoryIds(everything, {.excludeGivenId = true,
                                                                    .givenId = baseId,
                                                                    .onlyThisMaster = true,
                                                                    .masterId = base->m_accessory_id,
                                                                    .excludeLocked = true})) {
        // Once the list is full, a new id has to beat the worst one kept, which is at the back; on
        // a tie the earlier one stays.
        if (best.size() >= MOST_CANDIDATES) {
            if (!compareEvolutionCandidates(id, best.back()))
                continue;
            best.pop_back();
        }
        // Inserting behind equal entries keeps the list sorted and leaves ties in the order in
        // which they were collected.
        best.insert(std::ranges::upper_bound(best, id, compareEvolutionCandidates), id);
    }
    return best;
}

std::vector<int32_t> AccessoryLayer::_filledResources() const
{
    // The ids come in slot order; empty slots and slots out of use are left out.
    std::vector<int32_t> ids;
    for (const EvolutionResourceUi& slot : _slots) {
        if (slot.inUse && slot.filled)
            ids.push_back(slot.accessoryId);
    }
    return ids;
}

// The detail area

void AccessoryLayer::_showPreview(const AccessoryData& before, const AccessoryData& after, bool evolution)
{
    const ui::Element area = _layout["//AccessoryINode"];
    // A pair without an accessory has the id 0. The area is then cleared and the counters are not
    // set up again.
    const bool shown = after.user_accessory_id != 0;
    for (const ValueRow& row : VALUE_ROWS) {
        area[std::string("//") + row.text].setVisible(shown);
        area[std::string("//") + row.balloon].hide();
    }
    area["//pq_title"].setVisible(shown);
    area["//AbilityIconNode"].setVisible(shown);
    // These two balloons are set again further down, the second one just for an evolution; hiding
    // both first keeps a strengthening from showing an old evolution change.
    area["//pq_ParameterBalloon00"].hide();
    area["//pq_ParameterBalloon05"].hide();
    if (!shown)
        return;
    const AccessoryDataBase* kind = kindOf(&after);
    area["//pq_title"].setText(kind ? kind->name : "");
    // The values blink between now and after, together; the balloons hold the change.
    for (size_t n = 0; n < std::size(VALUE_ROWS); ++n) {
        const ValueRow& row = VALUE_ROWS[n];
        Pemo::NumericWithBeforeAfter& counter = _previewCounters[n];
        counter.applyDefaults();
        counter.driveMode = Pemo::NumericWithBeforeAfter::DriveMode::FollowPhaser;
        // All rows follow one phaser, so they swap between before and after at the same moment.
        counter.phaser = &_previewPhaser;
        counter.before = before.*row.value;
        counter.after = after.*row.value;
        counter.rewind();
        const bool rate = kind && kind->*row.rate != 0;
        // The callback outlives this call, so it holds its own copies of the element, the info
        // type and the rate flag. Capturing by reference would leave it with dangling locals.
        counter.draw = [text = area[std::string("//") + row.text], info = row.info, rate](auto, double value,
                                                                                          Rgb colour) {
            text.setText(Pemo::getAccessoryDetailParameterDecimalString(info, value, rate)).setTextColor(Rgba{colour});
        };
        showBalloon(area[std::string("//") + row.balloon], int64_t{after.*row.value} - before.*row.value);
    }
    _previewPhaser.warmup();
    showBalloon(area["//pq_ParameterBalloon00"], int64_t{after.accessory_level} - before.accessory_level);
    if (evolution)
        showBalloon(area["//pq_ParameterBalloon05"], int64_t{after.evolve_num} - before.evolve_num);
    const AbilityDataBase* ability = after.getAbilityBasePtr();
    area["//AbilityIconNode/pq_AbilityIcon"].setVisible(ability != nullptr);
    if (ability)
        area["//AbilityIconNode/pq_AbilityIcon"].setPicture(Pemo::getAbilityIconFilename(ability->icon_no));
    area["//AbilityIconNode/pq_AbilityName"].setText(ability ? after.getAbilityName()
                                                             : Pemo::getAbilitilesDescriptionText_nothing());
}

void AccessoryLayer::_showPay(int64_t cost)
{
    const int64_t held = AccountData::getInstance()->getGameMoney();
    _layout["//KobanNode/pq_OwnNum"].setText(heldMoneyText(held));
    // A negative cost is shown as 0, because the cast to unsigned would turn it into a huge
    // number.
    _layout["//KobanNode/pq_PayNum"]
        .setText(Pemo::getAmountOfPropertyString(static_cast<uint64_t>(std::max<int64_t>(cost, 0))))
        .setTextColor(Rgba{held >= cost ? WHITE : SHORT});
}

// Strengthening

void AccessoryLayer::_tapOnStrengthen(int32_t accessoryId)
{
    // A second tap on the chosen accessory clears the choice. The old mark is taken off before the
    // new one is set, and when both are the same accessory no new mark follows.
    const int32_t before = _strengthenBase;
    _strengthenBase = accessoryId == _strengthenBase ? 0 : accessoryId;
    setAccessoryItemPropertyIfInContainer(before, false, false, false);
    if (_strengthenBase)
        setAccessoryItemPropertyIfInContainer(_strengthenBase, true, false, false);
    // The panel is not redrawn here; the flag records that the base has changed.
    _baseDirty = true;
    SoundUtils::playSe(SE_SYS_TAP_SELECT);
}

void AccessoryLayer::_showStrengthenBase()
{
    const AccessoryData* base = AccountData::getInstance()->getAccessoryData(_strengthenBase);
    _baseIcon->setVisible(base != nullptr);
    if (!base) {
        // Without a base everything that depends on one is emptied too, so no figures, materials
        // or price of the former choice remain.
        _showPreview({}, {}, false);
        for (ui::Element& icon : _materialIcons)
            icon.hide();
        _showPay(0);
        return;
    }
    _baseIcon->setAccessoryId(_strengthenBase, Pemo::AccessoryIconInfoType::Level, false, false,
                              !_knowledge.isKnown({_strengthenBase}), &_newMarkConductor);
    const auto [before, after] = simulateAccessoryStrengthen(_strengthenBase);
    _showPreview(before, after, false);
    if (Node* level = _baseIcon->tryFind("//ParaNum"))
        ui::Element(level).setTextColor(colourOf(before.accessory_level, after.accessory_level));

    const StrengthenCost cost = getAccessoryStrengthenCost(_strengthenBase);
    AccountData* account = AccountData::getInstance();
    for (size_t n = 0; n < _materialIcons.size(); ++n) {
        ui::Element& icon = _materialIcons[n];
        // Icons beyond the number of materials are hidden, since an earlier base may have needed
        // more of them.
        if (n >= cost.materials.size()) {
            icon.hide();
            continue;
        }
        const auto [item, needed] = cost.materials[n];
        // Each material is judged alone: with 3 held and 5 needed just this icon turns grey and
        // its number takes the shortage colour.
        const bool isShort = account->getItemHaveNum(item) < needed;
        icon.show();
        icon["//pq_Numerator"].hide();
        icon["//pq_Denominator"].hide();
        ui::Element(Pemo::findNodeByName(icon, "@"))
            .setText(messageText(MESSAGE_TIMES) + std::to_string(needed))
            .setTextColor(Rgba{isShort ? SHORT : WHITE});
        icon["Material"].setPicture(Pemo::getMaterialIconPath(item)).setColor(isShort ? GREYED : WHITE);
        // The pointer is used unchecked, so each material icon in the layout must contain a widget
        // of this name.
        auto* button = icon.find<Widget>("Button");
        // The handler stays on the button after this method returns, hence the item id is captured
        // by value.
        button->setOnTouch([this, item](Widget*, TouchPhase phase) {
            if (phase == TouchPhase::Began) {
                // Resetting the other touch targets leaves this material as the one being touched,
                // and the time starts again from 0.
                _touchedIndex = _touchedSlot = -1;
                _touchedMaterial = item;
                _touchedTime = 0;
                _longPressed = false;
            } else if (phase != TouchPhase::Moved) {
                _touchedMaterial = 0;
            }
        });
    }
    _showPay(cost.money);
}

void AccessoryLayer::_onStrengthenOk()
{
    // The checks run in a fixed order and the first that fails decides the message: no base, then
    // materials, then money. An accessory without a cost row ends at the materials check, as
    // canStrengthenWithHeldMaterials refuses it.
    if (!_strengthenBase)
        return _steps.set(Step::NoStrengthenBase);
    const StrengthenCost cost = getAccessoryStrengthenCost(_strengthenBase);
    if (!canStrengthenWithHeldMaterials(_strengthenBase))
        return _steps.set(Step::NoMaterials);
    if (AccountData::getInstance()->getGameMoney() < cost.money)
        return _steps.set(Step::NoMoneyToStrengthen);
    _strengthenWindow.steps.set(WindowStep::Open);
}

void AccessoryLayer::_fillStrengthenConfirmation()
{
    const ui::Element& window = _strengthenWindow.root;
    const auto [before, after] = simulateAccessoryStrengthen(_strengthenBase);
    const AccessoryDataBase* kind = kindOf(&after);
    window["//pq_text"].setText(kind ? kind->name : "");
    Node* holder = window["//pq_MaterialIcon"];
    // The window is filled again for each use, so the icon of the last one has to go before a new
    // one is added.
    holder->removeAllChildren();
    auto* icon = Pemo::AccessoryIcon::create();
    icon->initSetup();
    icon->setupLockUi(Pemo::AccessoryIcon::Mode::ShowLock);
    icon->setAccessoryId(_strengthenBase, Pemo::AccessoryIconInfoType::Level, false, false, false, &_newMarkConductor);
    holder->addChild(icon);
    if (Node* level = icon->tryFind("//ParaNum"))
        ui::Element(level).setTextColor(colourOf(before.accessory_level, after.accessory_level));

    const Rgba levelColour = colourOnPaper(before.accessory_level, after.accessory_level);
    // At the level ceiling a separate node with its own number replaces the plain count; both get
    // the text, and visibility decides which is seen.
    const bool atTop = after.accessory_level >= after.max_level;
    const std::string level = Pemo::decimalToString(after.accessory_level);
    window["//ReinforceNode/pq_ReinforceCountText"].setVisible(!atTop).setText(level).setTextColor(levelColour);
    window["//ReinforceNode/pq_ReinforceCountTextMax"].setVisible(atTop);
    window["//ReinforceNode/pq_ReinforceCountTextMax/pq_Num"].setText(level).setTextColor(levelColour);
    window["//ReinforceNode/pq_ReinforceCountTextMax/max"].setTextColor(levelColour);
    showBalloon(window["//ReinforceNode/pq_ParameterBalloon00"],
                int64_t{after.accessory_level} - before.accessory_level);
    showValues(window, before, after, true);

    const AbilityDataBase* ability = after.getAbilityBasePtr();
    window["//AbilityNode/pq_AbilityIcon"].setVisible(ability != nullptr);
    // The kind decides whether there is an ability section at all, whereas the looked-up ability
    // record supplies the icon and the name.
    if (kind && kind->ability_id > 0) {
        window["//AbilityNode/pq_AbilityName"].setText(ability ? after.getAbilityName() : "(AccessoryData* is null)");
        if (ability)
            window["//AbilityNode/pq_AbilityIcon"].setPicture(Pemo::getAbilityIconFilename(ability->icon_no));
        StringFormatter formatter(&after);
        formatter.setFontColor(Rgba{Rgb{0, 0, 0}});
        formatter.replaceAndSetLetterFormat(window["//AbilityNode/pq_AbilityDiscription"], after.getAbilityText());
        const bool rate = after.isAbilityRate();
        const auto value = [rate](float shown) {
            return Pemo::getAccessoryDetailParameterDecimalString(Pemo::AccessoryIconInfoType::None, shown, rate);
        };
        // A change too small to show in the figures is none.
        ui::Element balloon = window["//AbilityNode/pq_ParameterBalloon"];
        // The formatted strings are compared, not the raw floats, so the balloon agrees with the
        // digits on the screen.
        balloon.setVisible(value(after.abilityValue) != value(before.abilityValue));
        balloon["pq_Number"].setText("+" + value(after.abilityValue - before.abilityValue));
    } else {
        window["//AbilityNode/pq_AbilityName"].setText(Pemo::getAbilitilesDescriptionText_nothing());
        window["//AbilityNode/pq_AbilityDiscription"].setText(Pemo::getAbilitilesDescriptionText_nothing());
        window["//AbilityNode/pq_ParameterBalloon"].hide();
    }

    // The pair is kept from before the request. Simulating again after the reload would start from
    // the raised level and show the following step.
    _strengthenWindow.accessoryId = _strengthenBase;
    _strengthenWindow.before = before;
    _strengthenWindow.after = after;

    // What the cut-scene shows of the change.
    using Figures = AccessoryStrengthenCutsceneIntent::Figures;
    const auto figures = [](const AccessoryData& of) {
        return Figures{.level = of.accessory_level,
                       .attack = of.attack,
                       .hp = of.hp,
                       .heal = of.heal,
                       .luck = of.luck,
                       .abilityValue = of.abilityValue};
    };
    // The materials are still missing from this intent; _sendGrowth adds them when the command
    // goes out.
    _cutsceneIntent = AccessoryStrengthenCutsceneIntent{.accessoryId = _strengthenBase,
                                                        .before = figures(before),
                                                        .after = figures(after)}
                          .toIntent();
}

// Evolution

void AccessoryLayer::_tapOnEvolutionBase(int32_t accessoryId)
{
    // The panel is not switched here, just requested; filling the slots is left to
    // _prepareResources.
    _evolutionBase = accessoryId;
    _requestedPanel = PANEL_EVOLVE;
    SoundUtils::playSe(SE_SYS_TAP_SELECT);
}

void AccessoryLayer::_forgetEvolutionBase()
{
    _evolutionBase = 0;
    // Emptying the slots also takes the resource marks off the list items. The slots stay in use,
    // so their count is unchanged until _prepareResources runs.
    for (size_t n = 0; n < RESOURCE_SLOTS; ++n)
        _emptySlot(n);
}

void AccessoryLayer::_emptySlot(size_t slot)
{
    EvolutionResourceUi& place = _slots[slot];
    // The mark must go while the slot still knows its accessory; after the id is cleared the list
    // item could no longer be found.
    if (place.filled)
        setAccessoryItemPropertyIfInContainer(place.accessoryId, false, false, false);
    place.filled = false;
    place.accessoryId = 0;
    place.redraw = true;
}

void AccessoryLayer::createPresetFromResources()
{
    _preset.clear();
    for (const EvolutionResourceUi& slot : _slots) {
        if (!slot.inUse)
            continue;
        // Empty slots are kept as entries with the id 0, so that _prepareResources can put the
        // gaps back in the same places.
        _preset.push_back({.accessoryId = slot.filled ? slot.accessoryId : 0,
                           .resource = slot.filled,
                           .auxiliary = true,
                           .emptySlot = !slot.filled});
    }
    // Makes the next _prepareResources fill the slots from this list rather than with the best
    // candidates.
    _applyPreset = true;
}

void AccessoryLayer::_prepareResources()
{
    const AccessoryData* base = AccountData::getInstance()->getAccessoryData(_evolutionBase);
    const std::vector<int32_t> candidates = collectEvolutionCandidates(_evolutionBase);
    for (size_t n = 0; n < RESOURCE_SLOTS; ++n) {
        // All slots start empty and out of use, so without a base none is offered.
        _emptySlot(n);
        _slots[n].inUse = false;
    }
    if (base) {
        int32_t running = base->evolve_num;
        size_t usable = 0;
        AccountData* account = AccountData::getInstance();
        for (const int32_t id : candidates) {
            // Slots open just until the candidates would reach the limit. With a base at 0, a
            // limit of 4 and candidates at 0, 0, 1 and 1, the running count goes 1, 2, 4 and three
            // slots open.
            if (usable >= RESOURCE_SLOTS || running >= evolveLimit(*base))
                break;
            EvolutionResourceUi& slot = _slots[usable++];
            slot.inUse = true;
            // The lookup is used unchecked because the candidates were collected from the account
            // in this same call.
            running += account->getAccessoryData(id)->evolve_num + 1;
            // With a preset waiting, this loop settles just how many slots are in use; their
            // contents come from the preset below.
            if (!_applyPreset) {
                slot.filled = true;
                slot.accessoryId = id;
            }
        }
        if (_applyPreset) {
            // Gaps survive if there is room for the whole preset. For A, gap, B, three usable
            // slots give A, gap, B again, while two give A, B, so that a gap does not push out a
            // real resource.
            const bool keepsEmpty = usable >= _preset.size();
            size_t next = 0;
            for (const AccessoryItem& kept : _preset) {
                if (next >= usable)
                    break;
                if (kept.emptySlot) {
                    if (keepsEmpty)
                        ++next;
                    continue;
                }
                const AccessoryData* accessory = account->getAccessoryData(kept.accessoryId);
                // An accessory that has gone or been locked since is skipped without using a slot,
                // and the ones after it move up.
                if (!accessory || accessory->is_locked != 0)
                    continue;
                _slots[next].filled = true;
                _slots[next].accessoryId = kept.accessoryId;
                ++next;
            }
        }
    }
    // The preset is used once; later calls go back to choosing candidates unless a new preset is
    // made.
    _applyPreset = false;
    for (EvolutionResourceUi& slot : _slots) {
        if (slot.filled)
            setAccessoryItemPropertyIfInContainer(slot.accessoryId, false, true, false);
        slot.redraw = true;
    }
    _slotsChanged = true;
}

void AccessoryLayer::_tapOnResource(int32_t accessoryId)
{
    for (size_t n = 0; n < RESOURCE_SLOTS; ++n) {
        // A tap on an accessory that already fills a slot takes it out again. This search must
        // come first, or the same accessory could land in a second slot.
        if (_slots[n].inUse && _slots[n].filled && _slots[n].accessoryId == accessoryId) {
            _emptySlot(n);
            // A slot is free again, so the list no longer needs to be darkened.
            _setDarkVeil(false);
            _slotsChanged = true;
            SoundUtils::playSe(SE_SYS_TAP_SELECT);
            return;
        }
    }
    for (size_t n = 0; n < RESOURCE_SLOTS; ++n) {
        EvolutionResourceUi& slot = _slots[n];
        // The first free slot is taken, so a gap left by a removal is filled before the later
        // ones. If none is free, the tap has no effect and makes no sound.
        if (!slot.inUse || slot.filled)
            continue;
        slot.filled = true;
        slot.accessoryId = accessoryId;
        slot.redraw = true;
        setAccessoryItemPropertyIfInContainer(accessoryId, false, true, false);
        _slotsChanged = true;
        SoundUtils::playSe(SE_SYS_TAP_SELECT);
        // Checked after the new entry is in place, so the tap that fills the last slot also sets
        // the veil.
        const bool full =
            std::ranges::none_of(_slots, [](const EvolutionResourceUi& place) { return place.inUse && !place.filled; });
        _setDarkVeil(full);
        return;
    }
}

void AccessoryLayer::_drawSlot(size_t slot)
{
    EvolutionResourceUi& place = _slots[slot];
    place.redraw = false;
    // A slot out of use shows neither node, an empty one its placeholder and a filled one its
    // icon.
    place.placeholder.setVisible(place.inUse && !place.filled);
    place.icon->setVisible(place.inUse && place.filled);
    if (place.inUse && place.filled)
        place.icon->setAccessoryId(place.accessoryId, infoTypeFor(_nonvolatile.parameters._category._type), false,
                                   false, !_knowledge.isKnown({place.accessoryId}), &_newMarkConductor);
}

void AccessoryLayer::_showEvolution()
{
    const AccessoryData* base = AccountData::getInstance()->getAccessoryData(_evolutionBase);
    _evolutionBaseIcon->setVisible(base != nullptr);
    // The slots are drawn before the base is checked, so they are cleared on the screen even when
    // the base is gone.
    for (size_t n = 0; n < RESOURCE_SLOTS; ++n)
        _drawSlot(n);
    if (!base) {
        _showPreview({}, {}, true);
        _showPay(0);
        return;
    }
    _evolutionBaseIcon->setAccessoryId(_evolutionBase, Pemo::AccessoryIconInfoType::Level, false, false,
                                       !_knowledge.isKnown({_evolutionBase}), &_newMarkConductor);
    // The base must be the first entry, since simulateAccessoryEvolution takes it from there.
    std::vector<int32_t> all{_evolutionBase};
    const std::vector<int32_t> resources = _filledResources();
    all.insert(all.end(), resources.begin(), resources.end());
    const auto [before, after] = simulateAccessoryEvolution(all);
    _showPreview(before, after, true);
    _showPay(getEvolutionCost(_evolutionBase, resources));
}

void AccessoryLayer::_onEvolveOk()
{
    const std::vector<int32_t> resources = _filledResources();
    if (resources.empty())
        return _steps.set(Step::NoResources);
    if (AccountData::getInstance()->getGameMoney() < getEvolutionCost(_evolutionBase, resources))
        return _steps.set(Step::NoMoneyToEvolve);
    // The choice is frozen here: the window, the take-offs and the request all read this copy, so
    // they agree even if the slots change afterwards.
    _evolving = resources;
    _evolveWindow.steps.set(WindowStep::Open);
}

void AccessoryLayer::_fillEvolveConfirmation()
{
    const ui::Element& window = _evolveWindow.root;
    std::vector<int32_t> all{_evolutionBase};
    all.insert(all.end(), _evolving.begin(), _evolving.end());
    const auto [before, after] = simulateAccessoryEvolution(all);
    const AccessoryDataBase* kind = kindOf(&after);
    window["//pq_text"].setText(kind ? kind->name : "");
    Node* holder = window["//pq_MaterialIcon"];
    holder->removeAllChildren();
    auto* icon = Pemo::AccessoryIcon::create();
    icon->initSetup();
    icon->setupLockUi(Pemo::AccessoryIcon::Mode::ShowLock);
    icon->setAccessoryId(_evolutionBase, Pemo::AccessoryIconInfoType::Level, false, false, false, &_newMarkConductor);
    holder->addChild(icon);

    window["//ReinforceNode/pq_ReinforceCountText"]
        .setText(Pemo::decimalToString(after.accessory_level))
        .setTextColor(colourOnPaper(before.accessory_level, after.accessory_level));
    showBalloon(window["//ReinforceNode/pq_ParameterBalloon01"],
                int64_t{after.accessory_level} - before.accessory_level);
    // Here the top is the kind's evolution limit, not the level ceiling that the strengthening
    // window looks at.
    const bool atTop = kind && after.evolve_num >= kind->evolve_num;
    const Rgba evolutionColour = colourOnPaper(before.evolve_num, after.evolve_num);
    const std::string count = Pemo::decimalToString(after.evolve_num);
    window["//EvoNode/pq_EvoCountText"].setVisible(!atTop).setText(count).setTextColor(evolutionColour);
    window["//EvoNode/pq_EvoCountTextMax"].setVisible(atTop);
    window["//EvoNode/pq_EvoCountTextMax/pq_Num"].setText(count).setTextColor(evolutionColour);
    window["//EvoNode/pq_EvoCountTextMax/max"].setTextColor(evolutionColour);
    showBalloon(window["//EvoNode/pq_ParameterBalloon00"], int64_t{after.evolve_num} - before.evolve_num);
    window["//text"].setMessage(MESSAGE_CONSUMED);

    AccessoryEvolutionCutsceneIntent shown{
        .accessoryId = _evolutionBase,
        .before = {.level = before.accessory_level, .maxLevel = before.max_level, .evolveNum = before.evolve_num},
        .after = {.level = after.accessory_level, .maxLevel = after.max_level, .evolveNum = after.evolve_num}};
    // The cut-scene shows the kinds that were used up.
    _evolveWindow.baseId = _evolutionBase;
    _evolveWindow.before = before;
    _evolveWindow.after = after;
    // The list is built anew for each filling, or kinds from an earlier evolution would be shown
    // too.
    _evolveWindow.resourceKinds.clear();
    AccountData* account = AccountData::getInstance();
    for (const int32_t id : _evolving) {
        // The kinds are noted while the resources are still in the account; after the evolution
        // their ids can no longer be looked up.
        if (const AccessoryData* resource = account->getAccessoryData(id))
            _evolveWindow.resourceKinds.push_back(resource->m_accessory_id);
    }
    shown.spent = _evolveWindow.resourceKinds;
    _cutsceneIntent = shown.toIntent();
}

// The requests of both

AccessoryLayer::Window& AccessoryLayer::_growthWindow()
{
    if (_growth == Growth::Evolve)
        return _evolveWindow;
    return _strengthenWindow;
}

void AccessoryLayer::_sendGrowth()
{
    if (_growth == Growth::Evolve) {
        PostDataKVS_evolveAccessory request;
        request.target_user_accessory_id = _evolutionBase;
        // Copies no more ids than the request's array has room for; entries without a resource
        // keep the request's default.
        for (size_t n = 0; n < _evolving.size() && n < request.material_user_accessory_id.size(); ++n)
            request.material_user_accessory_id[n] = _evolving[n];
        return _request.send(this, getServerAPICall(), request);
    }
    AccessoryStrengthenCutsceneIntent spent;
    // The cost is read before the command is sent. After the reload the accessory has a new level,
    // and the lookup would give the materials of the next step.
    for (const auto& [item, count] : getAccessoryStrengthenCost(_strengthenBase).materials)
        spent.spent.push_back(item);
    spent.writeTo(_cutsceneIntent);
    PostDataKVS_growAccessory request;
    request.user_accessory_id = _strengthenBase;
    _request.send(this, getServerAPICall(), request);
}

// A growth: the wearers of the accessories that it uses up take them off, one request each (a strengthening uses up
// none), then its command is sent, the account is read again and the cut-scene shows it. A refused command closes the
// window where it stands; after a failed take-off or reload the window closes and the lists are built again.
bool AccessoryLayer::_runGrowthStep(Step step)
{
    const bool evolution = _growth == Growth::Evolve;
    switch (step) {
    case Step::GrowthBegin: _steps.go(Step::GrowthFindWearers); return true;
    case Step::GrowthFindWearers:
        // A strengthening passes an empty list, so there is nobody to take anything off and the
        // next step goes straight to sending.
        _findWearers(evolution ? _evolving : std::vector<int32_t>{});
        _steps.go(Step::GrowthUnequip);
        return true;
    case Step::GrowthUnequip: {
        // This step and GrowthAwaitUnequip take turns until the list is empty: two wearers mean
        // two requests, each answered before the next is sent.
        if (_unequips.empty()) {
            _steps.go(Step::GrowthSend);
            return true;
        }
        const Communication::WhoIsEquipping wearer = _unequips.back();
        // The entry is removed before its request goes out, so coming back to this step after a
        // success moves on to the next wearer.
        _unequips.pop_back();
        PostDataKVS_equipAccessory request;
        request.m_unit_id = wearer.unitId;
        // The id 0 in place of an accessory empties the slot.
        request.user_accessory_id = 0;
        // The wearer's slot counts from 0 and the request's from 1, so slot 0 is sent as 1.
        request.slot_no = wearer.slot + 1;
        _request.send(this, getServerAPICall(), request);
        _steps.go(Step::GrowthAwaitUnequip);
        return true;
    }
    case Step::GrowthAwaitUnequip:
        // While the request is pending the step stays the same, and the check is simply made again
        // on the next run.
        if (!_request.pending())
            _steps.go(_request.succeeded() ? Step::GrowthUnequip : Step::GrowthFailed);
        return true;
    case Step::GrowthSend:
        _sendGrowth();
        _steps.go(Step::GrowthAwaitAnswer);
        return true;
    case Step::GrowthAwaitAnswer:
        // The answer must be complete before succeeded is read, so a pending request leaves at
        // once.
        if (_request.pending())
            return true;
        if (_request.succeeded()) {
            _steps.go(Step::GrowthReload);
        } else {
            _growthWindow().steps.set(WindowStep::Close);
            _steps.go(Step::AwaitDialogs);
        }
        return true;
    case Step::GrowthReload:
        // An evolution removes accessories from the account and reads all user data again, while a
        // strengthening settles for the smaller, frequently used set.
        if (evolution)
            _request.send(this, getServerAPICall(), PostDataKVS_getAllUserData());
        else
            _request.send(this, getServerAPICall(), PostDataKVS_getFreqUsedUserData());
        _steps.go(Step::GrowthAwaitReload);
        return true;
    case Step::GrowthAwaitReload:
        if (!_request.pending())
            _steps.go(_request.succeeded() ? Step::GrowthLeave : Step::GrowthFailed);
        return true;
    case Step::GrowthLeave:
        // The cut-scene gets the intent prepared by the confirmation, so its before figures are
        // still the old ones although the account has been read again.
        _switchScene(evolution ? SCENE_ACCESSORY_EVOLUTION_CUTSCENE : SCENE_ACCESSORY_STRENGTHEN_CUTSCENE,
                     &_cutsceneIntent);
        _steps.go(Step::Left);
        return true;
    case Step::GrowthFailed:
        _growthWindow().steps.set(WindowStep::Close);
        _steps.go(Step::GrowthFailedDone);
        return true;
    case Step::GrowthFailedDone:
        // Runs one step after the window was told to close, and brings the lists in line with what
        // the account now holds.
        _rebuildAfterResult();
        _steps.go(Step::AwaitDialogs);
        return true;
    // False tells the caller that the step does not belong to a growth and has to be handled
    // elsewhere.
    default: return false;
    }
}
