/*
 * Stores sets of areas as newline-separated text, so that each one saves as a plain string. An
 * entry is the area and its list, so area 12 of the hard list reads 12:2. Appending looks the
 * entry up first, which keeps the entries unique and marks the save dirty only when the text has
 * changed.
 */
#include "shell/maps/WorldMapSaves.h"

#include "base/text/FormatText.h"
#include "data/json/Json.h"

#include <algorithm>
#include <string_view>

std::string WorldMapSaves::FlagIdentifier::text() const
{
    return formatText("%d:%d", areaId, listType);
}

void WorldMapSaves::serialize(json::Archive& ar)
{
    ar("_parameters._dramaFlag_difficultyButton", _parameters._dramaFlag_difficultyButton);
    ar("_parameters._dramaFrags_areaNewMark", _parameters._dramaFrags_areaNewMark);
    ar("_parameters._dramaFrags_areaUnlock", _parameters._dramaFrags_areaUnlock);
    ar("_parameters._dramaFrags_areaGoodjob", _parameters._dramaFrags_areaGoodjob);
    ar("_parameters._isHard", _parameters._isHard);
}

bool WorldMapSaves::contains(const std::string& list, const FlagIdentifier& flag)
{
    const std::string wanted = flag.text();
    size_t begin = 0;
    while (begin <= list.size()) {
        const size_t end = std::min(list.find('\n', begin), list.size());
        // Comparing whole lines keeps 1:2 from being found inside 11:2 or 1:21.
        if (std::string_view(list).substr(begin, end - begin) == wanted)
            return true;
        begin = end + 1;
    }
    return false;
}

void WorldMapSaves::_append(std::string& list, const FlagIdentifier& flag)
{
    if (contains(list, flag))
        return;
    if (!list.empty())
        list += '\n';
    list += flag.text();
    setDirty();
}
