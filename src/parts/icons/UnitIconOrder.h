#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

class DialogSortCharacter;
struct UnitData;
struct UnitDataBase;

/// What the character strips let through, as the sort dialog has it; without a dialog, everything (as the dialog's
/// own defaults: no effective event asked for, rather than all three, which would hide every unit without a bonus).
struct UnitNarrowing {
    uint32_t rarity = 31;
    uint32_t attribute = 15;
    uint32_t role = 7;
    uint32_t effectiveEvent = 0;
    uint32_t awakeStatus = 3;
    int32_t skillId = -1;
    int32_t abilityId = -1;

    static UnitNarrowing from(const DialogSortCharacter* dialog);

    /// The awakening is the owned strip's only: a helper cannot be awakened by the player.
    bool passes(const UnitData& unit, const UnitDataBase& master, bool checksAwakening) const;
};

/// What the strips order by: the condition and the direction of the sort dialog.
struct UnitOrdering {
    int32_t condition = 0;
    bool descending = true;

    /// The key of conditions 1 to 11, which both strips share; none for the others.
    std::optional<int64_t> sharedKey(const UnitData& unit, const UnitDataBase& master) const;
    /// The owned strip orders by acquisition for 0 and anything unknown.
    int64_t ownedKey(const UnitData& unit, const UnitDataBase& master) const;
    /// The helper strip leaves the server's order for 0 and takes the level for anything unknown.
    int64_t helperKey(const UnitData& unit, const UnitDataBase& master) const;

    /// Ascending starts from the list reversed, so that equal entries come out in the reverse order too; ties fall
    /// to the collection number, in the same direction.
    template <class Entry, class Key, class Master>
    std::vector<Entry> sorted(const std::vector<Entry>& entries, Key key, Master master) const
    {
        std::vector<Entry> result = entries;
        if (!descending)
            std::ranges::reverse(result);
        std::ranges::stable_sort(result, [&](const Entry& a, const Entry& b) {
            const int64_t ka = key(a);
            const int64_t kb = key(b);
            if (ka != kb)
                return descending ? ka > kb : ka < kb;
            const int32_t za = master(a);
            const int32_t zb = master(b);
            return descending ? za > zb : za < zb;
        });
        return result;
    }
};
