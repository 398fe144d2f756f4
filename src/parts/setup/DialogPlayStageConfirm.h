#pragma once

#include "data/master/AssetObjectData.h"
#include "ui/dialogs/DialogBase.h"
#include "ui/nodes/TNodeObject.h"

/// Asks whether to start a battle, with what it costs beside what the player holds.
class DialogPlayStageConfirm : public TNodeObject<DialogPlayStageConfirm, DialogBase> {
public:
    DialogPlayStageConfirm() : TNodeObject({.opening = DialogOpening::Unrolled}) {}
    static constexpr const char* CSB_FILE_NAME = "menu/00_common/dialog/DialogCommon_3.csb";
    static constexpr int32_t HAVE_LIMIT = 999;

    /// What the cost is paid in.
    enum eCONSUME_TYPE : int32_t {
        CONSUME_STAMINA = 0,
        CONSUME_KEY = 1,
        CONSUME_BATTLE_POINT = 2,
        CONSUME_OKOME_KEY = 3,
        CONSUME_OVAL_KEY = 4,
        CONSUME_MATERIAL_KEY = 5,
        CONSUME_LIVE_TICKET = 6,
    };

    void setup();
    /// What is held shows no more than 999.
    void setDrawValue(int32_t need, int32_t have, eCONSUME_TYPE type, bool comma);
    void setDrawValueByServerObjectType(int32_t need, int32_t have, eServerObjectType type, int32_t id, bool comma);

    void closeDialog(bool force = false) override { DialogBase::closeDialog(force); }

    int32_t getLastConsumeType() const { return _lastConsumeType; }

    /// In groups of three digits with separators, or plain.
    static std::string formatNumber(int64_t number, bool comma);

private:
    void _showIcons(const std::string& frame);

    ui::Element _needNum;
    ui::Element _ownNum;
    ui::Element _needIcon;
    ui::Element _ownIcon;
    ui::Element _needTitle;
    ui::Element _ownTitle;
    int32_t _lastConsumeType = -1;
};
