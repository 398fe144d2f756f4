/*
 * Checks what the accessory layer keeps between visits: which accessories have been seen, and the
 * chosen sorting and filters. The tests write text into the user preferences, let the layer read
 * it, change its state and compare the text it writes back. Owned accessories come from the shared
 * account data and decide which seen entries are kept. A last test pins the feature switches and
 * the intent's key names.
 */
#include "base/platform/UserPreferences.h"
#include "data/account/AccountData.h"
#include "data/account/records/UnitData.h"
#include "screens/accessory/AccessoryLayer.h"
#include "shell/intents/AccessoryIntent.h"
#include "support/GameTest.h"

namespace {

class AccessoryKnowledgeTest : public support::GameTest {
protected:
    void own(std::initializer_list<int32_t> ids)
    {
        auto& owned = AccountData::getInstance()->getAccessories();
        owned.clear();
        for (const int32_t id : ids)
            owned.push_back(AccessoryData{.user_accessory_id = id});
    }

    // The text is pasted unescaped into a JSON string, so callers write a line break as a
    // backslash and an n, which the JSON reader turns into a real one.
    static void saveKnowledge(const std::string& text)
    {
        UserPreferences::getInstance()->setStringForKey(
            "AccessoryKnowledge", R"({"NonvolatileParametersRoot": {"_string": ")" + text + R"("}})");
    }

    static std::string saved(const char* key) { return UserPreferences::getInstance()->getStringForKey(key); }

    /// A scene that is never shown: only its saved sets are used.
    engine::Ref<AccessoryLayer> layer = engine::make<AccessoryLayer>();
};

TEST_F(AccessoryKnowledgeTest, OwnedAccessoriesThatWereNeverSeenAreNew)
{
    saveKnowledge("12:1\\n15:0");
    own({12, 15, 20});
    const Pemo::AccessoryKnowledge knowledge = AccessoryLayer::readKnowledge();
    EXPECT_TRUE(knowledge.isKnown({12}));
    EXPECT_FALSE(knowledge.isKnown({15}));
    // Accessory 15 has an entry marked 0 and 20 has no entry at all; both count as new, which
    // makes two.
    EXPECT_EQ(AccessoryLayer::countNewcomingAccessory(knowledge), 2);
}

TEST_F(AccessoryKnowledgeTest, LeavingTheSceneKeepsWhatIsSeenOfWhatIsStillOwned)
{
    saveKnowledge("12:1\\n15:1");
    own({12, 15, 20});
    // The saved entries must be loaded before 20 is marked, so that the later write holds both old
    // and new ones.
    layer->readNonvolatile();
    layer->cognizeAccessoryAndRefreshAccessoryIconsNewMark(20, false);
    EXPECT_TRUE(layer->getKnowledge().isKnown({20}));
    own({12, 20});  // 15 was sold
    layer->writeDownAll();
    // The raw string looks for the escaped line break as it stands in the stored JSON. Accessory
    // 15 was seen but is no longer owned, so its entry is gone.
    EXPECT_NE(saved("AccessoryKnowledge").find(R"("12:1\n20:1")"), std::string::npos) << saved("AccessoryKnowledge");

    own({});
    layer->writeDownAll();
    EXPECT_NE(saved("AccessoryKnowledge").find(R"("_string": "")"), std::string::npos) << saved("AccessoryKnowledge");
}

TEST_F(AccessoryKnowledgeTest, AnUnreadableOrFirstChoiceOpensOnNewestFirstWithEverythingShown)
{
    // A missing choice and one that cannot be parsed must end in the same defaults, and the layer
    // is reused for both.
    for (const std::string& stored : {std::string(), std::string("not json")}) {
        UserPreferences::getInstance()->setStringForKey(AccessoryLayer::Nonvoratile::KEY, stored);
        layer->readNonvolatile();
        const auto& choice = layer->getNonvolatile();
        EXPECT_TRUE(choice.isExist);
        EXPECT_EQ(choice.parameters._category._type, 4);
        EXPECT_EQ(choice.parameters._direction._type, 1);
        EXPECT_TRUE(choice.parameters._isToggledOn_vanilla);
    }
    layer->getNonvolatile().parameters._isToggledOn_rarity3 = false;
    layer->writeDownAll();
    const std::string text = saved(AccessoryLayer::Nonvoratile::KEY);
    // The choice is stored under flat keys that spell out the member path, so renaming a member in
    // the key would lose saved choices.
    EXPECT_NE(text.find(R"("_parameters._dialogStrainAndSortParameters._isToggledOn_rarity3": false)"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(R"("_parameters._dialogStrainAndSortParameters._category._type": 4)"), std::string::npos);
}

TEST(AccessorySwitches, OnlyTheSaleIsOnInThisConfiguration)
{
    EXPECT_FALSE(AccessoryLayer::isEnabled_StrengthenAccessory());
    EXPECT_FALSE(AccessoryLayer::isEnabled_EvolveAccessory());
    EXPECT_TRUE(AccessoryLayer::isEnabled_SellAccessory());
    EXPECT_STREQ(AccessoryIntent::KEY_MODE, "mode");
    EXPECT_STREQ(AccessoryIntent::KEY_BACK_TO, "backTo");
    EXPECT_STREQ(AccessoryIntent::KEY_TARGET_ACCESSORY, "acc_id");
}

}  // namespace
