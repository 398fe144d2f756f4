#pragma once

#include "server/http/Messages.h"

#include <filesystem>

namespace server {

/// A file of the folder. Nothing outside it is served, whether a name leads there by "..", by a root or by a link.
HttpReply serveFile(const std::filesystem::path& folder, const std::string& name);

}  // namespace server
