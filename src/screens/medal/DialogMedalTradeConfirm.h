#pragma once

#include "data/account/records/ShopData.h"
#include "ui/dialogs/DialogBase.h"
#include "ui/nodes/TNodeObject.h"
#include "ui/pemo/nodes/DetailDialogs.h"

class DialogShortageResult;

/// Asks before one trade of the medal exchange: the reward as its row, the medals of its kind that the player holds,
/// and Yes or No. Yes without enough medals says which medals are short; with enough it hands the trade back.
class DialogMedalTradeConfirm : public TNodeObject<DialogMedalTradeConfirm, DialogBase> {
public:
    DialogMedalTradeConfirm() : TNodeObject({.buttonsJoinLock = false, .dropsLockOnExit = true}) {}
    using Element = ResponseListExchangeableRewardElement;

    static constexpr const char* CSB_FILE_NAME = "menu/26_medal/26_DialogTradeConfirm_0.csb";
    static constexpr const char* NODE_NAME_FRAME = "pq_ScrollFrame_S";
    static constexpr const char* NODE_NAME_FADE = "fade";
    static constexpr const char* NODE_NAME_OWN_ICON_PARENT = "Pay_OwnNode/pq_IconNode";
    static constexpr const char* NODE_NAME_OWN_TEXT = "Pay_OwnNode/pq_OwnNum";
    static constexpr const char* NODE_NAME_BUTTON_NO = "pq_NoButton/Button";
    static constexpr const char* NODE_NAME_BUTTON_YES = "pq_YesButton/Button";
    static constexpr int32_t MESSAGE_TITLE = 230012;

    ~DialogMedalTradeConfirm() override;
    bool init() override;
    void setTouchManager(TouchManager* lock) override;
    void closeScrollDialog() override;

    void setup(int32_t ownedMedals, const Element& element, std::function<void()> decided);
    void openMedalShortageDialog(int32_t ownedMedals, const Element& element);

    /// At most 99,999, with a comma between thousands.
    static std::string ownedText(int32_t ownedMedals);
    /// The system message that names the medal, and the shortage dialog's icon for it.
    static int32_t medalNameMessage(int32_t medalType);
    static int32_t shortageTypeOf(int32_t medalType);

    bool isAffordable() const { return _affordable; }

private:
    bool _affordable = true;
    DialogShortageResult* _shortage = nullptr;
    Pemo::DetailDialogs _details;
    TouchManager* _lock = nullptr;
};
