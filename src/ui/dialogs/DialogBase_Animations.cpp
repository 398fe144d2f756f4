// The before-and-after displays of result and confirmation dialogs.

#include "ui/dialogs/DialogBase.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Text.h"
#include "ui/nodes/NodeUtils.h"

using namespace engine;

namespace {

constexpr float BLINK_SECONDS = 1;
constexpr float COUNTUP_SECONDS = 0.2f;

/// Calls `show` with true and with false in turn, for ever, each after a pause.
void alternate(Node* node, const std::function<void(bool first)>& show)
{
    if (!node)
        return;
    node->runAction(act::forever(act::sequence(
        act::delay(BLINK_SECONDS), [show] { show(true); }, act::delay(BLINK_SECONDS), [show] { show(false); })));
}

void markRise(const DialogBase::Countup& entry)
{
    if (!entry.mark)
        return;
    const Rgba color = DialogBase::getParameterTextColor(entry.to, entry.from);
    if (entry.shifted) {
        entry.mark.show().setTextColor(color);
        entry.shifted->setPositionX(entry.shifted->getPositionX() + entry.shift);
    }
    if (entry.after && entry.replaced) {
        entry.mark.show().setTextColor(color);
        entry.replaced.hide();
        entry.after.show().setText(entry.to).setTextColor(color);
    }
}

Action* countUp(const DialogBase::Countup& entry)
{
    const auto showProgress = [entry](float progress) {
        const auto counted =
            static_cast<int64_t>(double{progress} * static_cast<double>(int64_t{entry.to} - entry.from));
        if (counted != 0)
            entry.count.setTextColor(DialogBase::getParameterTextColor(entry.to, entry.from));
        entry.count.setText(entry.from + counted);
    };
    return act::sequence(act::tween(COUNTUP_SECONDS, 0, 1, showProgress), [entry] {
        if (entry.to > entry.from)
            markRise(entry);
    });
}

}  // namespace

Rgba DialogBase::getParameterTextColor(int32_t value, int32_t compared)
{
    return NodeUtils::getParameterTextColor((value > compared) - (value < compared));
}

void DialogBase::runBlinkAnimation(Text* text, int32_t before, int32_t after, float shift)
{
    alternate(text, [text, before, after, shift = std::max(shift, 0.f)](bool first) {
        const int32_t shown = first ? before : after;
        text->setString(std::to_string(shown));
        text->setTextColor(getParameterTextColor(shown, before));
        text->setPositionX(text->getPositionX() + (first ? shift : -shift));
        text->setOpacity(255);
    });
}

void DialogBase::runTextMessageBlinkAnimation(Text* text, const std::string& first, const std::string& second)
{
    alternate(text, [=](bool isFirst) { text->setString(isFirst ? first : second); });
}

void DialogBase::runBalloonBlinkAnimation(Node* node)
{
    alternate(node, [node](bool first) { node->setOpacity(first ? 0 : 255); });
}

void DialogBase::runEquipSlotBlinkAnimation(Node* node)
{
    alternate(node, [node](bool first) { node->setOpacity(first ? 255 : 0); });
}

void DialogBase::runStarBlinkAnimation(Sprite* sprite, int32_t firstRarity, int32_t secondRarity)
{
    alternate(sprite, [=](bool first) {
        if (SpriteFrame* frame = NodeUtils::getRarityStarSprite(first ? firstRarity : secondRarity))
            sprite->setFrame(frame);
        sprite->setOpacity(255);
    });
}

void DialogBase::runCountupAnimation()
{
    ActionList steps;
    for (const Countup& entry : _countups) {
        if (entry.from != entry.to)
            steps.emplace_back(countUp(entry));
    }
    steps.emplace_back(act::call([this] { _countups.clear(); }));
    runAction(act::sequence(std::move(steps)));
}
