#pragma once

#include "engine/scene/Sprite.h"
#include "sound/movie/MoviePlayer.h"

namespace sound {

/// A sprite that shows a movie player of its own. The player moves on before each frame's updates.
class MovieSprite : public engine::Sprite {
public:
    static MovieSprite* createWithPlayer() { return engine::create<MovieSprite>(); }

    MovieSprite();

    MoviePlayer& getPlayer() { return _player; }
    void setAdditive(bool additive) { setBlend(additive ? engine::Blend::Additive : engine::Blend::Normal); }
    /// The picture gets the rectangle's size, with the sprite's anchor point at its origin. Until then it has the
    /// movie's own size.
    void setQuadVertices(const engine::Rect& rect);

protected:
    void draw(engine::DrawList& list, const engine::Mat4& toWorld) override;

private:
    void _prepareTexture(const MovieInfo& info);

    MoviePlayer _player;
    engine::Subscription _frames;
    std::optional<engine::Size> _quadSize;
    std::optional<std::int64_t> _shownFrame;
};

}  // namespace sound
