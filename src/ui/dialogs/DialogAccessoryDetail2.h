#pragma once

#include "data/account/records/UnitData.h"
#include "ui/dialogs/DetailLayout.h"
#include "ui/dialogs/DialogBase.h"
#include "ui/dialogs/DialogSteps.h"
#include "ui/nodes/TNodeObject.h"
#include "ui/pemo/beat/Beat.h"
#include "ui/pemo/nodes/ConnectingLayoutControl.h"
#include "ui/steps/RequestStep.h"

struct AccessoryDataBase;

namespace Pemo {
class AccessoryIcon;
}

/// One accessory in a small scroll: icon, name, strengthening and evolution counts, the four values, the ability, and
/// the strengthen and evolve buttons. On one of the player's own it sets the padlock on the icon, and tells the server
/// when it closes. By master id it only shows.
///
/// A host keeps one: `setup` once, then per showing `setArg_byAccId` or `setArg_byAccBaseId` and `openDialog`. It
/// reads `getResult` in the finished callback.
class DialogAccessoryDetail2 : public TNodeObject<DialogAccessoryDetail2, DialogBase> {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/21_accessory/ui_21_AccessoryDetail.csb";
    static constexpr const char* CSB_FILE_NAME_NEW_MARK = "menu/00_common/ui_00_New_IconMove.csb";

    enum ResultKind : int32_t { RESULT_NONE = 0, RESULT_STRENGTHEN = 1, RESULT_EVOLVE = 2 };
    struct Result {
        int32_t result = RESULT_NONE;
        int32_t accessoryId = 0;  ///< of an owned showing
        bool canChangeLock = false;
    };

    /// The switches of strengthening and evolving an accessory, which the accessory scene reports as its own; both
    /// are off in this game, and only tests turn them on.
    static inline bool strengthenEnabled = false;
    static inline bool evolveEnabled = false;

    /// From filling the layout as it opens to rolling the scroll up; a lock changed on the icon is sent on the way.
    enum class Step : int32_t {
        Idle = 0,
        Build = 1,
        Appear = 2,
        Open = 5,
        CloseBegin = 6,
        Send = 7,
        Wait = 8,
        Finish = 11,
        LeaveOrClose = 12,
        Close = 13,
        Done = 14,
    };

    void setup();
    void setArg_byAccBaseId(int32_t accessoryId, bool isNew);
    void setArg_byAccId(ServerAPICall* call, int32_t userAccessoryId);
    void setCloseTouchedFunc(Callback callback) { _parts.onCloseTouched = std::move(callback); }
    void setFinishedFunc(Callback callback) { _parts.onFinished = std::move(callback); }
    Result getResult() const { return _result; }
    bool isSomethingBusy() const { return _lock.pending(); }
    bool closeSomething();
    /// Does nothing: the dialog closes by its own buttons, `closeSomething` and its states.
    void closeDialog(bool force = false) override;
    void update(float dt) override;
    void onExit() override;

    Step getState() const { return _steps.state(); }

private:
    enum class Mode { None, Owned, Master };

    void _build();
    void _fill();
    void _wireGrowthButtons(bool owned);
    AccessoryData _shownAccessory(bool owned) const;
    void _showValues(const AccessoryData& shown, const AccessoryDataBase& base);
    void _showAbility(const AccessoryData& shown, const AccessoryDataBase& base);
    void _showIcon(bool owned);
    void _wireButton(const char* name, int32_t result, bool enabled, bool showsBalloon, int32_t balloonMessage);
    void _sendLock();
    engine::Node* _find(const std::string& name) { return _parts.find(name); }

    Mode _mode = Mode::None;
    int32_t _accessoryId = 0;  // owned id or master id, by the mode
    bool _isNew = false;
    ServerAPICall* _call = nullptr;

    Result _result;
    bool _leaving = false;
    bool _lockedAtBuild = false;
    ui::DialogSteps<Step> _steps{Step::Idle};
    ui::RequestStep _lock;

    ui::DetailParts _parts;
    engine::Node* _clipInner = nullptr;
    Pemo::AccessoryIcon* _icon = nullptr;
    Pemo::Conductor _conductor;
    Pemo::ConnectingLayoutControl _connecting;
};
