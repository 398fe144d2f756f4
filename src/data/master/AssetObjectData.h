#pragma once

#include <cstdint>

/// The kinds of things that the server can grant or charge. Records keep these as plain integers.
enum eServerObjectType : int32_t {
    ServerObjectType_None = 0,
    ServerObjectType_Unit = 1,
    ServerObjectType_Accessory = 2,
    ServerObjectType_Disk = 3,
    ServerObjectType_Chip = 4,
    ServerObjectType_Item = 5,
    ServerObjectType_Stamina = 6,
    ServerObjectType_Medal = 7,  ///< Ids 1 to 3: bronze, silver, gold.
    ServerObjectType_Piece = 8,  ///< The id is the character's.
    ServerObjectType_Title = 9,
    ServerObjectType_JoinProof = 12,
    ServerObjectType_Jewel = 31,  ///< The id is the colour.

    // Only the icon tables know these two.
    ServerObjectType_TitleImage = 100000,
    ServerObjectType_ItemEffect = 100001,
};

/// An amount of one object, such as the price of a stage.
struct AssetObjectData {
    eServerObjectType type = ServerObjectType_None;
    int32_t id = 0;
    int32_t num = 0;

    bool operator==(const AssetObjectData&) const = default;
};
