/*
 * Reads attributes through tinyxml2, giving the fallback when the element, the name or the
 * attribute is missing, or when a number cannot be parsed.
 */
#include "base/text/XmlUtils.h"

#include <tinyxml2.h>

int32_t XmlUtils::attributeGetInteger(const tinyxml2::XMLElement* element, const char* name, int32_t fallback)
{
    return element && name ? element->IntAttribute(name, fallback) : fallback;
}

float XmlUtils::attributeGetFloat(const tinyxml2::XMLElement* element, const char* name, float fallback)
{
    return element && name ? element->FloatAttribute(name, fallback) : fallback;
}

const char* XmlUtils::attributeGetString(const tinyxml2::XMLElement* element, const char* name, const char* fallback)
{
    const char* value = element && name ? element->Attribute(name) : nullptr;
    // The result points into the XML document or is the fallback itself, so it must not outlive
    // either.
    return value && *value ? value : fallback;
}
