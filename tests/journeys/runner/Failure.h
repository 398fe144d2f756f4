#pragma once

#include <fmt/format.h>

#include <stdexcept>

namespace journey {

/// Ends the journey; the runner adds the file and line.
struct Failure : std::runtime_error {
    template <class... Args>
    explicit Failure(fmt::format_string<Args...> format, Args&&... args)
        : std::runtime_error(fmt::format(format, std::forward<Args>(args)...))
    {}
};

}  // namespace journey
