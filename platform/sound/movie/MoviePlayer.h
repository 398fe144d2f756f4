#pragma once

#include "sound/movie/Movie.h"

#include <optional>
#include <span>

namespace sound {

enum class MovieStatus { Stopped, Preparing, Ready, Playing, Ended, Failed };

/// The frame that is due. In a loop its number and time go on growing, as the clock does.
struct MovieFrame {
    std::int64_t number = 0;
    double seconds = 0;
    double framesPerSecond = 0;
};

/// Plays a movie by a clock of its own. Only `picture` decodes, and it skips what was never looked at.
class MoviePlayer {
public:
    /// Stops, and names the file for the next `prepare`.
    void setFile(std::string path);
    void setLooping(bool looping) { _isLooping = looping; }
    /// The frame that the next `prepare` begins at.
    void setSeekFrame(std::uint64_t frame) { _seekFrame = frame; }

    /// The status is `Ready` or `Failed` after the next `advance`.
    void prepare();
    /// Prepares first where that has not been done.
    void start();
    /// Has stopped when it returns, and lifts the pause.
    void stop();
    void setPaused(bool paused) { _isPaused = paused; }
    bool isPaused() const { return _isPaused; }

    void advance(float seconds);

    MovieStatus status() const { return _status; }
    /// Seconds from the movie's beginning, with the seek position and all loops.
    double clock() const { return _clock; }
    /// Known from `Ready` on.
    std::optional<MovieInfo> info() const;
    /// Nothing unless it is ready, playing or ended.
    std::optional<MovieFrame> frame() const;
    /// The due frame as RGBA rows from the top; empty without one.
    std::span<const std::uint8_t> picture();

private:
    void _finishPreparing();

    std::string _path;
    std::unique_ptr<Movie> _movie;
    MovieStatus _status = MovieStatus::Stopped;
    std::uint64_t _seekFrame = 0;
    double _clock = 0;
    bool _isLooping = false;
    bool _isPaused = false;
};

}  // namespace sound
