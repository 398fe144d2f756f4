/*
 * Cuts a picture into equal cells and defines one character per cell in a plain font atlas. Both
 * ways of creating the font end in the same check, so createFontAtlas can rely on a texture and
 * positive cell sizes; a zero size would keep its loops from ending.
 */
#include "ui/text/CustomizedFontCharMap.h"

#include "engine/layout/NodeDescription.h"
#include "engine/services/Files.h"
#include "engine/services/ValueJson.h"

std::optional<CustomizedFontCharMap> CustomizedFontCharMap::create(engine::Texture* texture, int32_t itemWidth,
                                                                   int32_t itemHeight, int32_t startCharacter)
{
    if (!texture || itemWidth <= 0 || itemHeight <= 0)
        return std::nullopt;
    CustomizedFontCharMap font;
    font._texture = texture;
    font._itemWidth = itemWidth;
    font._itemHeight = itemHeight;
    font._startCharacter = startCharacter;
    return font;
}

std::optional<CustomizedFontCharMap> CustomizedFontCharMap::create(const std::string& plistFile)
{
    const auto description = engine::parseJsonValue(engine::Files::readText(plistFile));
    if (!description)
        return std::nullopt;
    const engine::NodeDescription keys(*description);
    // Keeps the slash: "fonts/num.json" gives "fonts/". Without a slash, npos + 1 wraps to 0 and
    // the folder is empty.
    const std::string folder = plistFile.substr(0, plistFile.rfind('/') + 1);
    return create(engine::textures().load(folder + keys.text("texture")), keys.integer("itemWidth"),
                  keys.integer("itemHeight"), keys.integer("firstChar"));
}

engine::FontAtlas* CustomizedFontCharMap::createFontAtlas() const
{
    auto* atlas = engine::make<engine::FontAtlas>();
    atlas->setPage(0, _texture);
    atlas->setLineHeight(static_cast<float>(_itemHeight));

    const engine::Size size = _texture->getSize();
    auto character = static_cast<char32_t>(_startCharacter);
    // Only whole cells count: a picture 100 wide with cells of 32 has 3 per row, and the second
    // row goes on with the fourth character.
    for (int32_t y = 0; y + _itemHeight <= size.height; y += _itemHeight) {
        for (int32_t x = 0; x + _itemWidth <= size.width; x += _itemWidth)
            atlas->define(character++, {.source{x, y, _itemWidth, _itemHeight}, .advance = _itemWidth, .valid = true});
    }
    return atlas;
}
