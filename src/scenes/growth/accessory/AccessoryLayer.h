#pragma once

#include "scenes/chara/sort/DialogStrainAndSort.h"
#include "shell/scene/SceneBaseLayer.h"
#include "ui/dialogs/DialogAccessoryDetail2.h"
#include "ui/pemo/saves/Knowledge.h"

/// The accessory scene. Other screens read of it, without the scene itself, which of its flows exist, the keys of
/// its intent, and how many of the player's accessories are still new.
class AccessoryLayer : public SceneBaseLayer {
public:
    /// The keys of the scene's intent.
    struct Values {
        static constexpr const char* _key_mode = "mode";           ///< 1 strengthening, 2 evolution, 3 sale; else 1
        static constexpr const char* _key_backTo = "backTo";       ///< the scene to go back to; home without it
        static constexpr const char* _key_targetAccId = "acc_id";  ///< the owned accessory to choose first; 0
    };

    /// The filter and sort choice of the scene, kept between visits.
    class Nonvoratile : public Pemo::NonvolatileParameters {
    public:
        static constexpr const char* KEY = "AccessoryLayer";

        bool isExist = false;
        DialogStrainAndSort::Parameters parameters;

        void clear() override
        {
            isExist = false;
            parameters = {};
        }
        void serialize(json::Archive& ar) override;
        /// What a first visit starts with: everything shown, newest first.
        void storeFirstRunValues();
    };

    static constexpr const char* nonvolatileParameterName_AccessoryKnowledge = Pemo::AccessoryKnowledge::KEY;

    // Which flows exist in this configuration. Readers ask every time.
    static bool isEnabled_StrengthenAccessory() { return DialogAccessoryDetail2::strengthenEnabled; }
    static bool isEnabled_EvolveAccessory() { return DialogAccessoryDetail2::evolveEnabled; }
    static bool isEnabled_SellAccessory() { return sells; }

    /// Owned accessories that the knowledge does not count as known.
    static int32_t countNewcomingAccessory(const Pemo::AccessoryKnowledge& knowledge);
    /// Owned accessories that it does, in the account's order.
    static std::vector<Pemo::AccessoryIdentifier>
    getAccessoryIdentifierListFromAccessoryTable(const Pemo::AccessoryKnowledge& knowledge);
    /// The knowledge as saved, for a screen that counts the new ones.
    static Pemo::AccessoryKnowledge readKnowledge();

    /// Reads both sets, storing the first-run choice when there is none yet.
    void readNonvolatile();
    /// Marks an accessory as seen, saving it when asked.
    void cognizeAccessoryAndRefreshAccessoryIconsNewMark(int32_t accessoryId, bool save);
    /// Saves the choice if it changed, and the knowledge of the accessories still owned.
    void writeDownAll();

    const Nonvoratile& getNonvolatile() const { return _nonvolatile; }
    Nonvoratile& getNonvolatile() { return _nonvolatile; }
    Pemo::AccessoryKnowledge& getKnowledge() { return _knowledge; }

    /// The answers of this configuration; only tests change them.
    static inline bool sells = true;

private:
    Nonvoratile _nonvolatile;
    Pemo::AccessoryKnowledge _knowledge;
};
