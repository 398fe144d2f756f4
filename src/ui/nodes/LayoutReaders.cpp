/*
 * Creates the custom nodes that layouts describe and registers their readers by name;
 * SharedReader::read leads to the create functions here, which the root readers share.
 */
#include "ui/nodes/LayoutReaders.h"

#include "engine/layout/ObjectFactory.h"
#include "ui/nodes/CustomClippingNode.h"
#include "ui/nodes/SpriteLabel.h"

engine::Node* ClippingNodeReader::createNodeWithFlatBuffers(const engine::NodeDescription& description)
{
    CustomClippingNode* node = CustomClippingNode::create();
    applyProperties(node, description);
    // Gets only the node, not the description, so the properties have to be applied before it.
    setupCustomClippingNodeWithFlatBuffers(node);
    return node;
}

engine::Node* SpriteLabelReader::createNodeWithFlatBuffers(const engine::NodeDescription& description)
{
    SpriteLabel* label = SpriteLabel::create();
    applyProperties(label, description);
    return label;
}

void registerLayoutReaders()
{
    // getInstance is passed uncalled, so registering makes no reader by itself.
    engine::ObjectFactory::add("ClippingNodeReader", ClippingNodeReader::getInstance);
    engine::ObjectFactory::add("ClippingRootReader", ClippingRootReader::getInstance);
    engine::ObjectFactory::add("SpriteLabelReader", SpriteLabelReader::getInstance);
    engine::ObjectFactory::add("SpriteLabelRootReader", SpriteLabelRootReader::getInstance);
}
