#pragma once

#include "engine/text/FontAtlas.h"

/// A font whose characters are the equal cells of a picture, in code order, row by row. Its atlas is a plain one of
/// the engine's, which the customised cache and labels do not take.
class CustomizedFontCharMap {
public:
    /// Each gives nothing for a missing picture or empty cells.
    static std::optional<CustomizedFontCharMap> create(engine::Texture* texture, int32_t itemWidth, int32_t itemHeight,
                                                       int32_t startCharacter);
    /// From a JSON description with "texture" (beside it), "itemWidth", "itemHeight" and "firstChar".
    static std::optional<CustomizedFontCharMap> create(const std::string& plistFile);

    engine::FontAtlas* createFontAtlas() const;

private:
    CustomizedFontCharMap() = default;

    engine::Ref<engine::Texture> _texture;
    int32_t _itemWidth = 0;
    int32_t _itemHeight = 0;
    int32_t _startCharacter = 0;
};
