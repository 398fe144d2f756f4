#pragma once

#include <string>
#include <utility>
#include <vector>

/// A command's arguments as keys and values, in the order in which they are sent.
using PostPairs = std::vector<std::pair<std::string, std::string>>;
