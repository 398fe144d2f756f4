#pragma once

namespace engine {
class Node;
class TouchListener;
}  // namespace engine

class TouchManager;

namespace ui {

/// What the end of a touch that the screen claimed does to its lock.
enum class Release {
    Never,
    Always,     ///< frees the lock's buttons, held or not
    WhileHeld,  ///< frees them only while a button holds the lock
};

/// The rules of a screen's own touch listener when the screen has no gesture of its own: which touches it claims, so
/// that they reach nothing beneath the screen, and what their end does to the lock.
struct ScreenTouches {
    /// Claims only the first finger's touches.
    bool firstFinger = false;
    /// Claims no touch while a button holds the lock.
    bool whileUnlocked = false;
    Release release = Release::Never;
    /// A claimed touch is kept from the listeners behind the screen.
    bool swallows = true;
};

/// Listens to touches on the screen by those rules, in place of overriding the layer's touch handlers for them:
///
///     ui::listenToTouches(this, &_lock, {.whileUnlocked = true});
engine::TouchListener* listenToTouches(engine::Node* screen, TouchManager* lock, ScreenTouches rules = {});

}  // namespace ui
