/*
 * Holds pictures in memory as pixels or as still encoded files, and caches those loaded from
 * paths. A whole PNG may stay encoded until _decodeKeptFile is called, with its size already known
 * from the header; other files are decoded at once. Decoded colours are multiplied by their alpha
 * on the way in. Blank textures instead start zeroed and take pixels through update, which records
 * the rows that changed. The driver's object is given back through the Rasterizer on destruction.
 */
#include "engine/graphics/Texture.h"

#include "engine/graphics/Rasterizer.h"
#include "engine/services/Files.h"
#include "engine/services/Misses.h"

namespace engine {

namespace {

size_t bytesPerPixel(PixelFormat format)
{
    switch (format) {
    case PixelFormat::Alpha: return 1;
    case PixelFormat::TwoChannel: return 2;
    default: return 4;
    }
}

/// A cut-off file still has a good header, so look for its end mark as well.
bool isWholePng(std::span<const uint8_t> bytes)
{
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return text.starts_with("\x89PNG") && text.ends_with("IEND\xae\x42\x60\x82");
}

}  // namespace

Texture::Texture(int32_t width, int32_t height, PixelFormat format)
    : _width(width), _height(height), _size(width, height), _format(format)
{}

Texture::~Texture()
{
    // Textures may die on any thread, so the handle is queued with the Rasterizer instead of being
    // freed here.
    if (_handle)
        Rasterizer::discardTexture(_handle);
}

Texture* Texture::create(Image image)
{
    Texture* texture = make<Texture>(image.width, image.height, PixelFormat::Rgba);
    texture->_setPixels(std::move(image));
    return texture;
}

Texture* Texture::decode(std::span<const uint8_t> bytes)
{
    Texture* texture = createEncoded({bytes.begin(), bytes.end()});
    // Forces the decoding that createEncoded may have put off, so damage shows here as null. If it
    // was already decoded, the call just returns true.
    return texture && texture->_decodeKeptFile() ? texture : nullptr;
}

Texture* Texture::createBlank(int32_t width, int32_t height, PixelFormat format)
{
    Texture* texture = make<Texture>(width, height, format);
    // Only textures made here accept update.
    texture->_isEditable = true;
    texture->_pixels.resize(size_t(width) * height * bytesPerPixel(format));
    return texture;
}

Texture* Texture::createEncoded(std::vector<uint8_t> bytes)
{
    const std::optional<PictureSides> sides = Image::measure(bytes);
    if (!sides)
        return nullptr;
    // Must be worked out before bytes is moved away. The test looks at both ends of the file only,
    // so damage in the middle shows up when it is decoded.
    const bool canWait = isWholePng(bytes);
    Texture* texture = make<Texture>(sides->width, sides->height, PixelFormat::Rgba);
    texture->_encoded = std::move(bytes);
    return canWait || texture->_decodeKeptFile() ? texture : nullptr;
}

void Texture::update(int32_t x, int32_t y, int32_t width, int32_t height, std::span<const uint8_t> pixels)
{
    const size_t depth = bytesPerPixel(_format);
    const size_t rowBytes = width * depth;
    const bool fits = x >= 0 && y >= 0 && width > 0 && height > 0 && x + width <= _width && y + height <= _height;
    // A rectangle that is empty or reaches outside, or too few pixels, changes nothing at all;
    // there is no clipping.
    if (!_isEditable || !fits || pixels.size() < rowBytes * height)
        return;
    for (int32_t row = 0; row < height; ++row)
        std::copy_n(&pixels[row * rowBytes], rowBytes, &_pixels[(size_t(y + row) * _width + x) * depth]);
    // The changed rows form one range, its end excluded, and it is empty unless from is below to.
    // Rows 10 to 20 followed by 5 to 8 give 5 to 20.
    _staleFrom = _staleFrom < _staleTo ? std::min(_staleFrom, y) : y;
    _staleTo = std::max(_staleTo, y + height);
}

void Texture::_setPixels(Image image)
{
    _pixels = std::move(image.pixels);
    for (uint8_t *pixel = _pixels.data(), *end = pixel + _pixels.size(); pixel != end; pixel += 4) {
        // Adding 127 rounds to the nearest value: 200 at alpha 128 gives (25600 + 127) / 255 =
        // 100. Alpha 255 leaves a colour unchanged.
        for (int channel = 0; channel < 3; ++channel)
            pixel[channel] = static_cast<uint8_t>((pixel[channel] * pixel[3] + 127) / 255);
    }
}

bool Texture::_decodeKeptFile()
{
    if (_encoded.empty())
        return true;
    // The exchange empties _encoded, which frees the file's bytes and keeps it from being decoded
    // twice. On failure the pixels become zeros of the size already announced, so the buffer still
    // matches it.
    std::optional<Image> image = Image::decode(std::exchange(_encoded, {}));
    if (image)
        _setPixels(std::move(*image));
    else
        _pixels.resize(size_t(_width) * _height * bytesPerPixel(_format));
    return image.has_value();
}

Texture* TextureCache::load(const std::string& path)
{
    if (Texture* cached = find(path))
        return cached;

    const std::string bytes = Files::readText(path);
    Texture* texture = Texture::createEncoded({bytes.begin(), bytes.end()});
    // With _decodesOnLoad unset, a damaged PNG that looks whole is cached without a miss here.
    if (!texture || (_decodesOnLoad && !texture->_decodeKeptFile())) {
        Misses::record("picture", path);
        return nullptr;
    }
    texture->_path = path;
    const std::scoped_lock lock(_mutex);
    // The lock is not held while reading, so two threads may load the same path. The first entry
    // stays and both get that texture.
    return _textures.try_emplace(path, texture).first->second;
}

Texture* TextureCache::find(const std::string& key) const
{
    const std::scoped_lock lock(_mutex);
    const auto found = _textures.find(key);
    return found == _textures.end() ? nullptr : found->second.get();
}

void TextureCache::add(const std::string& key, Texture* texture)
{
    if (!texture)
        return;
    const std::scoped_lock lock(_mutex);
    _textures[key] = texture;
}

void TextureCache::remove(const std::string& key)
{
    const std::scoped_lock lock(_mutex);
    _textures.erase(key);
}

void TextureCache::removeUnused()
{
    const std::scoped_lock lock(_mutex);
    // A count of 1 is the cache's own reference. Sprite frames hold their textures too, so drop
    // unused sheets before calling this.
    std::erase_if(_textures, [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
}

void TextureCache::clear()
{
    const std::scoped_lock lock(_mutex);
    _textures.clear();
}

TextureCache& textures()
{
    // Never deleted, so it stays valid for code that runs during shutdown.
    static auto* cache = new TextureCache;
    return *cache;
}

}  // namespace engine
