#include "sound/movie/MoviePlayer.h"

#include "engine/services/Files.h"
#include "engine/services/Misses.h"

#include <algorithm>

namespace sound {

void MoviePlayer::setFile(std::string path)
{
    stop();
    _path = std::move(path);
    _movie.reset();
}

void MoviePlayer::prepare()
{
    if (_status != MovieStatus::Ready && _status != MovieStatus::Playing)
        _status = MovieStatus::Preparing;
}

void MoviePlayer::start()
{
    prepare();
    if (_status == MovieStatus::Preparing)
        _finishPreparing();
    if (_status == MovieStatus::Ready)
        _status = MovieStatus::Playing;
}

void MoviePlayer::stop()
{
    _status = MovieStatus::Stopped;
    _isPaused = false;
    _clock = 0;
}

void MoviePlayer::advance(float seconds)
{
    if (_status == MovieStatus::Preparing)
        return _finishPreparing();
    if (_status != MovieStatus::Playing || _isPaused)
        return;
    _clock += seconds;
    if (!_isLooping && _clock * _movie->info().framesPerSecond >= static_cast<double>(_movie->info().frameCount))
        _status = MovieStatus::Ended;
}

std::optional<MovieInfo> MoviePlayer::info() const
{
    return _movie ? std::optional(_movie->info()) : std::nullopt;
}

std::optional<MovieFrame> MoviePlayer::frame() const
{
    if (_status != MovieStatus::Ready && _status != MovieStatus::Playing && _status != MovieStatus::Ended)
        return std::nullopt;
    constexpr double roundingAllowance = 1e-6;
    const MovieInfo& info = _movie->info();
    auto number = static_cast<std::int64_t>(_clock * info.framesPerSecond + roundingAllowance);
    if (!_isLooping)
        number = std::min(number, info.frameCount - 1);
    return MovieFrame{number, static_cast<double>(number) / info.framesPerSecond, info.framesPerSecond};
}

std::span<const std::uint8_t> MoviePlayer::picture()
{
    const auto due = frame();
    if (!due)
        return {};
    return _movie->picture(due->number % _movie->info().frameCount);
}

void MoviePlayer::_finishPreparing()
{
    if (!_movie)
        _movie = Movie::parse(engine::Files::readText(_path));
    if (!_movie) {
        engine::Misses::record("movie", _path);
        _status = MovieStatus::Failed;
        return;
    }
    _clock = static_cast<double>(_seekFrame) / _movie->info().framesPerSecond;
    _status = MovieStatus::Ready;
}

}  // namespace sound
