/*
 * Gives each screen its own server call object and puts together the layouts that a screen with
 * the chrome builds ahead.
 */
#include "shell/scene/SceneBaseLayer.h"

#include "net/call/ServerAPICall.h"
#include "ui/chrome/ChromePreload.h"

#include <algorithm>
#include <iterator>

SceneBaseLayer::SceneBaseLayer() : _serverCall(std::make_unique<ServerAPICall>()) {}

// Defined here, where ServerAPICall is complete: the header only declares it, and unique_ptr needs
// the full type to delete it.
SceneBaseLayer::~SceneBaseLayer() = default;

std::vector<std::string> SceneBaseLayer::withChromeLayouts(std::vector<std::string> before,
                                                           std::initializer_list<std::vector<std::string>> after)
{
    std::ranges::copy(ui::chromeLayouts(), std::back_inserter(before));
    for (const std::vector<std::string>& more : after)
        std::ranges::copy(more, std::back_inserter(before));
    return before;
}
