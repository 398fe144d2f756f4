/*
 * Decodes a Theora movie held in memory. The Ogg file is split into packets up front, the three
 * header packets set up the decoder and are dropped, and from then on a frame's number is its
 * packet's index. A picture is decoded on demand, going forward from the last one or from a key
 * frame, and turned to RGBA in a buffer that the next request for another frame overwrites.
 */
#include "sound/movie/Movie.h"

#include <algorithm>

#include <theora/theoradec.h>

namespace sound {
namespace {

constexpr std::size_t headerPackets = 3;
constexpr std::uint32_t largestSide = 4096;

ogg_packet asPacket(std::string& bytes, bool isFirst = false)
{
    ogg_packet packet{};
    packet.packet = reinterpret_cast<unsigned char*>(bytes.data());
    packet.bytes = static_cast<long>(bytes.size());
    packet.b_o_s = isFirst;
    packet.granulepos = -1;
    return packet;
}

/// Appends the packets that a page completes. False at a gap or a page of another stream.
bool takePage(ogg_stream_state& stream, ogg_page& page, std::vector<std::string>& packets)
{
    if (ogg_stream_pagein(&stream, &page) != 0)
        return false;
    ogg_packet packet;
    int result = 0;
    // The bytes are copied because the packet points into the stream's own buffer, which later
    // pages overwrite. A result of 0 asks for another page; a negative one tells of a gap.
    while ((result = ogg_stream_packetout(&stream, &packet)) == 1)
        packets.emplace_back(reinterpret_cast<const char*>(packet.packet), static_cast<std::size_t>(packet.bytes));
    return result == 0;
}

/// Empty unless every page up to the closing one is there with its checksum intact.
std::vector<std::string> splitIntoPackets(std::string_view file)
{
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    if (char* buffer = ogg_sync_buffer(&sync, static_cast<long>(file.size())))
        ogg_sync_wrote(&sync, static_cast<long>(file.copy(buffer, file.size())));

    std::vector<std::string> packets;
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0);
    ogg_page page;
    bool isComplete = false;
    while (!isComplete && ogg_sync_pageout(&sync, &page) == 1) {
        // The stream adopts the serial number of the opening page, since it refuses pages with any
        // other.
        if (ogg_page_bos(&page))
            ogg_stream_reset_serialno(&stream, ogg_page_serialno(&page));
        if (!takePage(stream, page, packets))
            break;
        isComplete = ogg_page_eos(&page);
    }
    ogg_stream_clear(&stream);
    ogg_sync_clear(&sync);
    return isComplete ? std::move(packets) : std::vector<std::string>();
}

std::uint8_t toByte(int fixedPoint)
{
    return static_cast<std::uint8_t>(std::clamp(fixedPoint >> 8, 0, 255));
}

}  // namespace

// Ties the C library's state to the movie, so that it is released also when parsing gives up half
// way.
struct Movie::Codec {
    Codec() { th_info_init(&info); }
    ~Codec()
    {
        th_decode_free(decoder);
        th_info_clear(&info);
    }

    th_info info;
    th_dec_ctx* decoder = nullptr;
};

Movie::Movie() : _codec(std::make_unique<Codec>()) {}

Movie::~Movie() = default;

std::unique_ptr<Movie> Movie::parse(std::string_view file)
{
    std::unique_ptr<Movie> movie(new Movie);
    movie->_packets = splitIntoPackets(file);
    // More than three packets means at least one picture, which the clamping in picture() relies
    // on.
    if (movie->_packets.size() <= headerPackets || !movie->_readHeaders())
        return nullptr;
    return movie;
}

bool Movie::_readHeaders()
{
    th_info& info = _codec->info;
    th_comment comment;
    th_comment_init(&comment);
    th_setup_info* setup = nullptr;
    bool isSound = true;
    for (std::size_t index = 0; isSound && index < headerPackets; ++index) {
        ogg_packet packet = asPacket(_packets[index], index == 0);
        isSound = th_decode_headerin(&info, &comment, &setup, &packet) > 0;
    }
    // Only 4:2:0 passes, because the conversion halves both chroma coordinates. The size is
    // checked before the decoder allocates its frames.
    if (isSound && info.pixel_fmt == TH_PF_420 && std::max(info.frame_width, info.frame_height) <= largestSide &&
        std::min(info.pic_width, info.pic_height) > 0)
        _codec->decoder = th_decode_alloc(&info, setup);
    th_setup_free(setup);
    th_comment_clear(&comment);
    if (!_codec->decoder)
        return false;

    _packets.erase(_packets.begin(), _packets.begin() + headerPackets);
    _info = {static_cast<int>(info.pic_width), static_cast<int>(info.pic_height), std::ssize(_packets),
             static_cast<double>(info.fps_numerator) / info.fps_denominator};
    return true;
}

const std::vector<std::uint8_t>& Movie::picture(std::int64_t frame)
{
    frame = std::clamp<std::int64_t>(frame, 0, _info.frameCount - 1);
    if (frame == _decodedFrame)
        return _picture;

    // A packet that holds only changes needs the picture before it. With frame 10 decoded and 15
    // wanted, a key frame at 13 makes decoding start there; without one it goes on from 11. Going
    // back needs a key frame, or packet 0.
    const auto canStartAt = [this](std::int64_t index) {
        ogg_packet packet = asPacket(_packets[index]);
        return index == 0 || index == _decodedFrame + 1 || th_packet_iskeyframe(&packet) == 1;
    };
    std::int64_t next = frame;
    while (!canStartAt(next))
        --next;
    for (; next <= frame; ++next) {
        ogg_packet packet = asPacket(_packets[next]);
        th_decode_packetin(_codec->decoder, &packet, nullptr);  // a bad packet leaves the previous picture
    }
    _decodedFrame = frame;
    _convertToRgba();
    return _picture;
}

/// ITU-R BT.601 with studio range, in 8-bit fixed point.
void Movie::_convertToRgba()
{
    th_ycbcr_buffer planes;
    th_decode_ycbcr_out(_codec->decoder, planes);
    const auto row = [&](int plane, int y) { return planes[plane].data + y * planes[plane].stride; };
    // The planes hold the whole coded frame, and the visible picture is a rectangle inside it.
    const auto left = static_cast<int>(_codec->info.pic_x);
    const auto top = static_cast<int>(_codec->info.pic_y);

    _picture.resize(static_cast<std::size_t>(_info.width) * _info.height * 4);
    std::uint8_t* pixel = _picture.data();
    for (int y = top; y < top + _info.height; ++y) {
        const unsigned char* lumas = row(0, y);
        const unsigned char* blues = row(1, y / 2);
        const unsigned char* reds = row(2, y / 2);
        for (int x = left; x < left + _info.width; ++x) {
            // The added 128 rounds before toByte() drops 8 bits: black at 16 gives 128 >> 8 = 0,
            // and white at 235 gives 65390 >> 8 = 255.
            const int luma = 298 * (lumas[x] - 16) + 128;
            const int blue = blues[x / 2] - 128;
            const int red = reds[x / 2] - 128;
            *pixel++ = toByte(luma + 409 * red);
            *pixel++ = toByte(luma - 100 * blue - 208 * red);
            *pixel++ = toByte(luma + 516 * blue);
            *pixel++ = 255;
        }
    }
}

}  // namespace sound
