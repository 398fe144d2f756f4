#pragma once

#include "engine/services/Misses.h"

#include <string>
#include <vector>

namespace journey {

/// The lookups that may find nothing by design, as tests/journeys/optional/*.txt lists them.
class OptionalLookups {
public:
    OptionalLookups();

    /// The name is a shell pattern.
    void allow(std::string kind, std::string name);
    bool allows(const engine::Miss& miss) const;

private:
    std::vector<engine::Miss> _patterns;
};

}  // namespace journey
