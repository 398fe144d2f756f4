// A finger that traces one chain over the targets that are on the board, as a player would see them.

#include "base/app/GameApp.h"
#include "battle/engine/chart/TargetKinds.h"
#include "battle/engine/controller/StageController.h"
#include "journeys/runner/Finger.h"
#include "journeys/runner/Step.h"
#include "screens/battle/board/InspirationNode.h"
#include "screens/battle/board/StageBoard.h"
#include "screens/battle/host/StageLayer.h"
#include "screens/battle/host/StageLayer_Game.h"

#include <map>

namespace journey {
namespace {

using Targets = std::vector<engine::Ref<InspirationNode>>;

StageLayer_Game* shownBattle()
{
    if (engine::Scene* scene = engine::director().getRunningScene())
        for (engine::Node* child : scene->getChildren())
            if (auto* stage = dynamic_cast<StageLayer*>(child); stage && stage->getController())
                return stage->getGameLayer();
    return nullptr;
}

bool onBoard(const InspirationNode& node)
{
    const engine::Rect board({}, GameApp::getDesignRect().size);
    // Targets are drawn through a picture of their own layer, so only their own visibility tells.
    return node.isVisible() && node.canTouchTest(true) && board.contains(node.getPosition());
}

/// The largest group of one colour that can be traced now, nearest first from its lowest target.
Targets findChain()
{
    StageLayer_Game* battle = shownBattle();
    if (!battle)
        return {};
    std::map<eColorIndex, Targets> byColor;
    for (const engine::Ref<InspirationNode>& node : battle->getBoard().inspirations)
        if (node && checkTypeIsInspiration(node->getInspirationType()) && onBoard(*node))
            byColor[node->getColorIndex()].push_back(node);
    Targets best;
    for (auto& [color, group] : byColor)
        if (color != eColorIndex::Rainbow && group.size() > best.size())
            best = group;
    if (best.empty())
        return {};
    std::ranges::sort(best, {}, [](const engine::Ref<InspirationNode>& node) { return node->getPositionY(); });
    for (size_t n = 1; n < best.size(); ++n) {
        const engine::Vec2 from = best[n - 1]->getPosition();
        const auto nearest = std::min_element(
            best.begin() + static_cast<std::ptrdiff_t>(n), best.end(), [from](const auto& a, const auto& b) {
                return (a->getPosition() - from).length() < (b->getPosition() - from).length();
            });
        std::iter_swap(best.begin() + static_cast<std::ptrdiff_t>(n), nearest);
    }
    return best;
}

engine::Vec2 onScreen(const InspirationNode& node)
{
    return node.getPosition() + GameApp::getDesignRect().origin;
}

// Waits for a chain of at least that many targets, traces it through each target's middle, and lets go.
const Step traceChain("battle trace chain COUNT", [](Session& session, const Arguments& args) {
    const auto wanted = static_cast<size_t>(args.integer(0));
    Targets chain;
    session.waitUntil([&] {
        chain = findChain();
        return chain.size() >= wanted;
    });
    Finger finger(session);
    finger.press(onScreen(*chain.front()));
    for (size_t n = 1; n < chain.size(); ++n)
        finger.move(onScreen(*chain[n]));
    finger.lift();
});

}  // namespace
}  // namespace journey
