#pragma once

#include "sound/data/Container.h"
#include "sound/data/Curve.h"

namespace sound {

/// What all sheets share: the categories that cues belong to, the names of controls and the bus volumes.
struct Project {
    struct Category {
        int id = 0;
        int bus = 0;
        float volume = 1;
        std::vector<Curve> curves;
    };
    struct Control {
        int id = 0;
        std::string name;
    };
    struct BusSetting {
        std::string name;
        std::vector<float> volumes;  ///< by bus; bus 0 is the master
    };

    static std::optional<Project> parse(Bytes file);

    std::vector<Category> categories;
    std::vector<Control> controls;
    std::vector<BusSetting> busSettings;
};

}  // namespace sound
