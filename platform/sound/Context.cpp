/*
 * Ties a sound system to the director's frames and publishes the most recently constructed context
 * through one pointer.
 */
#include "sound/Context.h"

#include "engine/app/Director.h"
#include "engine/app/Window.h"

namespace sound {
namespace {

const Context* current = nullptr;

}  // namespace

Context::Context() : Context(engine::Window::isOpen() ? Output::Device : Output::Nobody) {}

Context::Context(Output output)
    : _system(std::make_shared<System>(output)),
      _frames(engine::director().beforeUpdate([this](float seconds) { _system->update(seconds); }))
{
    current = this;
}

Context::~Context()
{
    _system->setSuspended(true);  // players may keep the system for a little longer
    // A newer context may have taken the pointer over; it must then stay.
    if (current == this)
        current = nullptr;
}

std::shared_ptr<System> Context::system()
{
    return current ? current->_system : nullptr;
}

}  // namespace sound
