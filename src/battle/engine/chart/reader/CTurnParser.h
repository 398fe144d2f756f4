#pragma once

#include "battle/engine/chart/reader/ITurnReceiver.h"

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

/// Reads a chart document and hands its records to a receiver. docs/charts.md describes the format.
class CTurnParser {
public:
    bool init(ITurnReceiver* receiver);
    void term() { _receiver = nullptr; }

    /// False for a document that is not a chart. `stageInfo` may be null.
    bool xml2data(const tinyxml2::XMLDocument& document, st_stage_info* stageInfo);

    const ITurnReceiver& getReceiver() const { return *_receiver; }
    int32_t getDataVersion() const { return _dataVersion; }

    /// Both answer the fallback for an attribute that is absent or not a number.
    static int32_t getIntValue(const tinyxml2::XMLElement* element, const char* name, int32_t fallback);
    static float getFloatValue(const tinyxml2::XMLElement* element, const char* name, float fallback);
    /// The board that the "_rate" attributes are shares of.
    static constexpr int32_t getInspAreaW() { return 640; }
    static constexpr int32_t getInspAreaH() { return 1136; }

private:
    bool parseSaveData(const tinyxml2::XMLElement* root, st_stage_info* stageInfo);
    /// An editor's clipboard is accepted, but holds nothing to play.
    bool parseCopyData(const tinyxml2::XMLElement*) { return true; }
    void parseInfoSection(const tinyxml2::XMLElement* section, st_stage_info* stageInfo);
    void parseGroupSection(const tinyxml2::XMLElement* section);
    void parseSetSection(const tinyxml2::XMLElement* section);
    void parsePlaySection(const tinyxml2::XMLElement* section);

    ITurnReceiver* _receiver = nullptr;
    int32_t _dataVersion = 0;
};
