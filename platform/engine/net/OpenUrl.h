#pragma once

#include <functional>
#include <string>

namespace engine {

/// Hands a link to the program that the system keeps for its scheme. False for text that is no link, for links to
/// local files, and when there is no such program.
bool openUrl(const std::string& url);

/// Replaces the system's part in `openUrl`, so that tests open no browser. Null puts it back.
void setUrlOpener(std::function<bool(const std::string&)> opener);

}  // namespace engine
