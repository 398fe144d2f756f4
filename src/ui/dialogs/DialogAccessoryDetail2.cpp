/*
 * Runs the accessory dialog as a chain of states that update() moves along. A setArg method
 * chooses the mode and the id, Build loads and fills the layout, and a touch in Open only notes
 * the result and sets CloseBegin. The closing states send a changed lock, wait for the answer,
 * call the finished callback and close the scroll. Many cases fall through to the next, so several
 * states can pass in one update.
 */
#include "ui/dialogs/DialogAccessoryDetail2.h"

#include "base/text/StringFormatter.h"
#include "data/account/AccountData.h"
#include "data/master/ConstData.h"
#include "data/master/records/AccessoryRecords.h"
#include "data/master/records/SkillRecords.h"
#include "net/call/ServerAPICall.h"
#include "net/requests/UnitRequests.h"
#include "ui/Ui.h"
#include "ui/dialogs/DetailLayout.h"
#include "ui/dialogs/GeneratedLayout.h"
#include "ui/dialogs/ScrollDialogSteps.h"
#include "ui/pemo/numbers/Colors.h"
#include "ui/pemo/rewards/AccessoryChecks.h"
#include "ui/pemo/rewards/AccessoryIcon.h"
#include "ui/pemo/text/Formats.h"
#include "ui/pemo/text/Names.h"
#include "ui/pemo/text/PicturePaths.h"

using namespace engine;

namespace {

constexpr const char* NODE_FRAME = "pq_ScrollFrame_S";
constexpr int32_t MESSAGE_TITLE = 150003;
constexpr int32_t MESSAGE_CAN_STRENGTHEN = 150037;
constexpr int32_t MESSAGE_CAN_EVOLVE = 150038;
constexpr int32_t LOCK_CALLBACK = 0;
constexpr Rgb GREYED{127, 127, 127};

using Step = DialogAccessoryDetail2::Step;

}  // namespace

void DialogAccessoryDetail2::setup()
{
    // The states move only in update(), so the dialog would never build without this.
    scheduleUpdate();
    _parts.addRoots(*this, _content, "DialogAccessoryDetail2");
    ui::Element beat = ui::load(CSB_FILE_NAME_NEW_MARK, this);
    // The layout stays hidden; its looping timeline is what is wanted, as the leader of the
    // conductor that _showIcon hands to the icon.
    beat.hide();
    beat["Node"].loop("loop");
    _conductor.setLeader(beat["Node"].getTimeline());
}

void DialogAccessoryDetail2::setArg_byAccBaseId(int32_t accessoryId, bool isNew)
{
    _mode = Mode::Master;
    _accessoryId = accessoryId;
    _isNew = isNew;
    // A showing by master id sends nothing, so the call of an earlier owned showing is dropped.
    _call = nullptr;
}

void DialogAccessoryDetail2::setArg_byAccId(ServerAPICall* call, int32_t userAccessoryId)
{
    // _isNew keeps its former value here, which does no harm: _showIcon reads it only for a master
    // id.
    _mode = Mode::Owned;
    _accessoryId = userAccessoryId;
    _call = call;
    _connecting.setup(call, 3);
}

void DialogAccessoryDetail2::closeDialog(bool /*force*/) {}

bool DialogAccessoryDetail2::closeSomething()
{
    // While the lock request is out this answers true without closing anything, so the host's back
    // press ends here and the dialog stays until the answer has come.
    return _lock.pending() || _parts.closeIfShown(*this);
}

void DialogAccessoryDetail2::_build()
{
    // The layout is loaded once and kept, and later showings only fill it again. After a failed
    // load the layout is still null, so the next Build tries once more.
    if (_parts.layout || !_parts.load(CSB_FILE_NAME))
        return;
    _icon = Pemo::AccessoryIcon::create();
    _icon->initSetup();
    ui::Element(_find("pq_MaterialIcon")).addChild(_icon);
    _clipInner = ui::moveIntoGeneratedLayout(_parts.layout, _parts.nodes, {"fade", NODE_FRAME, "Panel"},
                                             "/Node/pq_ScrollFrame_S/Panel/Node");
    ui::onDetailClose(_parts.layout, _parts.nodes, [this] {
        // Touches count only in Open. One that comes while the scroll unrolls, or a second one
        // while it closes, does nothing.
        if (!_steps.is(Step::Open))
            return;
        SoundUtils::playSe(SE_SYS_CANSEL);
        if (_parts.onCloseTouched)
            _parts.onCloseTouched();
        _steps.set(Step::CloseBegin);
    });
}

// Sets one growth button for the present showing. A disabled button is greyed but stays in place,
// with a handler that refuses the touch. The handler keeps the values of result and enabled from
// this call, so _fill has to wire both buttons again at each showing.
void DialogAccessoryDetail2::_wireButton(const char* name, int32_t result, bool enabled, bool showsBalloon,
                                         int32_t balloonMessage)
{
    const ui::Element holder = _find(name);
    holder.setColor(enabled ? Rgb{255, 255, 255} : GREYED);
    const ui::Element balloon = holder.optional("pq_NumberBalloon");
    balloon.setVisible(enabled && showsBalloon);
    // The balloon's text is set only when the balloon shows, which takes both an enabled button
    // and enough materials or resources.
    if (enabled && showsBalloon)
        balloon.optional("value").setMessage(balloonMessage);
    auto* button = holder.find<Widget>("Button");
    if (!button)
        return;
    button->setOnTouch([this, result, enabled](Widget*, TouchPhase phase) {
        if (phase != TouchPhase::Ended || !enabled || _mode != Mode::Owned || _leaving || !_steps.is(Step::Open))
            return;
        // Set by the first button that is taken, so that a touch on the other one cannot replace
        // the result. _fill clears it for the next showing.
        _leaving = true;
        _result.result = result;
        _result.accessoryId = _accessoryId;
        // The lock is compared and sent in a later state, so it must not change any more once the
        // player has chosen to leave.
        if (_icon)
            _icon->disableToChangeLock();
        SoundUtils::playSe(SE_SYS_OK);
        // The result must be complete before this, because the host reads it in the callback that
        // the Finish state calls.
        _steps.set(Step::CloseBegin);
    });
}

// Runs at each showing on the same nodes, so it resets what the last one left: the result, the
// lock mode, the buttons and _leaving. It expects _build to have made the icon.
void DialogAccessoryDetail2::_fill()
{
    const bool owned = _mode == Mode::Owned;
    _icon->setupLockUi(owned ? Pemo::AccessoryIcon::Mode::ToggleLock : Pemo::AccessoryIcon::Mode::ShowLock);
    _result = {};
    _result.canChangeLock = owned;

    _wireGrowthButtons(owned);
    const AccessoryData shown = _shownAccessory(owned);
    // Without a base record there is nothing to take the name, limits and rate flags from, so the
    // values and the ability are skipped.
    if (const AccessoryDataBase* base = shown.accessoryBase) {
        _showValues(shown, *base);
        _showAbility(shown, *base);
    }
    _showIcon(owned);
    _leaving = false;
}

// Strengthening and evolution, offered for an owned accessory that can still grow.
void DialogAccessoryDetail2::_wireGrowthButtons(bool owned)
{
    // The order of the tests matters: for a master showing _accessoryId holds a master id, and &&
    // stops at owned before the checks could take it for the id of an owned accessory.
    const bool canStrengthen = owned && !Pemo::isAccessoryMaxStrengthened(_accessoryId) && strengthenEnabled;
    const bool canEvolve = owned && !Pemo::isAccessoryMaxEvolved(_accessoryId) && evolveEnabled;
    _wireButton("StrengthenButton", RESULT_STRENGTHEN, canStrengthen,
                canStrengthen && Pemo::hasEnoughMaterialsToStrengthenAccessory(_accessoryId), MESSAGE_CAN_STRENGTHEN);
    _wireButton("EvolutionButton", RESULT_EVOLVE, canEvolve,
                canEvolve && Pemo::hasEnoughResourcesToEvolveAccessory(_accessoryId), MESSAGE_CAN_EVOLVE);
}

// What is shown: the owned accessory as it stands, or the master's first values.
AccessoryData DialogAccessoryDetail2::_shownAccessory(bool owned) const
{
    // An id that is not found gives back a default record, and _fill then looks at its
    // accessoryBase. The owned record is copied, so showing it cannot change the account's data.
    AccessoryData shown;
    if (owned) {
        if (const AccessoryData* accessory = AccountData::getInstance()->getAccessoryData(_accessoryId))
            shown = *accessory;
    } else if (const AccessoryDataBase* base = ConstData::getInstance()->getAccessoryBase(_accessoryId)) {
        // The master has starting values but no growth, so the level and the evolution count are
        // not set here.
        shown.m_accessory_id = base->accessory_id;
        shown.max_level = base->max_level;
        shown.hp = base->hp_base;
        shown.attack = base->atk_base;
        shown.heal = base->heal_base;
        shown.luck = base->luck_base;
        shown.abilityValue = static_cast<float>(base->ability_base);
        shown.accessoryBase = base;
    }
    return shown;
}

// The name, the growth counts and the four values.
void DialogAccessoryDetail2::_showValues(const AccessoryData& shown, const AccessoryDataBase& base)
{
    ui::Element(_find("TitleText")).setMessage(MESSAGE_TITLE);
    ui::Element(_find("pq_text")).setText(base.name);
    // The count comes first and its limit second: level 3 with a limit of 20 reads 3/20. The
    // level's limit comes from the shown record, while the evolution limit below comes from the
    // base.
    ui::Element(_find("pq_ReinforceCountText"))
        .setText(Pemo::decimalToString(shown.accessory_level) + "/" + Pemo::decimalToString(shown.max_level));
    ui::Element(_find("pq_EvoCountText"))
        .setText(Pemo::decimalToString(shown.evolve_num) + "/" + Pemo::decimalToString(base.evolve_num));
    // The master's rate flags are integers: 0 gives a plain number, and anything else has the
    // value written as a rate.
    const auto value = [](Pemo::AccessoryIconInfoType type, double number, int32_t isRate) {
        return Pemo::getAccessoryDetailParameterDecimalString(type, number, isRate != 0);
    };
    ui::Element(_find("pq_PowerCountText"))
        .setText(value(Pemo::AccessoryIconInfoType::Attack, shown.attack, base.is_atk_rate));
    ui::Element(_find("pq_HpCountText")).setText(value(Pemo::AccessoryIconInfoType::Hp, shown.hp, base.is_hp_rate));
    ui::Element(_find("pq_HeartCountText"))
        .setText(value(Pemo::AccessoryIconInfoType::Heal, shown.heal, base.is_heal_rate));
    ui::Element(_find("pq_LuckCountText"))
        .setText(value(Pemo::AccessoryIconInfoType::Luck, shown.luck, base.is_luck_rate));
}

// The ability's name, icon and text, or the text for none.
void DialogAccessoryDetail2::_showAbility(const AccessoryData& shown, const AccessoryDataBase& base)
{
    ui::Element(_find("AbilityNode")).show();
    const ui::Element name = _find("pq_AbilityName"), text = _find("pq_AbilityDiscription"),
                      icon = _find("pq_AbilityIcon");
    // An ability id of 0 stands for no ability: the icon goes, and the name and the description
    // both get the wording for none.
    if (base.ability_id == 0) {
        icon.hide();
        text.show();
        name.setText(Pemo::getAbilitilesDescriptionText_nothing());
        text.setText(Pemo::getAbilitilesDescriptionText_nothing());
        return;
    }
    // The nodes are used again from showing to showing, so what an accessory without an ability
    // has hidden must be shown again.
    name.show();
    icon.show();
    text.show();
    if (const AbilityDataBase* ability = shown.getAbilityBasePtr()) {
        name.setText(shown.getAbilityName());
        StringFormatter formatter;
        formatter.setFontColor(colors::black);
        // The inner formatter makes the ability's text from the shown accessory, and the outer one
        // writes it into the node in black.
        formatter.replaceAndSetLetterFormat(text, StringFormatter().replaceAbilityTextFromAccessory(&shown));
        icon.setPicture(Pemo::getAbilityIconFilename(ability->icon_no));
    }
}

// The icon: an owned accessory's, whose lock can be changed, or the master's.
void DialogAccessoryDetail2::_showIcon(bool owned)
{
    if (owned) {
        _icon->setAccessoryId(_accessoryId, Pemo::AccessoryIconInfoType::Level, false, false, false, &_conductor);
        _icon->setAccIdForLock(_accessoryId);
        _icon->updateLockUi();
        // Remembers the lock as it stood at opening, for the Send state to compare. An accessory
        // opened locked, then unlocked and locked again, counts as unchanged and sends nothing. It
        // is read after the icon has its id, or it would belong to the accessory before.
        _lockedAtBuild = _icon->isLocked();
        _icon->enableToChangeLock();
        _result.accessoryId = _accessoryId;
    } else {
        _icon->setAccessoryBaseId(_accessoryId, false, false, _isNew, &_conductor);
        // The icon may still hold the lock id of an earlier owned showing, which must not be tied
        // to a master record.
        _icon->clearAccIdForLock();
        _lockedAtBuild = false;
        _icon->disableToChangeLock();
    }
}

void DialogAccessoryDetail2::_sendLock()
{
    PostDataKVS_lockAccessory request;
    // The id goes into just one of the request's two lists: the lock list when the icon is locked
    // now, otherwise the unlock list.
    const bool locked = _icon->isLocked();
    (locked ? request.lock_user_accessory_ids : request.unlock_user_accessory_ids).push_back(_accessoryId);
    // Copied for the callback, which captures no this: a later setArg may change _accessoryId
    // before the answer comes.
    const int32_t accessoryId = _accessoryId;
    _lock.send(
        this, _call, request,
        [accessoryId, locked](HttpResponse* response) {
            // The icon flipped the record when it was touched; the server did not take it, so put it back.
            if (!response) {
                // Looked up again by id, since the record may be gone by now. If the request was
                // to lock, is_locked goes back to 0; if it was to unlock, back to 1.
                if (AccessoryData* record = AccountData::getInstance()->getAccessoryData(accessoryId))
                    record->is_locked = locked ? 0 : 1;
                Pemo::AccessoryIcon::updateAllLockUi();
            }
        },
        LOCK_CALLBACK);
}

void DialogAccessoryDetail2::onExit()
{
    // Off the screen it updates no more: the call's loading display that it shows would stay, and take every touch.
    _connecting.endImmediate();
    DialogBase::onExit();
}

void DialogAccessoryDetail2::update(float dt)
{
    _connecting.update(dt);
    _steps.tick(dt);
    Timeline* frame = _parts.frame(NODE_FRAME);
    switch (_steps.state()) {
    case Step::Build:
        _build();
        // A missing layout takes the ordinary closing path, so the host still gets its finished
        // callback. With no icon made, the Send state has nothing to compare and sends nothing.
        if (!_parts.layout) {
            _steps.set(Step::CloseBegin);
            break;
        }
        _fill();
        ui::rollUpScroll(_parts.layout, frame);
        _steps.set(Step::Appear);
        [[fallthrough]];
    case Step::Appear:
        // Called in each update with the time spent in the state, until it answers that the scroll
        // is open. Only then do the buttons accept a touch.
        if (ui::unrollScroll(_parts.layout, frame, _steps.time()))
            _steps.set(Step::Open);
        break;
    case Step::Open: break;
    case Step::CloseBegin: _steps.set(Step::Send); [[fallthrough]];
    case Step::Send:
        // Sends only for an owned accessory whose lock differs from the one at opening, and only
        // with a call to send through. Opened unlocked and closed locked makes one request; closed
        // as it was opened makes none.
        if (_mode == Mode::Owned && _icon && _icon->isLocked() != _lockedAtBuild && _call) {
            _sendLock();
            _steps.set(Step::Wait);
        } else {
            _steps.set(Step::Finish);
        }
        [[fallthrough]];
    case Step::Wait:
        // When nothing was sent this passes at once. After a send the dialog is held here, so the
        // finished callback runs only when the lock has been answered.
        if (_lock.pending())
            break;
        _steps.set(Step::Finish);
        [[fallthrough]];
    case Step::Finish:
        // notify keeps the dialog alive while the host's callback runs, so the lines after it may
        // still use members. With no callback nobody acts on a chosen button, so the result is
        // cleared and the dialog goes on to close.
        if (_parts.onFinished)
            notify(_parts.onFinished);
        else
            _result.result = RESULT_NONE;
        _steps.set(Step::LeaveOrClose);
        [[fallthrough]];
    case Step::LeaveOrClose:
        // With strengthening or evolving chosen, the dialog ends in Done without rolling up or
        // closing; what follows is left to the host, which has read the result.
        if (_result.result == RESULT_STRENGTHEN || _result.result == RESULT_EVOLVE) {
            _steps.set(Step::Done);
            break;
        }
        _steps.set(Step::Close);
        [[fallthrough]];
    case Step::Close:
        _parts.close(*this, frame);
        _steps.set(Step::Done);
        break;
    case Step::Done: break;
    case Step::Idle: _steps.set(Step::Done); break;
    }

    _steps.follow(
        *this, _parts.root, Step::Build, Step::CloseBegin,
        {Step::CloseBegin, Step::Send, Step::Wait, Step::Finish, Step::LeaveOrClose, Step::Close, Step::Done});
}
