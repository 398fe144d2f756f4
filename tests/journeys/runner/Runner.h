#pragma once

#include "journeys/runner/Script.h"
#include "journeys/runner/Session.h"

namespace journey {

/// Plays the lines on a fresh profile and a fresh server, and reports the first failure on the error stream. The game
/// runs in a child process, so that it can be killed, and so that a crash is reported with its line. The name (the
/// journey's file name) chooses the server's port.
bool play(const std::vector<Line>& lines, uint32_t seed, const std::filesystem::path& outFolder,
          const std::string& name);

}  // namespace journey
