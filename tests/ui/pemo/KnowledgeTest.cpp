/*
 * Checks the stores that remember which rewards and accessories a player has seen, and the helpers
 * for delimited id lists. A store gets its key from readUp, collects marks in memory and puts them
 * into the preferences with writeDown. The text form is tested apart from the preferences through
 * fromString and toString.
 */
#include "ui/pemo/saves/Knowledge.h"

#include "base/platform/UserPreferences.h"
#include "support/TemporaryProfile.h"
#include "ui/pemo/saves/IdLists.h"

#include <gtest/gtest.h>

using namespace Pemo;

namespace {

class SavedKnowledge : public testing::Test {
protected:
    // Members are constructed before this body runs, so the temporary profile is in place when the
    // preferences are set up.
    SavedKnowledge() { UserPreferences::setupUserPreferences(); }

    support::TemporaryProfile profile;
};

TEST_F(SavedKnowledge, ARewardLosesItsMarkOnceSeenAndSaved)
{
    RewardKnowledge first;
    EXPECT_FALSE(first.readUp(RewardKnowledge::KEY));
    // With true the question leaves no trace, so the writeDown that follows has nothing to save.
    EXPECT_FALSE(first.isKnown({5, 2}, true));
    EXPECT_FALSE(first.writeDown());
    // With false the reward is noted as seen, yet asking again still answers false. Only a store
    // that reads the save afterwards knows it.
    EXPECT_FALSE(first.isKnown({5, 1}, false));
    EXPECT_FALSE(first.isKnown({5, 1}, false));
    EXPECT_TRUE(first.writeDown());
    EXPECT_EQ(UserPreferences::getInstance()->getStringForKey("RewardKnowledge"),
              "{\n    \"NonvolatileParametersRoot\": {\n        \"_knowledge\": \"5:1:1\"\n    }\n}");

    RewardKnowledge second;
    EXPECT_TRUE(second.readUp(RewardKnowledge::KEY));
    EXPECT_TRUE(second.isKnown({5, 1}, true));
    EXPECT_FALSE(second.isKnown({5, 2}, true));
    EXPECT_FALSE(second.isKnown({1, 1}, true));
}

TEST_F(SavedKnowledge, AnUnreadableSaveCountsAsEmpty)
{
    // Broken JSON, a missing root and a root without the knowledge entry.
    for (const char* text : {"{", R"({"Other": {}})", R"({"NonvolatileParametersRoot": {}})"}) {
        AccessoryKnowledge knowledge;
        knowledge.cognize({12});
        EXPECT_FALSE(knowledge.writeDown());  // it has no key yet
        UserPreferences::getInstance()->setStringForKey(AccessoryKnowledge::KEY, text);
        EXPECT_FALSE(knowledge.readUp(AccessoryKnowledge::KEY)) << text;
        // The failed read also drops the 12 noted above.
        EXPECT_FALSE(knowledge.isKnown({12})) << text;
    }
}

TEST(KnowledgeText, MalformedLinesAreBlankedOrDropped)
{
    AccessoryKnowledge accessories;
    accessories.fromString("12:1\n7:0\nnonsense");
    accessories.cognize({7});
    accessories.forget({12});
    // Marks change in place and keep their line, and the unreadable line turns into 0:0.
    EXPECT_EQ(accessories.toString(), "12:0\n7:1\n0:0");

    RewardKnowledge rewards;
    rewards.fromString("0:3:1\n5:3:1\n5:4");
    // Rewards drop bad lines instead: one starts with kind 0, the other has two fields instead of
    // three.
    EXPECT_EQ(rewards.toString(), "5:3:1");
}

TEST(IdLists, KeepEachItemOnce)
{
    EXPECT_EQ(split("3,,5,", ','), (std::vector<std::string>{"3", "", "5"}));
    std::string list;
    EXPECT_FALSE(removeFromStringIfRegistered(list, ',', "5"));
    // "55" contains "5", so this passes only if whole items are compared.
    for (const char* item : {"3", "5", "55"})
        EXPECT_TRUE(registerInStringIfNotRegistered(list, ',', item));
    EXPECT_FALSE(registerInStringIfNotRegistered(list, ',', "5"));
    EXPECT_TRUE(removeFromStringIfRegistered(list, ',', "5"));
    EXPECT_EQ(list, "3,55");
}

}  // namespace
