#pragma once

#include "engine/Engine.h"

namespace journey {

/// A scene that exists only for journeys, which begin on it with `start test NAME`. Define it as a constant in a file
/// under scenes/. The function fills a layer that covers the design area.
class TestScene {
public:
    using Fill = std::function<void(engine::Layer&)>;

    TestScene(const std::string& name, Fill fill);

    static void show(const std::string& name);
};

}  // namespace journey
