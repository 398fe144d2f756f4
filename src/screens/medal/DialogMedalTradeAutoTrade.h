#pragma once

#include "data/account/records/ShopData.h"
#include "ui/dialogs/DialogBase.h"
#include "ui/nodes/TNodeObject.h"

namespace engine {
class Action;
class Text;
}  // namespace engine

/// One line of the conversion's report: a medal, its count rising from what was held to what is held now, and a
/// balloon with what was added.
class MedalTradeCount : public TNodeObjectNoInit<MedalTradeCount> {
public:
    static constexpr const char* NODE_NAME_TEXT_OWN_COUTN = "pq_Num";
    static constexpr const char* NODE_NAME_NODE_MEDAL_ICON_PARENT = "pq_IconNode";
    static constexpr const char* NODE_NAME_NODE_BALLOON = "pq_ParameterBalloon";
    static constexpr float COUNT_SECONDS = 0.6f;

    bool setup(engine::Node* layout, int32_t medalType, int32_t total, int32_t added);
    void renew() {}
    engine::Action* getCountUpAction();
    static int32_t convertMedalTypeToImageId(int32_t medalType);
    /// The count shown at a share of the way, at most 99999.
    static int32_t countAt(int32_t before, int32_t added, float share);

private:
    engine::Node* _layout = nullptr;
    engine::Node* _balloon = nullptr;
    engine::Text* _count = nullptr;
    int32_t _added = 0;
    int32_t _before = 0;
};

/// Tells how many medals the pieces that no dancer could use brought: a counting line for each medal that grew, gold
/// first.
class DialogMedalTradeAutoTrade : public TNodeObject<DialogMedalTradeAutoTrade, DialogBase> {
public:
    DialogMedalTradeAutoTrade() : TNodeObject({.buttonsJoinLock = false, .dropsLockOnExit = true}) {}
    struct TradeCountData {
        int32_t medalType = 0;
        int32_t total = 0;
        int32_t added = 0;
    };

    static constexpr const char* CSB_FILE_NAME_FORMAT = "menu/26_medal/26_DialogAutoTrade_{}.csb";
    static constexpr const char* NODE_NAME_FRAME = "pq_ScrollFrame_S";
    static constexpr const char* NODE_NAME_FADE = "fade";
    static constexpr const char* NODE_NAME_NODE_TRADE_COUNT_FORMAT = "pq_MedalNode_{}";
    static constexpr const char* NODE_NAME_BUTTON_OK = "pq_OKButton/Button";
    static constexpr int32_t MESSAGE_TITLE = 230011;

    void setup(const ResponseUnitToCurrencyConv& conversion);

    /// Gold, silver and bronze, each only when it grew.
    static std::vector<TradeCountData> linesOf(const ResponseUnitToCurrencyConv& conversion);
    const std::vector<MedalTradeCount*>& getCounts() const { return _counts; }

private:
    std::vector<MedalTradeCount*> _counts;
};
