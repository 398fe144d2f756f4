#pragma once

#include "ui/nodes/Element.h"

#include <span>

namespace engine {
class Sprite;
class SpriteFrame;
}  // namespace engine

/// The pair of small icons beside what a thing costs and what the player owns, which the purchase and shortage
/// dialogs share, and the way they write amounts.
class ShortageIcons {
public:
    /// Creates both sprites, hidden, in the middle of their holders.
    void create(const ui::Element& needHolder, const ui::Element& ownHolder);
    /// Shows the picture of the common sheet that `files` holds at `type` on both; an unknown type or a missing
    /// picture hides both. The same type twice changes nothing.
    void show(int32_t type, std::span<const char* const> files);
    /// Shows a picture by its frame name, or hides both when there is none; the shown type is then none.
    void showFrame(const std::string& name);
    int32_t getShownType() const { return _shown; }

    /// With the comma, "1,234".
    static std::string amountText(int32_t amount, bool comma);

private:
    void _showOnBoth(engine::SpriteFrame* frame);

    engine::Sprite* _need = nullptr;  // both belong to their layout
    engine::Sprite* _own = nullptr;
    int32_t _shown = -1;
};
