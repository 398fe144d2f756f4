#pragma once

#include <cstdint>

namespace tinyxml2 {
class XMLElement;
}

/// Typed attributes with a fallback. The element and the name may be null.
class XmlUtils {
public:
    static int32_t attributeGetInteger(const tinyxml2::XMLElement* element, const char* name, int32_t fallback = 0);
    static float attributeGetFloat(const tinyxml2::XMLElement* element, const char* name, float fallback = 0);
    /// An empty value counts as absent.
    static const char* attributeGetString(const tinyxml2::XMLElement* element, const char* name,
                                          const char* fallback = nullptr);
};
