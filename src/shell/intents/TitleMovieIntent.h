#pragma once

#include "shell/intents/IntentFields.h"

#include <string>

/// What a caller tells the title's movie: where it goes when the movie ends or is left, and the movie to play.
struct TitleMovieIntent {
    static constexpr const char* KEY_FORWARD_SCENE = "forwardScene";
    static constexpr const char* KEY_USM_PATH = "usmPath";

    std::optional<int32_t> forwardScene;
    std::optional<int32_t> backwardScene;
    std::optional<std::string> moviePath;  ///< the opening without it, or where there is no such file

    void writeTo(Intent& intent) const
    {
        intents::put(intent, KEY_FORWARD_SCENE, forwardScene);
        intents::put(intent, intents::KEY_BACKWARD_SCENE, backwardScene);
        intents::put(intent, KEY_USM_PATH, moviePath);
    }

    Intent toIntent() const { return intents::make(*this); }

    static TitleMovieIntent readFrom(const Intent* intent)
    {
        return {.forwardScene = intents::get<int32_t>(intent, KEY_FORWARD_SCENE),
                .backwardScene = intents::get<int32_t>(intent, intents::KEY_BACKWARD_SCENE),
                .moviePath = intents::get<std::string>(intent, KEY_USM_PATH)};
    }
};
