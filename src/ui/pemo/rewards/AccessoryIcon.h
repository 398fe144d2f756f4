#pragma once

#include "ui/icons/objects/AccessoryIconNode.h"
#include "ui/pemo/text/Formats.h"

namespace Pemo {

class Conductor;

/// An accessory icon with a padlock. Call initSetup before filling it.
class AccessoryIcon : public TNodeObject<AccessoryIcon, AccessoryIconNode> {
public:
    enum class Mode : int32_t {
        Hidden = 1,
        ShowLock = 2,    ///< A locked accessory has a padlock.
        ToggleLock = 3,  ///< Every one has, open or shut, and a tap flips it. Telling the server is the screen's job.
    };

    /// Every icon that is alive.
    static inline std::vector<AccessoryIcon*> accessoryIconList;

    AccessoryIcon();
    ~AccessoryIcon() override;

    /// By master id, with no value. The two flags are ignored.
    void setAccessoryBaseId(int32_t accessoryId, bool gray, bool selected, bool isNew, Conductor* conductor = nullptr);
    /// One of the player's, with its wearer and padlock.
    void setAccessoryId(int32_t userAccessoryId, AccessoryIconInfoType shown, bool gray, bool selected, bool isNew,
                        Conductor* conductor = nullptr);
    /// Anybody's, with neither.
    void setAccessoryData(const AccessoryData* accessory, AccessoryIconInfoType shown, bool gray, bool selected,
                          bool isNew, Conductor* conductor = nullptr);

    void setStyleToDefault() { _setStyle(false, false); }
    void setStyleToSelected() { _setStyle(true, false); }
    void setStyleToGrayouted() { _setStyle(false, true); }

    /// Replaces the touch callback.
    void setupLockUi(Mode mode);
    void setAccIdForLock(int32_t userAccessoryId);
    void clearAccIdForLock() { setAccIdForLock(0); }
    bool isLocked() const;
    void updateLockUi();
    static void updateAllLockUi();
    /// These two apply only in ToggleLock.
    void enableToChangeLock() { _canChangeLock = _mode == Mode::ToggleLock; }
    void disableToChangeLock() { _canChangeLock = false; }

private:
    AccessoryData* _getLockRecord() const;
    void _toggleLock();
    void _dropOwner();
    void _setStyle(bool marked, bool gray);

    int32_t _lockId = 0;
    Mode _mode = Mode::Hidden;
    bool _canChangeLock = false;
};

/// The picture alone, by master id. The three flags are ignored.
void setAccessoryBaseIdToAccessoryIconNode(AccessoryIconNode* icon, int32_t accessoryId, bool, bool, bool, bool isNew,
                                           Conductor* conductor = nullptr);

}  // namespace Pemo
