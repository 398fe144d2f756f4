#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sound {

struct MovieInfo {
    int width = 0;
    int height = 0;
    std::int64_t frameCount = 0;
    double framesPerSecond = 0;
};

/// A silent Ogg Theora film, held compressed and decoded on demand.
class Movie {
public:
    /// Null when the file is damaged, cut short or something else.
    static std::unique_ptr<Movie> parse(std::string_view file);

    ~Movie();

    const MovieInfo& info() const { return _info; }

    /// One frame as RGBA rows from the top, valid until the next call. Frames in order cost one decode each; a jump
    /// starts from the key frame before it.
    const std::vector<std::uint8_t>& picture(std::int64_t frame);

private:
    struct Codec;

    Movie();
    bool _readHeaders();
    void _convertToRgba();

    MovieInfo _info;
    std::vector<std::string> _packets;  ///< one for each frame, once the headers have been taken off
    std::unique_ptr<Codec> _codec;
    std::int64_t _decodedFrame = -1;
    std::vector<std::uint8_t> _picture;
};

}  // namespace sound
