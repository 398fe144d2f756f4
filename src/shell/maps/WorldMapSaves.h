#pragma once

#include "ui/pemo/saves/NonvolatileParameters.h"

#include <cstdint>
#include <string>

/// What the world map remembers between visits: the flags entered and the presentations given. An area's map notes
/// there that its area was entered.
class WorldMapSaves : public Pemo::NonvolatileParameters {
public:
    static constexpr const char* KEY = "WorldMapLayer";

    /// The two lists of areas.
    enum eListType : int32_t { LIST_NORMAL = 1, LIST_HARD = 2 };

    /// An area of one list.
    struct FlagIdentifier {
        int32_t areaId = 0;
        int32_t listType = 0;

        std::string text() const;
        bool operator==(const FlagIdentifier&) const = default;
    };

    struct Parameters {
        bool _dramaFlag_difficultyButton = false;
        std::string _dramaFrags_areaNewMark;
        std::string _dramaFrags_areaUnlock;
        std::string _dramaFrags_areaGoodjob;
        bool _isHard = false;
    };

    void clear() override { _parameters = {}; }
    void serialize(json::Archive& ar) override;

    bool hasEntered(const FlagIdentifier& flag) const { return contains(_parameters._dramaFrags_areaNewMark, flag); }
    void doneEntered(const FlagIdentifier& flag) { _append(_parameters._dramaFrags_areaNewMark, flag); }
    bool hasUnlockDrama(const FlagIdentifier& flag) const
    {
        return !contains(_parameters._dramaFrags_areaUnlock, flag);
    }
    void doneUnlockDrama(const FlagIdentifier& flag) { _append(_parameters._dramaFrags_areaUnlock, flag); }
    bool hasGoodjobDrama(const FlagIdentifier& flag) const
    {
        return !contains(_parameters._dramaFrags_areaGoodjob, flag);
    }
    void doneGoodjobDrama(const FlagIdentifier& flag) { _append(_parameters._dramaFrags_areaGoodjob, flag); }

    /// Whether one whole line of a list is the flag's text.
    static bool contains(const std::string& list, const FlagIdentifier& flag);

    Parameters _parameters;

private:
    void _append(std::string& list, const FlagIdentifier& flag);
};
