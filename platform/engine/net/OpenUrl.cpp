/*
 * Checks that a text starts with a URL scheme other than `file`, then hands it to the replacement
 * opener if one is set, or else to `xdg-open` in a new process.
 */
#include "engine/net/OpenUrl.h"

#include <algorithm>
#include <cctype>
#include <spawn.h>
#include <strings.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace engine {

namespace {

std::function<bool(const std::string&)> replacement;

/// Insisting on a scheme also keeps the text from being taken for a path or an option.
bool isLink(const std::string& url)
{
    const size_t colon = url.find(':');
    if (colon == url.npos || !std::isalpha(static_cast<unsigned char>(url.front())))
        return false;
    const std::string scheme = url.substr(0, colon);
    const auto fitsScheme = [](unsigned char c) { return std::isalnum(c) || c == '+' || c == '-' || c == '.'; };
    return std::ranges::all_of(scheme, fitsScheme) && strcasecmp(scheme.c_str(), "file") != 0;
}

bool openOnDesktop(std::string url)
{
    std::string program = "xdg-open";
    char* arguments[] = {program.data(), url.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments, environ) != 0)
        return false;
    // An exited child stays a zombie until it is waited for; the detached thread does that without
    // holding up the caller.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    return true;
}

}  // namespace

bool openUrl(const std::string& url)
{
    if (!isLink(url))
        return false;
    return replacement ? replacement(url) : openOnDesktop(url);
}

void setUrlOpener(std::function<bool(const std::string&)> opener)
{
    replacement = std::move(opener);
}

}  // namespace engine
