/*
 * Turns a reference found on a page into an address that can be loaded. The fragment is cut off
 * first; then a full URL passes as it is, another scheme is refused, and the rest is joined to the
 * remote site or the local folder of the base. An empty result means that there is nothing to
 * load.
 */
#include "engine/widgets/web/WebAddress.h"

#include <fmt/format.h>

namespace engine {
namespace {

std::string_view before(std::string_view text, std::string_view marks, size_t from = 0)
{
    // Without any of the marks the search gives npos, and the whole text is returned.
    return text.substr(0, text.find_first_of(marks, from));
}

std::string_view folderOf(std::string_view path)
{
    // Without a slash rfind gives npos, which wraps to 0 when 1 is added, so the folder is empty.
    return path.substr(0, path.rfind('/') + 1);
}

std::string resolveRemote(std::string_view base, std::string_view reference)
{
    // Such a reference names its own host and takes only the scheme from the base.
    if (reference.starts_with("//"))
        return fmt::format("{}:{}", before(base, ":"), reference);
    // The search starts past the scheme's two slashes, which would otherwise end the site too
    // early.
    const std::string_view site = before(base, "/?#", base.find("//") + 2);
    const std::string_view page = before(base, "?#");
    if (reference.starts_with('?'))
        return fmt::format("{}{}", page, reference);
    if (reference.starts_with('/'))
        return fmt::format("{}{}", site, reference);
    // A bare site has no slash of its own, and folderOf would cut it back to its scheme.
    return page == site ? fmt::format("{}/{}", site, reference) : fmt::format("{}{}", folderOf(page), reference);
}

}  // namespace

bool isRemoteAddress(std::string_view address)
{
    return address.starts_with("http://") || address.starts_with("https://");
}

std::string resolveWebAddress(std::string_view base, std::string_view reference)
{
    reference = before(reference, "#");
    if (isRemoteAddress(reference))
        return std::string(reference);
    // A colon means a scheme only ahead of the first slash or question mark: "mailto:x" has one,
    // "a/b:c" does not.
    const bool hasScheme = before(reference, "/?").find(':') != reference.npos;
    if (reference.empty() || base.empty() || hasScheme)
        return {};
    if (isRemoteAddress(base))
        return resolveRemote(base, reference);
    // Two dots are refused wherever they stand, even within a name such as "a..b".
    if (reference.starts_with('/') || reference.find("..") != reference.npos)
        return {};
    return fmt::format("{}{}", folderOf(base), before(reference, "?"));
}

}  // namespace engine
