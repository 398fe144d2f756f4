/*
 * Reports a medal conversion as one to three counting lines and plays them in turn. The dialog's
 * setup turns the conversion into lines, loads the layout that fits their number and binds a
 * MedalTradeCount to each numbered node it finds there. The count-up actions are gathered into a
 * list of steps that does not start until the dialog's animation end callback runs. A line has to
 * be set up before its action plays, since the action works on the nodes and numbers that setup
 * stored.
 */
#include "screens/medal/DialogMedalTradeAutoTrade.h"

#include "base/text/SystemMessage.h"
#include "engine/actions/Actions.h"
#include "engine/widgets/Text.h"
#include "ui/Ui.h"
#include "ui/icons/objects/ItemIconSmallNode.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/nodes/NodeUtils.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

constexpr int32_t LAYOUT_PRIORITY = 1234;
constexpr int32_t MOST_SHOWN = 99999;
constexpr float FIRST_DELAY = 0.5f;
constexpr float LINE_DELAY = 0.1f;

}  // namespace

// One counting line

int32_t MedalTradeCount::convertMedalTypeToImageId(int32_t medalType)
{
    // Types 1 to 3 are their own image ids; anything else, such as 0 or 4, falls back to 1.
    return medalType >= 1 && medalType <= 3 ? medalType : 1;
}

int32_t MedalTradeCount::countAt(int32_t before, int32_t added, float share)
{
    // The sum is made in double, so a large count neither overflows int32_t nor loses units as it
    // could in float. Before 100, added 5 and share 0.5 give 102.5, shown as 102; share 1 gives
    // exactly 105.
    const double value = std::floor(static_cast<double>(before) + static_cast<double>(share) * added);
    return static_cast<int32_t>(std::min<double>(MOST_SHOWN, value));
}

bool MedalTradeCount::setup(Node* layout, int32_t medalType, int32_t total, int32_t added)
{
    if (!layout)
        return false;
    _layout = layout;
    _added = added;
    // The conversion carries the new total, so the old count is worked back: a total of 120 with
    // 20 added starts at 100.
    _before = total - added;
    if (Node* iconParent = layout->find(std::string("//") + NODE_NAME_NODE_MEDAL_ICON_PARENT)) {
        ItemIconSmallNode* icon = ItemIconSmallNode::create();
        icon->setEditTargetNode(iconParent);
        icon->setup(ServerObjectType_Medal, convertMedalTypeToImageId(medalType));
        iconParent->addChild(icon);
    }
    _count = layout->find<Text>(std::string("//") + NODE_NAME_TEXT_OWN_COUTN);
    if (_count)
        _count->setString(fmt::format("{}", std::min(_before, MOST_SHOWN)));
    _balloon = layout->find(std::string("//") + NODE_NAME_NODE_BALLOON);
    if (_balloon) {
        NodeUtils::initParameterBalloon(_balloon, _added, false);
        // Filled in now but kept hidden; the first step of the count-up shows it.
        _balloon->setVisible(false);
    }
    return true;
}

Action* MedalTradeCount::getCountUpAction()
{
    return act::tween(COUNT_SECONDS, 0, 1, [this](float share) {
        if (_balloon)
            _balloon->setVisible(true);
        if (_count) {
            _count->setString(fmt::format("{}", countAt(_before, _added, share)));
            NodeUtils::setParameterTextColor(_count, _added);
        }
    });
}

// The dialog

std::vector<DialogMedalTradeAutoTrade::TradeCountData>
DialogMedalTradeAutoTrade::linesOf(const ResponseUnitToCurrencyConv& conversion)
{
    std::vector<TradeCountData> lines;
    if (conversion.AddQtyGold >= 1)
        lines.push_back({3, conversion.TotalQtyGold, conversion.AddQtyGold});
    if (conversion.AddQtySilver >= 1)
        lines.push_back({2, conversion.TotalQtySilver, conversion.AddQtySilver});
    if (conversion.AddQtyBronze >= 1)
        lines.push_back({1, conversion.TotalQtyBronze, conversion.AddQtyBronze});
    return lines;
}

void DialogMedalTradeAutoTrade::setup(const ResponseUnitToCurrencyConv& conversion)
{
    const std::vector<TradeCountData> lines = linesOf(conversion);
    // When no medal grew, the dialog is left without content, lines or a button.
    if (lines.empty())
        return;
    // The number of lines picks the layout, so two lines load the file that ends in "_2.csb".
    const std::string file = fmt::format(CSB_FILE_NAME_FORMAT, lines.size());
    LayoutCache::loadData(file, LAYOUT_PRIORITY);
    _content = LayoutCache::createNodeAndTimeline(file);
    if (!_content)
        return;
    setupScrollWindow(lines.size() < 3 ? ScrollFrameParts::FRAME_XS : ScrollFrameParts::FRAME_S, NODE_NAME_FRAME,
                      NODE_NAME_FADE, messageText(MESSAGE_TITLE), false, true);

    ActionList steps{act::delay(FIRST_DELAY)};
    for (size_t i = 0; i < lines.size(); ++i) {
        // The layout numbers its nodes from 1, so lines[0] goes to "pq_MedalNode_1".
        Node* node = _content.get()->tryFind(std::string("//") + fmt::format(NODE_NAME_NODE_TRADE_COUNT_FORMAT, i + 1));
        if (!node)
            continue;
        auto* count = MedalTradeCount::create();
        addChild(count);
        count->setup(node, lines[i].medalType, lines[i].total, lines[i].added);
        _counts.push_back(count);
        steps.push_back(act::on(count, count->getCountUpAction()));
        // The pause stands between two lines, so none follows the last.
        if (i + 1 < lines.size())
            steps.push_back(act::delay(LINE_DELAY));
    }
    setupCommonButton(std::string("//") + NODE_NAME_BUTTON_OK, [this] { removeFromParent(); });
    setAnimationEndCallback([this, steps = std::make_shared<ActionList>(std::move(steps))] {
        runAction(act::sequence(std::move(*steps)));
    });
}
