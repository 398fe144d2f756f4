#pragma once

#include <string>

namespace host {

/// A version 4 UUID from the shared generator, so that a seeded run repeats its identifiers too.
std::string makeUuid();

}  // namespace host
