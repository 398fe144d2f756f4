#pragma once

#include "screens/battle/board/IInspirationDrawNode.h"

/// Draws an inspiration in its colour: brighter while it is selected, grey while it is banned or monochrome.
class InspirationCsbNode : public IInspirationDrawNode {
public:
    static InspirationCsbNode* create() { return engine::create<InspirationCsbNode>(); }

    void setup(InspirationDrawParam* param) override;
    void updateTexture() override;
    void update(float dt) override;

private:
    bool _isGreyed() const { return mParam->mShownEffect & InspirationEffect::Greyed; }

    engine::Sprite* mSprite = nullptr;  // both owned by the layout
    engine::Sprite* mEffectSprite = nullptr;
};
