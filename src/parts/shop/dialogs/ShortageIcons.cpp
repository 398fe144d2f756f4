/*
 * Keeps the two icons of a dialog on the same picture and remembers the type shown, so that a
 * repeated type needs no new lookup. `create` makes the sprites; `show` and `showFrame` then find
 * a frame and pass it to `_showOnBoth`, where a null frame hides both.
 */
#include "parts/shop/dialogs/ShortageIcons.h"

#include "engine/graphics/SpriteFrame.h"
#include "engine/scene/Sprite.h"
#include "ui/pemo/text/Formats.h"

#include <cstdlib>

using namespace engine;

namespace {

constexpr const char* SHEET_FOLDER = "menu/00_common/ui_00_common/";

Sprite* addIcon(const ui::Element& holder)
{
    Sprite* icon = Sprite::create();
    icon->setAnchorPoint({0.5f, 0.5f});
    icon->setPosition({0, 0});
    icon->setVisible(false);
    holder.addChild(icon);
    return icon;
}

}  // namespace

void ShortageIcons::create(const ui::Element& needHolder, const ui::Element& ownHolder)
{
    _need = addIcon(needHolder);
    _own = addIcon(ownHolder);
    _shown = -1;
}

void ShortageIcons::show(int32_t type, std::span<const char* const> files)
{
    // Compares the type alone, not `files`, so one instance should keep to one list.
    if (type == _shown)
        return;
    _shown = type;
    SpriteFrame* frame = nullptr;
    if (type >= 0 && static_cast<size_t>(type) < files.size())
        frame = spriteFrames().find(std::string(SHEET_FOLDER) + files[static_cast<size_t>(type)]);
    // Forgetting a type whose picture wasn't found lets the next call with it search again.
    if (!frame)
        _shown = -1;
    _showOnBoth(frame);
}

void ShortageIcons::showFrame(const std::string& name)
{
    _shown = -1;
    _showOnBoth(spriteFrames().find(name));
}

void ShortageIcons::_showOnBoth(SpriteFrame* frame)
{
    for (Sprite* icon : {_need, _own}) {
        if (!icon)
            continue;
        if (frame)
            icon->setFrame(frame);
        icon->setVisible(frame != nullptr);
    }
}

std::string ShortageIcons::amountText(int32_t amount, bool comma)
{
    if (!comma)
        return std::to_string(amount);
    // Widened before the sign is dropped, because the lowest 32-bit value has no positive
    // counterpart in 32 bits. -1234 becomes 1234 with the negative flag set.
    const auto magnitude = static_cast<uint64_t>(std::llabs(int64_t{amount}));
    return Pemo::getAmountOfPropertyString(magnitude, amount < 0);
}
