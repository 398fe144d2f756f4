#pragma once

#include "engine/base/Color.h"

#include <string>

namespace engine {
class Node;
}

/// The light that rises over a dancer as it comes on stage, leaves, or has its skill ready. The scene places it.
struct PhraseLight {
    static constexpr const char* LAYOUT = "stage/ui_05_phrase_light.csb";

    /// In the dancer's colour, at the music's tempo; it goes when its "out" ends. None with `none` set, or when the
    /// layout is missing.
    static engine::Node* createPhraseLightNode(engine::Rgb color, bool none, double tempoRatio);
    /// Plays the animation once; with `removeAtEnd` the light goes when it ends.
    static void setPhraseLightAction(engine::Node* node, const std::string& name, bool removeAtEnd);
    /// Lets the light go out. False for none.
    static bool removePhraseLight(engine::Node* node);
};
