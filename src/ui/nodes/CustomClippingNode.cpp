/*
 * Reads a clipping node's custom property, either a plain picture name or JSON settings, and
 * builds the stencil sprite from it. A plain name leaves the stencil anchored at its bottom left
 * and the inversion untouched; JSON sets both.
 */
#include "ui/nodes/CustomClippingNode.h"

#include "engine/layout/NodeDescription.h"
#include "engine/scene/Sprite.h"
#include "engine/services/ValueJson.h"

#include <cstdlib>

namespace {

// "LB" gives {0, 0} over the two axes and "R" gives {1, 0.5}: an axis without a letter is centred,
// and the low letter wins over the high one.
float anchorOnAxis(const std::string& letters, char low, char high)
{
    return letters.find(low) != letters.npos ? 0 : letters.find(high) != letters.npos ? 1 : 0.5f;
}

bool meansTrue(const engine::Value& value)
{
    // Text counts by its leading number: "1" is true, while "0" and even "true" are false.
    if (value.getType() == engine::Value::Type::String)
        return std::strtol(value.asString().c_str(), nullptr, 10) != 0;
    return value.asDouble() != 0;
}

}  // namespace

void setupCustomClippingNodeWithFlatBuffers(CustomClippingNode* node)
{
    std::string picture = node->getCustomProperty();
    auto* stencil = engine::Sprite::create();
    stencil->setAnchorPoint(engine::anchor::bottomLeft);

    if (const auto settings = engine::parseJsonValue(picture)) {
        const engine::NodeDescription keys(*settings);
        if (keys.has("file"))
            picture = keys.text("file");
        const std::string letters = keys.text("anchor");
        stencil->setAnchorPoint({anchorOnAxis(letters, 'L', 'R'), anchorOnAxis(letters, 'B', 'T')});
        node->setInverted(meansTrue(keys.value("inverse")));
    }
    if (!picture.empty())
        stencil->setPicture(picture);
    node->setStencil(stencil);
    node->setAlphaThreshold(0);
}
