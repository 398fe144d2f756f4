#pragma once

#include "engine/layout/TimelineData.h"
#include "engine/services/Value.h"

namespace engine {

/// A compiled layout, parsed.
struct LayoutFile {
    /// Null when the bytes are damaged.
    static std::shared_ptr<const LayoutFile> parse(const std::string& name, std::string_view bytes);

    std::vector<std::string> sheets;
    Value root;
    std::shared_ptr<const TimelineData> timeline;  ///< may be null
};

}  // namespace engine
