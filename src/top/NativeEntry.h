#pragma once

namespace engine {
class Application;
}

/// The library's start-up entry. The platform calls it once, owns the result, and then has the director launch it.
extern "C" engine::Application* orvn_main();
