#pragma once

#include "ui/nodes/TNodeObject.h"

namespace engine {
class Sprite;
class SpriteFrame;
class Text;
}  // namespace engine

/// The little trophy that goes with a player's title.
class TitleMiniIconNode : public TNodeObject<TitleMiniIconNode> {
public:
    static engine::SpriteFrame* iconID2IconSpriteFrame(int32_t imageNo);

    bool setup(engine::Text* = nullptr);
    /// False, with the trophy hidden, when the title has none.
    bool renew(int32_t titleId);

private:
    engine::Sprite* _sprite = nullptr;  // a child
    int32_t _titleId = 0;
};
