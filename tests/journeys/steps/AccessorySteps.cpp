/*
 * Defines the steps that tap or hold an accessory's icon, and one that switches on growth. An icon
 * is addressed by the accessory's kind and its place among the shown icons of that kind. Both
 * touching steps end in touchAccessory, which finds the icon through iconsOfKind.
 */
#include "base/app/GameApp.h"
#include "data/account/AccountData.h"
#include "data/account/records/UnitData.h"
#include "journeys/runner/Finger.h"
#include "journeys/runner/Screen.h"
#include "journeys/runner/Step.h"
#include "shell/scene/CustomSceneManager.h"
#include "ui/dialogs/DialogAccessoryDetail2.h"
#include "ui/icons/objects/AccessoryIconNode.h"

#include <algorithm>

namespace journey {
namespace {

using Kind = Step::Kind;

// A node's own flag says nothing of a hidden parent, so every ancestor up to the root is asked
// too.
bool shows(const engine::Node* node)
{
    for (; node; node = node->getParent()) {
        if (!node->isVisible())
            return false;
    }
    return true;
}

/// The shown icons of the player's accessories of that kind, from the top left, row by row.
std::vector<engine::Node*> iconsOfKind(int32_t kind)
{
    std::vector<engine::Node*> found;
    engine::Node* scene = engine::director().getRunningScene();
    std::function<void(engine::Node*)> visit = [&](engine::Node* node) {
        if (auto* icon = dynamic_cast<AccessoryIconNode*>(node); icon && shows(icon)) {
            // The icon carries the id of the player's own copy, which is looked up to learn its
            // kind. An icon with no owned accessory behind it is skipped.
            const AccessoryData* owned = AccountData::getInstance()->getAccessoryData(icon->getUserAccessoryId());
            if (owned && owned->m_accessory_id == kind)
                found.push_back(icon);
        }
        for (engine::Node* child : node->getChildren())
            visit(child);
    };
    if (scene)
        visit(scene);
    // Larger y is higher on the screen: centres (100, 500), (200, 500) and (100, 400) keep that
    // order. Icons share a row only if their y is exactly equal.
    std::ranges::sort(found, [](engine::Node* a, engine::Node* b) {
        const engine::Vec2 pa = a->getScreenBox().center(), pb = b->getScreenBox().center();
        return pa.y != pb.y ? pa.y > pb.y : pa.x < pb.x;
    });
    return found;
}

void touchAccessory(Session& session, int32_t kind, int32_t number, double seconds)
{
    Finger finger(session);
    // Passes a lookup instead of a node, so the icon is searched for when the finger asks. Numbers
    // start at 1; 0 or one past the last icon gives null.
    finger.pressNode([kind, number]() -> engine::Node* {
        const std::vector<engine::Node*> icons = iconsOfKind(kind);
        return number >= 1 && number <= std::ssize(icons) ? icons[static_cast<size_t>(number - 1)] : nullptr;
    });
    session.runFrames(Session::framesIn(seconds));
    finger.lift();
}

// The accessory scene's strengthening and evolution are switched off in the game as it ships; this lets a journey
// play them.
const Step growthOn("switch on accessory growth", Kind::Setting, [](Session&, const Arguments&) {
    // Static flags, so they apply to every such dialog and stay on after this step.
    DialogAccessoryDetail2::strengthenEnabled = true;
    DialogAccessoryDetail2::evolveEnabled = true;
});

const Step tapAccessory("tap accessory KIND NUMBER", [](Session& session, const Arguments& args) {
    touchAccessory(session, args.integer(0), args.integer(1), 0);
});

const Step holdAccessory("hold accessory KIND NUMBER SECONDS", [](Session& session, const Arguments& args) {
    touchAccessory(session, args.integer(0), args.integer(1), args.seconds(2));
});

}  // namespace
}  // namespace journey
