/*
 * Plays one movie scaled to cover the visible area and hides the jumps it makes to catch up.
 * `open` prepares the player, and `advance`, called once a frame, then acts on the player's
 * status: it sizes and starts a ready movie and watches a playing one. When the picture lags too
 * far, `_keepInStep` shows a still, notes the frame to jump to and stops the player. The next
 * `advance` finds it stopped and prepares it again from that frame.
 */
#include "screens/title/FullScreenMovie.h"

#include "base/app/GameAppEvent.h"
#include "engine/Engine.h"
#include "engine/scene/RenderTarget.h"
#include "engine/services/Files.h"
#include "engine/services/Value.h"
#include "sound/movie/MovieSprite.h"

using namespace engine;
using sound::MovieStatus;

namespace {

// In seconds, between the clock and the picture shown: at 30 frames a second, nearly five frames.
constexpr double LONGEST_LAG = 0.16;

}  // namespace

FullScreenMovie* FullScreenMovie::open(const std::string& path, bool loops)
{
    if (path.empty() || !Files::exists(path))
        return nullptr;
    FullScreenMovie* movie = create();
    movie->_sprite = sound::MovieSprite::createWithPlayer();
    movie->_sprite->setAdditive(false);
    movie->_sprite->setVisible(false);
    movie->addChild(movie->_sprite, 0, "manaSprite");

    movie->_player().setFile(path);
    movie->_player().setLooping(loops);
    movie->_player().prepare();
    movie->listenTo(GameAppEvent, [movie](CustomEvent& event) {
        if (const auto* change = event.get<Value>())
            movie->_followApplication(change->asString());
    });
    return movie;
}

sound::MoviePlayer& FullScreenMovie::_player() const
{
    return _sprite->getPlayer();
}

bool FullScreenMovie::hasEnded() const
{
    return _player().status() == MovieStatus::Ended;
}

void FullScreenMovie::advance()
{
    switch (_player().status()) {
    case MovieStatus::Stopped: _player().setSeekFrame(_seekFrame); return _player().prepare();
    case MovieStatus::Ready:
        // The movie's size is read only once the player is ready. After a jump the state is
        // `InStep`, so neither the quad nor the snapshot is made twice.
        if (_sync == Sync::Unsized)
            _coverScreen();
        _sprite->setVisible(true);
        return _player().start();
    case MovieStatus::Playing: return _keepInStep();
    default: return;
    }
}

void FullScreenMovie::_coverScreen()
{
    const Size screen = visibleSize();
    const sound::MovieInfo info = *_player().info();
    // The larger ratio leaves no bars: 1280x720 on a 1280x960 screen gives max(1, 1.33), so the
    // picture is about 1707x960 and overhangs at the sides.
    const float scale = std::max(screen.width / info.width, screen.height / info.height);
    _sprite->setQuadVertices({screen.center(), Size(info.width * scale, info.height * scale)});

    _snapshot = add<RenderTarget>(Size(std::floor(screen.width), std::floor(screen.height)));
    _snapshot->setPosition(screen.center());
    _snapshot->setVisible(false);
    _sync = Sync::InStep;
}

void FullScreenMovie::_keepInStep()
{
    const auto frame = _player().frame();
    if (!frame || _player().isPaused())
        return;
    switch (_sync) {
    case Sync::Unsized: break;
    case Sync::InStep:
        if (_player().clock() - frame->seconds > LONGEST_LAG)
            _sync = Sync::Stalled;
        else
            _snapshot->setVisible(false);
        break;
    case Sync::Stalled:
        _snapshot->paint(_sprite);
        _snapshot->setVisible(true);
        // Stopping waits for the next call, so that the still is already up when the picture goes.
        _sync = Sync::Covered;
        break;
    case Sync::Covered:
        // The clock tells where the movie ought to be: 10.5 seconds at 30 frames a second is frame
        // 315.
        _seekFrame = static_cast<uint64_t>(_player().clock() * frame->framesPerSecond);
        _player().stop();
        _sync = Sync::InStep;
        break;
    }
}

void FullScreenMovie::_followApplication(const std::string& change)
{
    if (_player().status() == MovieStatus::Playing && (change == enterBackground || change == enterForeground))
        _player().setPaused(change == enterBackground);
}
