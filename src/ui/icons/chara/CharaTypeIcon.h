#pragma once

#include "ui/nodes/TNodeObject.h"

namespace engine {
class Sprite;
}

/// Shows a character's roles (leader, ace, support) in turn. It works without being in the scene.
class CharaTypeIcon : public TNodeObject<CharaTypeIcon> {
public:
    bool init() override { return init(nullptr); }
    /// Draws into the sprite or, given null, into a child of its own.
    bool init(engine::Sprite* sprite);

    /// Prepares the first role but keeps it hidden until startUpdate.
    void setup(int32_t unitId);
    /// Shows the first role, if there is one.
    void resetUbid(int32_t unitId);
    void resetFrameNames(int32_t unitId);
    void changeSprite(int32_t index);

    /// Starts the turns. A host may call update every frame instead.
    void startUpdate();
    void update(float dt) override;

private:
    engine::Ref<engine::Sprite> _sprite;
    std::vector<std::string> _frameNames;
    float _seconds = 0;
    int32_t _index = 0;
};
