#pragma once

#include <functional>

namespace engine {
class Widget;
}

namespace ui {

/// Makes a button fit for a scrolling list: it lets touches through, and acts only when the finger has hardly moved.
void setOnListTap(engine::Widget* button, std::function<void()> action);

}  // namespace ui
