#pragma once

#include "ui/pemo/saves/NonvolatileParameters.h"

#include <cstdint>
#include <vector>

namespace Pemo {

struct AccessoryIdentifier {
    int32_t id = 0;

    bool operator==(const AccessoryIdentifier&) const = default;
};

struct KnownRewardIdentifier {
    int32_t type = 0;
    int32_t id = 0;

    /// The same number, or 0 for a type that has no new mark.
    static int32_t getKnownRewardIdentifierTypeFromMissionRewardDataRewardType(int32_t rewardType);
    bool operator==(const KnownRewardIdentifier&) const = default;
};

/// What the player has been shown, and so what still has a new mark. A thing that is seen becomes known, and loses its
/// mark, only when the set is fixed or saved.
template <class Identifier>
class Knowledge : public NonvolatileParameters {
public:
    struct Entry {
        Identifier identifier;
        bool known = false;
        bool seen = false;
    };

    bool readUp(const std::string& key) override;
    bool writeDown() override;
    void clear() override { _text.clear(); }

    void forget(Identifier identifier);
    void fix();
    /// One entry a line. Writing fixes them.
    std::string toString();
    void fromString(const std::string& text);

protected:
    bool knows(Identifier identifier) const;
    /// Whether it is the first time.
    bool see(Identifier identifier);

    std::vector<Entry> _entries;
    std::string _text;
};

class AccessoryKnowledge : public Knowledge<AccessoryIdentifier> {
public:
    using Remembrance = Entry;
    static constexpr const char* KEY = "AccessoryKnowledge";

    bool isKnown(AccessoryIdentifier accessory) const { return knows(accessory); }
    void cognize(AccessoryIdentifier accessory);
    /// Starts over with these as seen.
    void reconstructCognision(const std::vector<AccessoryIdentifier>& accessories);

    /// The knowledge as saved, for a screen that counts the new ones.
    static AccessoryKnowledge readSaved();
    /// The player's accessories that it does not count as known: those that still have a new mark.
    int32_t countNewOwned() const;
    /// Those that it does, in the account's order.
    std::vector<AccessoryIdentifier> knownOwned() const;

    void serialize(json::Archive& ar) override;
};

class RewardKnowledge : public Knowledge<KnownRewardIdentifier> {
public:
    using KnownReward = Entry;
    static constexpr const char* KEY = "RewardKnowledge";

    /// Unless it is a peek, asking counts as seeing and makes the set dirty.
    bool isKnown(KnownRewardIdentifier reward, bool peek);
    /// Does not make the set dirty.
    void cognize(KnownRewardIdentifier reward) { see(reward); }

    void serialize(json::Archive& ar) override;
};

}  // namespace Pemo
