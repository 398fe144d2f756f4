#pragma once

#include "data/account/records/ShopData.h"
#include "ui/nodes/TNodeObject.h"

#include <functional>

namespace engine {
class Text;
class Widget;
}  // namespace engine

/// One reward of the medal exchange as a row: its icon, name and count, how often it may still be taken, and its
/// price in medals, red when the medals do not reach. The confirm dialog shows one on its own layout.
class MedalTradeElement : public TNodeObjectNoInit<MedalTradeElement> {
public:
    using Element = ResponseListExchangeableRewardElement;
    using Handler = std::function<void(const Element& element, bool affordable)>;

    static constexpr const char* CSB_FILE_NAME = "menu/26_medal/26_TradeList_Label.csb";
    static constexpr const char* NODE_NAME_BACKGROUND = "LabelNode/LabelImage";
    static constexpr const char* NODE_NAME_MEDAL_ICON_PARENT = "LabelNode/PayMedalNode/pq_IconNode";
    static constexpr const char* NODE_NAME_BUTTON_TEXT = "pq_TradeButton/Text";

    /// False without a layout: the given node, else a new row of its own.
    bool setup(const Element& element, bool affordable, Handler handler, engine::Node* layout = nullptr);
    void renew(const Element& element, bool affordable);
    void setEnable(bool enabled);

    /// The size of a row's background; zero without one.
    static engine::Size getSizeWithLoad();
    static int32_t convertMedalTypeToImageId(int32_t medalType);
    /// Where the words round the remaining count stand: nearer for one digit.
    static float remainingWordsOffset(int32_t remaining) { return remaining >= 10 ? 47.5f : 42.5f; }

    engine::Node* getLayout() const { return _layout; }
    const Element& getElement() const { return _element; }
    bool isAffordable() const { return _affordable; }
    bool isRemainingShown() const;

private:
    engine::Node* _find(const char* path) const;

    engine::Node* _layout = nullptr;
    engine::Node* _iconParent = nullptr;
    engine::Node* _remaining = nullptr;
    engine::Text* _remainingNum = nullptr;
    engine::Text* _remainingBefore = nullptr;
    engine::Text* _remainingAfter = nullptr;
    engine::Text* _name = nullptr;
    engine::Text* _count = nullptr;
    engine::Text* _price = nullptr;
    engine::Widget* _button = nullptr;
    int32_t _shownObjectId = -1;
    int32_t _shownMasterId = -1;
    Element _element;
    bool _affordable = true;
    Handler _handler;
};
