#pragma once

#include "ui/nodes/Element.h"

#include <array>
#include <cstdint>

struct UnitData;

/// The two-faced status panel of the strengthening screen: the dancer's level, values and awakenings on one face, its
/// accessories on the other, flipped by the switch button.
struct StSwitchStatus {
    static constexpr int32_t ACCESSORY_SLOTS = 5;

    void initSetupSwitchStatus(const ui::Element& root);
    /// Fills the panel from the record, or with zeros for none. Only the id is kept: the account's list may be replaced
    /// at any answer.
    void setupSwitchStatus(const UnitData* unit);
    /// Flips to the other face.
    void flip();
    /// Brings the values' face to the front.
    void showCharaFace();
    void update();

    int32_t shownUnit = 0;  ///< 0 before any dancer is shown
    bool showingCharaFace = true;

    ui::Element panel;
    ui::Element faceChara, faceAccessory;
    ui::Element levelSlider, remaining, level;
    ui::Element power, hp, heal, luck;
    ui::Element diskPower, diskHp, diskHeal;
    std::array<ui::Element, 4> awakenNodes;
    ui::Element awakenCount;
    std::array<ui::Element, ACCESSORY_SLOTS> slots;
};
