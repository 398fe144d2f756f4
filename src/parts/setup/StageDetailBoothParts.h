#pragma once

#include "engine/scene/Node.h"

class CharaSprite;

/// A booth with one enemy of a stage standing in it, its attribute emblem and the flag of the battle it fights in.
class StageDetailBoothParts : public engine::Node {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/04_map/ui_04_ebooth_0.csb";

    void initSetup();
    /// Shows the enemy when it is known; the flag of `order` (1 to 4) either way.
    void setChara(int32_t unitId, int32_t order);
    void setAttribute(int32_t unitId);

    engine::Node* getBoothNode() const { return boothNode; }
    CharaSprite* getCharaSprite() const { return charaSprite; }

private:
    engine::Node* boothNode = nullptr;  // children of this node
    CharaSprite* charaSprite = nullptr;
};
