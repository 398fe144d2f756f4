#pragma once

#include "engine/layout/NodeReader.h"

/// A reader of which the process has one, made on first use.
template <class Reader>
class SharedReader : public engine::NodeReader {
public:
    static Reader* getInstance()
    {
        if (!_instance)
            _instance = new Reader;
        return _instance;
    }

    static void purge()
    {
        if (_instance)
            std::exchange(_instance, nullptr)->release();
    }

    engine::Node* read(const engine::NodeDescription& description) override
    {
        return Reader::createNodeWithFlatBuffers(description);
    }

private:
    static inline Reader* _instance = nullptr;
};

/// Makes a CustomClippingNode for the custom class "ClippingNode".
class ClippingNodeReader : public SharedReader<ClippingNodeReader> {
public:
    static engine::Node* createNodeWithFlatBuffers(const engine::NodeDescription& description);
};

/// The same for "ClippingRoot", the root of a layout.
class ClippingRootReader : public SharedReader<ClippingRootReader> {
public:
    static constexpr auto createNodeWithFlatBuffers = ClippingNodeReader::createNodeWithFlatBuffers;
};

/// Makes a SpriteLabel for the custom class "SpriteLabel".
class SpriteLabelReader : public SharedReader<SpriteLabelReader> {
public:
    static engine::Node* createNodeWithFlatBuffers(const engine::NodeDescription& description);
};

/// The same for "SpriteLabelRoot", the root of a layout.
class SpriteLabelRootReader : public SharedReader<SpriteLabelRootReader> {
public:
    static constexpr auto createNodeWithFlatBuffers = SpriteLabelReader::createNodeWithFlatBuffers;
};

/// Makes the four readers known to the layout loader.
void registerLayoutReaders();
