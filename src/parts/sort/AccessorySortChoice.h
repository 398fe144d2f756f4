#pragma once

#include "parts/sort/DialogStrainAndSort.h"
#include "ui/pemo/saves/NonvolatileParameters.h"

/// The filter and sort choice of the player's accessories, kept between visits: the accessory scene and the
/// equipment's list share it, under one key and in one saved form.
class AccessorySortChoice : public Pemo::NonvolatileParameters {
public:
    static constexpr const char* KEY = "AccessoryLayer";

    bool isExist = false;
    DialogStrainAndSort::Parameters parameters;

    void clear() override
    {
        isExist = false;
        parameters = {};
    }
    void serialize(json::Archive& ar) override;
    /// What a first visit starts with: everything shown, newest first.
    void storeFirstRunValues();
};
