#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/graphics/Image.h"

#include <mutex>
#include <optional>
#include <unordered_map>

namespace engine {

class DrawList;

enum class PixelFormat {
    Rgba,        ///< four bytes, premultiplied
    Alpha,       ///< one byte of coverage, drawn in the vertex colour
    TwoChannel,  ///< two bytes, which a program of the caller's reads as .r and .a
};

/// A picture to draw with. It reaches the graphics driver only when it is first rasterised.
class Texture : public Object {
public:
    static Texture* create(Image image);
    /// Decodes a PNG or a JPEG from memory; null when it is damaged or of any other kind.
    static Texture* decode(std::span<const uint8_t> bytes);
    /// A transparent texture to fill with update().
    static Texture* createBlank(int32_t width, int32_t height, PixelFormat format = PixelFormat::Rgba);
    /// Keeps the file's bytes and decodes them when they are first needed; null when they are no whole PNG or JPEG.
    static Texture* createEncoded(std::vector<uint8_t> bytes);

    Texture(int32_t width, int32_t height, PixelFormat format);
    ~Texture() override;

    /// In points, which are pixels for all but render targets.
    Size getSize() const { return _size; }
    PixelFormat getFormat() const { return _format; }
    /// The file that it came from, if any.
    const std::string& getPath() const { return _path; }

    /// Replaces a block of a blank texture; rows are tightly packed, top first, in the texture's format.
    void update(int32_t x, int32_t y, int32_t width, int32_t height, std::span<const uint8_t> pixels);
    /// Smooth by default.
    void setSmooth(bool smooth) { _smooth = smooth; }
    /// A point, from 0 to 1 from the top left, round which the texture is opaque white, so that plain colour that is
    /// drawn next to its pictures may take its white from there and join their draw call.
    void setWhitePoint(std::optional<Vec2> uv) { _whitePoint = uv; }
    const std::optional<Vec2>& getWhitePoint() const { return _whitePoint; }

private:
    friend class DrawList;
    friend class Rasterizer;
    friend class RenderTarget;
    friend class TextureCache;

    void _setPixels(Image image);
    /// Turns the kept file into pixels; false, leaving them transparent, when it proves damaged.
    bool _decodeKeptFile();

    int32_t _width;
    int32_t _height;
    Size _size;
    PixelFormat _format;
    std::string _path;
    bool _smooth = true;
    std::optional<Vec2> _whitePoint;
    /// A blank texture keeps its pixels after they are uploaded; the others let them go.
    bool _isEditable = false;

    std::vector<uint8_t> _encoded;
    std::vector<uint8_t> _pixels;
    /// Rows of _pixels that the driver has not seen.
    int32_t _staleFrom = 0;
    int32_t _staleTo = 0;
    /// What is still to be drawn into a render target's texture.
    std::unique_ptr<DrawList> _painting;

    uint32_t _handle = 0;
    bool _handleSmooth = true;
};

/// Textures by file name. Workers may load into it.
class TextureCache {
public:
    /// The cached texture, read on first use. A missing or damaged file is a recorded miss and gives null.
    Texture* load(const std::string& path);
    /// Null when it is not loaded.
    Texture* find(const std::string& key) const;
    void add(const std::string& key, Texture* texture);
    void remove(const std::string& key);
    /// Drops the textures that nothing else holds.
    void removeUnused();
    void clear();
    /// For when everything will be rasterised: decoding then belongs in the preloading, not in the first frame.
    void setDecodesOnLoad(bool decodes) { _decodesOnLoad = decodes; }

private:
    std::atomic<bool> _decodesOnLoad = false;
    mutable std::mutex _mutex;
    std::unordered_map<std::string, Ref<Texture>> _textures;
};

TextureCache& textures();

}  // namespace engine
