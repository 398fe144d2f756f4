/*
 * Stores an enemy action's values and shout and writes the action back as a chart line. The shout
 * is shortened when it is set, so the writer finds it already within the limit.
 */
#include "battle/engine/chart/records/CInspEnemyActionInfo.h"

#include <fmt/format.h>

#include <algorithm>

void st_enemy_action::setText(std::string_view shout)
{
    // In UTF-8, every byte of a character after its first has the form 10xxxxxx.
    const auto continuesCharacter = [](char byte) { return (static_cast<uint8_t>(byte) & 0xc0) == 0x80; };
    size_t length = std::min(shout.size(), TEXT_LIMIT);
    // Steps back while the first byte cut off belongs to a character already begun. With 62 ASCII
    // letters and a three-byte character, the length goes from 63 to 62. A text that fits is not
    // touched.
    while (length > 0 && length < shout.size() && continuesCharacter(shout[length]))
        --length;
    text = shout.substr(0, length);
}

int32_t CInspEnemyActionInfo::getValue(eEnemyActionValue key, int32_t fallback) const
{
    switch (key) {
    case eEnemyActionValue::Id: return _action.id;
    case eEnemyActionValue::Level: return _action.level;
    }
    return fallback;
}

bool CInspEnemyActionInfo::setValue(eEnemyActionValue key, int32_t value)
{
    switch (key) {
    case eEnemyActionValue::Id: _action.id = value; return true;
    case eEnemyActionValue::Level: _action.level = value; return true;
    }
    return false;
}

void CInspEnemyActionInfo::outputScript(std::string* script) const
{
    *script += "        <enemy_action ";
    // An id left out here reads back as the default, 2001.
    if (_action.id > 0)
        *script += fmt::format("id=\"{}\" ", _action.id);
    if (!_action.text.empty())
        *script += fmt::format("shout=\"{}\" ", _action.text);
    *script += "/>\n";
}
