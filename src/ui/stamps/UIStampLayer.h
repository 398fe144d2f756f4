#pragma once

#include "engine/scene/Node.h"

#include <map>

/// The stamps that the players of a room show, each at its player's place: a newer stamp of a player takes the place
/// of the older one at once, and each leaves by itself after a few seconds.
class UIStampLayer : public engine::Node {
public:
    struct PlayerWork {
        float scale = 1.0f;
        engine::Vec2 position;
        std::vector<engine::Ref<engine::Node>> stamps;  ///< oldest first
    };

    /// Forgets every player and stamp. More than one stamp per player is never shown, whatever is asked.
    void setup(int32_t mostPerPlayer);
    void pushStampPosition(int32_t playerNr, engine::Vec2 position, float scale);
    /// False, and no sound, for a player without a place or a stamp that cannot be built.
    bool showStamp(int32_t playerNr, int32_t stampId, bool loop);
    bool showSkillStamp(int32_t playerNr, int32_t skillId, int32_t level);
    bool showItemStamp(int32_t playerNr, int32_t itemId);
    void removeAllStamps();

    /// The stamps that a player shows now, oldest first; empty for a player without a place.
    std::vector<engine::Node*> getShownStamps(int32_t playerNr) const;

private:
    bool _show(int32_t playerNr, engine::Node* stamp, bool loop, bool scaled);
    void cleanupWork(PlayerWork& work);

    std::map<int32_t, PlayerWork> _works;
    int32_t _mostPerPlayer = 1;
};
