/*
 * Resolves the folder and the requested name to their real paths, and reads the file whole into
 * the reply only if it is a regular file within the folder.
 */
#include "server/http/StaticFiles.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace server {

namespace {

namespace fs = std::filesystem;

const char* contentTypeOf(const fs::path& file)
{
    static const std::map<fs::path, const char*> types = {
        {".html", "text/html; charset=utf-8"}, {".css", "text/css"}, {".png", "image/png"}};
    const auto found = types.find(file.extension());
    return found == types.end() ? "application/octet-stream" : found->second;
}

}  // namespace

HttpReply serveFile(const fs::path& folder, const std::string& name)
{
    std::error_code error;
    const fs::path root = fs::canonical(folder, error);
    const fs::path file = fs::canonical(root / name, error);
    // Compared part by part, not as text: under /srv/content, /srv/content/a.png matches the whole
    // root, while /srv/content-old/a.png differs at its last part. A path that cannot be resolved
    // comes back empty and fails here too.
    const bool isInside = !root.empty() && std::ranges::mismatch(root, file).in1 == root.end();
    if (!isInside || !fs::is_regular_file(file, error))
        return HttpReply::error(NOT_FOUND, "no such file");

    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        return HttpReply::error(INTERNAL_ERROR, "unreadable file");
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    return {.body = std::move(bytes).str(), .contentType = contentTypeOf(file)};
}

}  // namespace server
