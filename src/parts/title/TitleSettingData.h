#pragma once

#include "engine/base/Object.h"

/// Travels with a switch to the title.
struct TitleSettingData : engine::Object {
    static TitleSettingData* create(bool offersDownload)
    {
        auto* setting = engine::make<TitleSettingData>();
        setting->init(offersDownload);
        return setting;
    }

    void init(bool offers) { offersDownload = offers; }

    /// The title opens the download choice as soon as it has appeared.
    bool offersDownload = false;
};
