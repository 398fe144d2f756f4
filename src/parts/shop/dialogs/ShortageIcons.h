#pragma once

#include "ui/nodes/Element.h"

#include <array>
#include <span>

namespace engine {
class Sprite;
class SpriteFrame;
}  // namespace engine

/// What the purchase and the shortage confirmations show beside the amounts, in the order of their pictures.
struct ConfirmShortage {
    enum eSHORTAGE_TYPE : int32_t {
        TYPE_DISK,
        TYPE_OVAL,
        TYPE_GOLD_MEDAL,
        TYPE_SILVER_MEDAL,
        TYPE_BRONZE_MEDAL,
        TYPE_MEDICINE
    };
    static constexpr std::array<const char*, 6> ICON_FILES = {
        "00_chargingicon.png",    "00_IconOval.png",        "00_IconGoldMedal.png",
        "00_IconSilverMedal.png", "00_IconBronzeMedal.png", "00_IconMedicine.png",
    };
};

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
