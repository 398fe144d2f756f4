#include "sound/movie/MovieSprite.h"

#include "engine/app/Director.h"

namespace sound {

MovieSprite::MovieSprite()
    : _frames(engine::director().beforeUpdate([this](float seconds) { _player.advance(seconds); }))
{}

void MovieSprite::setQuadVertices(const engine::Rect& rect)
{
    _quadSize = rect.size;
    setContentSize(rect.size);
    setPosition(rect.origin);
}

void MovieSprite::draw(engine::DrawList& list, const engine::Mat4& toWorld)
{
    const auto frame = _player.frame();
    if (frame && frame->number != _shownFrame) {
        const MovieInfo info = *_player.info();
        _prepareTexture(info);
        getTexture()->update(0, 0, info.width, info.height, _player.picture());
        _shownFrame = frame->number;
    }
    Sprite::draw(list, toWorld);
}

void MovieSprite::_prepareTexture(const MovieInfo& info)
{
    const engine::Size size{static_cast<float>(info.width), static_cast<float>(info.height)};
    if (getTexture() && getTexture()->getSize() == size)
        return;
    setTexture(engine::Texture::createBlank(info.width, info.height));
    setContentSize(_quadSize.value_or(size));
    _shownFrame.reset();
}

}  // namespace sound
