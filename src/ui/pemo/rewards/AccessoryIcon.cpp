/*
 * Fills an accessory's icon from a master id, an owned accessory's id or a record, and keeps its
 * lock marks current. The three ways share showValues, but only setAccessoryId leaves an id for
 * the lock; the other two end in _dropOwner. The marks follow from the mode, that id and the
 * account's record, so updateLockUi has to run after any of them changes. Live icons stand in
 * accessoryIconList, through which updateAllLockUi reaches them.
 */
#include "ui/pemo/rewards/AccessoryIcon.h"

#include "data/account/AccountData.h"
#include "ui/Ui.h"
#include "ui/pemo/beat/Beat.h"

using namespace engine;

namespace Pemo {
namespace {

std::string getValueText(const AccessoryData* accessory, AccessoryIconInfoType shown)
{
    // A level of 0 is left blank instead of being written as a number.
    if (!accessory || (shown == AccessoryIconInfoType::Level && accessory->accessory_level == 0))
        return {};
    return getAccessoryIconInfoDecimalString(shown, getValueForAccessoryIconText(accessory, shown), false);
}

void showValues(AccessoryIconNode& icon, const AccessoryData* accessory, AccessoryIconInfoType shown, bool gray,
                bool selected, bool isNew, const Conductor* conductor)
{
    icon.setupNewIconOnly(isNew);
    if (conductor)
        conductor->adjust(icon.getNewMark().getTimeline());
    icon.setupEvolutionCountOnly(accessory ? accessory->evolve_num : 0);
    icon.setupParamaterOnly(getValueText(accessory, shown));
    // Selection wins over graying: an icon that is both stays in colour and carries the
    // exclamation mark.
    icon.switchIconGrayOut(gray && !selected);
    icon.setDrawExclamationMark(selected);
}

}  // namespace

void setAccessoryBaseIdToAccessoryIconNode(AccessoryIconNode* icon, int32_t accessoryId, bool, bool, bool, bool isNew,
                                           Conductor* conductor)
{
    // Nothing more is touched if the picture could not be set up. With no record, the evolution
    // count becomes 0 and the text empty.
    if (icon && icon->setupIconOnly(accessoryId))
        showValues(*icon, nullptr, AccessoryIconInfoType::None, false, false, isNew, conductor);
}

AccessoryIcon::AccessoryIcon()
{
    accessoryIconList.push_back(this);
}

AccessoryIcon::~AccessoryIcon()
{
    // Must happen before the icon is gone, or updateAllLockUi would call through a dangling
    // pointer.
    std::erase(accessoryIconList, this);
}

void AccessoryIcon::setAccessoryBaseId(int32_t accessoryId, bool, bool, bool isNew, Conductor* conductor)
{
    setAccessoryBaseIdToAccessoryIconNode(this, accessoryId, false, false, false, isNew, conductor);
    _dropOwner();
}

void AccessoryIcon::setAccessoryId(int32_t userAccessoryId, AccessoryIconInfoType shown, bool gray, bool selected,
                                   bool isNew, Conductor* conductor)
{
    if (const AccessoryData* accessory = AccountData::getInstance()->getAccessoryData(userAccessoryId)) {
        setupIconOnlyFromUserAccessory(userAccessoryId);
        showValues(*this, accessory, shown, gray, selected, isNew, conductor);
        setupEquippedCharaIconOnly(FIND_WEARER);
        setDrawCharaIcon(true);
    }
    // Done even when the player does not own the accessory: the picture stays as it was, and both
    // lock marks are hidden because no record is found.
    setAccIdForLock(userAccessoryId);
}

void AccessoryIcon::setAccessoryData(const AccessoryData* accessory, AccessoryIconInfoType shown, bool gray,
                                     bool selected, bool isNew, Conductor* conductor)
{
    if (accessory) {
        setupIconOnly(accessory->m_accessory_id);
        showValues(*this, accessory, shown, gray, selected, isNew, conductor);
    }
    _dropOwner();
}

// Removes what an earlier setAccessoryId may have left on a reused icon: the wearer's picture and
// the id for the lock.
void AccessoryIcon::_dropOwner()
{
    setupEquippedCharaIconOnly(0);
    setDrawCharaIcon(false);
    clearAccIdForLock();
}

void AccessoryIcon::_setStyle(bool marked, bool gray)
{
    setDrawExclamationMark(marked);
    switchIconGrayOut(gray);
}

void AccessoryIcon::setupLockUi(Mode mode)
{
    _mode = mode;
    enableToChangeLock();
    // Takes away the callback of an earlier ToggleLock, which would otherwise go on toggling in
    // the new mode.
    setTouchCallback(nullptr);
    if (mode == Mode::ToggleLock) {
        setTouchCallback([this](TouchPhase phase) {
            // _canChangeLock is read at the tap, so a later change of it counts without another
            // setup.
            if (phase == TouchPhase::Ended && _canChangeLock)
                _toggleLock();
        });
    }
    updateLockUi();
}

void AccessoryIcon::_toggleLock()
{
    AccessoryData* accessory = _getLockRecord();
    if (!accessory)
        return;
    // Changes the account's record in place. Only this icon is redrawn below; others showing the
    // same accessory need updateAllLockUi.
    accessory->is_locked = accessory->is_locked ? 0 : 1;
    SoundUtils::playSe(SE_SYS_TAP_SELECT);
    updateLockUi();
}

void AccessoryIcon::setAccIdForLock(int32_t userAccessoryId)
{
    _lockId = userAccessoryId;
    updateLockUi();
}

// Looked up each time, since every answer of the server may replace the records.
AccessoryData* AccessoryIcon::_getLockRecord() const
{
    // An id of 0 or less stands for no accessory.
    return _lockId > 0 ? AccountData::getInstance()->getAccessoryData(_lockId) : nullptr;
}

bool AccessoryIcon::isLocked() const
{
    const AccessoryData* accessory = _getLockRecord();
    return accessory && accessory->is_locked;
}

void AccessoryIcon::updateLockUi()
{
    // ToggleLock shows one of the two marks, provided that the record exists; ShowLock shows the
    // closed lock or nothing; in other modes both are hidden.
    const bool toggles = _mode == Mode::ToggleLock && _getLockRecord();
    _layout["//pq_lockicon"].setVisible((toggles || _mode == Mode::ShowLock) && isLocked());
    _layout["//pq_unlockicon"].setVisible(toggles && !isLocked());
}

void AccessoryIcon::updateAllLockUi()
{
    for (AccessoryIcon* icon : accessoryIconList)
        icon->updateLockUi();
}

}  // namespace Pemo
