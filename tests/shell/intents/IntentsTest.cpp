/*
 * Holds the typed intents of the screens against string-keyed maps, in both directions. The
 * writing tests fill an intent by named fields, turn it into a map with toIntent or writeTo and
 * compare that with a literal map; the reading tests hand a map, or null, to readFrom and look at
 * the fields. A field that was not given must leave no key behind, and since whole maps are
 * compared, an entry too many fails as surely as a wrong or missing one. The tests share no state,
 * so their order does not matter.
 */
#include "shell/intents/AccessoryEvolutionCutsceneIntent.h"
#include "shell/intents/AccessoryIntent.h"
#include "shell/intents/AccessoryStrengthenCutsceneIntent.h"
#include "shell/intents/CharaStrengthenIntent.h"
#include "shell/intents/GachaCutsceneIntent.h"
#include "shell/intents/GachaResultIntent.h"
#include "shell/intents/LocalMapIntent.h"
#include "shell/intents/MultiStandbyIntent.h"
#include "shell/intents/ShopPortalIntent.h"
#include "shell/intents/TitleMovieIntent.h"
#include "shell/intents/WorldMapIntent.h"
#include "shell/scene/eSceneID.h"

#include <gtest/gtest.h>

using engine::Value;

namespace {

// Each typed intent against the map that its callers wrote by hand, key for key and value for value: the values are
// whole numbers, as the receivers read them.
TEST(Intents, WriteTheMapsThatTheirCallersWroteByHand)
{
    // The scene ids go through int32_t so that the expected entries are built from plain whole
    // numbers, the type that the loop below demands of the written ones.
    const int32_t home = SCENE_HOME;
    const int32_t accessories = SCENE_ACCESSORY;
    // A map that is already filled, to show how writeTo merges: it must replace backTo, from the
    // accessory scene to home, and leave mode 1 and acc_id 7 alone, because the intent written
    // over it gives neither. An insertion that keeps existing keys would fail here.
    Intent detail = {{"mode", Value(1)}, {"acc_id", Value(7)}, {"backTo", Value(accessories)}};
    AccessoryIntent{.backTo = SCENE_HOME}.writeTo(detail);

    // Zero counts as given: defaultTeamIndex = 0 has to appear as default_team_idx 0, whereas the
    // last row, with no field given, has to yield an empty map. A writer that skips zeros would
    // pass the other rows and fail that one.
    const struct {
        const char* caller;
        Intent written;
        Intent expected;
    } cases[] = {
        {"the sale, from the gacha and the home",
         AccessoryIntent{.mode = AccessoryIntent::MODE_SALE}.toIntent(),
         {{"mode", Value(3)}}},
        {"the equipment's strengthening",
         AccessoryIntent{.mode = 1, .backTo = SCENE_ACCESSORY, .targetAccessoryId = 42}.toIntent(),
         {{"mode", Value(1)}, {"backTo", Value(accessories)}, {"acc_id", Value(42)}}},
        {"the detail's intent, sent back home",
         detail,
         {{"mode", Value(1)}, {"acc_id", Value(7)}, {"backTo", Value(home)}}},
        {"an area of the hard list",
         LocalMapIntent{.mapNumber = 4, .difficulty = 2}.toIntent(),
         {{"MapNum", Value(4)}, {"Difficulty", Value(2)}}},
        {"a set-up to open again",
         LocalMapIntent{.backToStageId = 103, .defaultTeamIndex = 0, .openHelperDialog = 1}.toIntent(),
         {{"back_to_stage_id", Value(103)},
          {"default_team_idx", Value(0)},
          {"DialogSetup::key_open_helper_dialog", Value(1)}}},
        {"nothing given", LocalMapIntent{}.toIntent(), {}},
    };
    for (const auto& c : cases) {
        // Names the row in a failure message, as the assertions are the same for the whole table.
        SCOPED_TRACE(c.caller);
        EXPECT_EQ(c.written, c.expected);
        // The type is checked apart from the equality above, so the test does not depend on how
        // Value compares a whole number with a real one or a flag.
        for (const auto& [key, value] : c.written)
            EXPECT_EQ(value.getType(), Value::Type::Integer) << key;
    }
}

// The same for the intents whose values are not all whole numbers: each value keeps the type that the receiver reads.
TEST(Intents, WriteFlagsAndNumbersAsTheirCallersDid)
{
    // A flag that is given as false is written as well: isMulti = false yields an entry holding
    // false, while the flags that the same row leaves out yield none. The receiver can thus tell
    // "no" from "not said".
    const struct {
        const char* caller;
        Intent written;
        Intent expected;
    } cases[] = {
        {"an invitation's room",
         MultiStandbyIntent{.stageId = 9001, .roomNumber = 12}.toIntent(),
         {{"multi_stage_id", Value(9001)}, {"multi_room_no", Value(12)}}},
        {"the shop from the miscellaneous menu",
         ShopPortalIntent{.backScene = 4}.toIntent(),
         {{"shop_portal_back_scene_id", Value(4)}}},
        {"a set-up of the descent, left for the team screen",
         SetupReturnIntent{.stageId = 5003, .teamIndex = 2, .toAdventTop = true, .isMulti = false}.toIntent(),
         {{"back_to_stage_id", Value(5003)},
          {"default_team_idx", Value(2)},
          {"back_to_advent_event_top", Value(true)},
          {"isMulti", Value(false)}}},
        {"a strengthening from the team screen",
         CharaStrengthenIntent{.backScene = 23, .focusTeamIndex = 1, .fromTeamEdit = true}.toIntent(),
         {{"strengthen_back_scene_id", Value(23)}, {"focus_Team_idx", Value(1)}, {"from_team_edit", Value(true)}}},
        {"the gacha's show, drawn again",
         GachaCutsceneIntent{.hasGachaButton = true, .groupId = 3, .buttonIndex = 1}.toIntent(),
         {{"hasGachaButton", Value(true)}, {"gachaButtonGroupId", Value(3)}, {"gachaButtonId", Value(1)}}},
        {"an area's clear", WorldMapIntent{.areaClear = true}.toIntent(), {{"area_clear", Value(true)}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caller);
        // This has to stop the test on a mismatch, unlike the check in the previous test: the loop
        // below looks the written keys up in the expected map with at, which needs them to be
        // there.
        ASSERT_EQ(c.written, c.expected);
        for (const auto& [key, value] : c.written)
            EXPECT_EQ(value.getType(), c.expected.at(key).getType()) << key;
    }
}

// The cut-scenes' figures go under their own keys, the ability value as a real number, and no more materials than
// there are keys for.
TEST(Intents, TheCutscenesWriteTheirFiguresUnderTheirOwnKeys)
{
    // Six materials are given for five keys: 11 to 15 land in material1 to material5 and 16 is
    // dropped. The ability values 1.5 and 2.25 have exact binary forms, so widening them from
    // float to double changes nothing and they can be compared for equality; a figure such as 0.1f
    // would not match 0.1.
    const Intent strengthened =
        AccessoryStrengthenCutsceneIntent{.accessoryId = 7,
                                          .spent = {11, 12, 13, 14, 15, 16},
                                          .before = {.level = 1, .attack = 10, .abilityValue = 1.5f},
                                          .after = {.level = 2, .attack = 12, .abilityValue = 2.25f}}
            .toIntent();
    const Intent expected = {{"acc_id", Value(7)},
                             {"material1", Value(11)},
                             {"material2", Value(12)},
                             {"material3", Value(13)},
                             {"material4", Value(14)},
                             {"material5", Value(15)},
                             {"before_level", Value(1)},
                             {"before_atk", Value(10)},
                             {"after_level", Value(2)},
                             {"after_atk", Value(12)},
                             {"before_abilityValue", Value(1.5)},
                             {"after_abilityValue", Value(2.25)}};
    EXPECT_EQ(strengthened, expected);
    EXPECT_EQ(strengthened.at("before_abilityValue").getType(), Value::Type::Real);

    // The evolution has key names of its own, resource1 onwards and key_before_ or key_after_, so
    // the two cut-scenes cannot share a reader. Two spent items give just two resource keys, and
    // evolveNum 0 is written like any other figure.
    const Intent evolved = AccessoryEvolutionCutsceneIntent{.accessoryId = 7,
                                                            .spent = {31, 32},
                                                            .before = {.level = 5, .maxLevel = 5, .evolveNum = 0},
                                                            .after = {.level = 5, .maxLevel = 10, .evolveNum = 1}}
                               .toIntent();
    // The parentheses around the expected map are needed: the macro would otherwise split its
    // arguments at the commas inside the braces.
    EXPECT_EQ(evolved, (Intent{{"acc_id", Value(7)},
                               {"resource1", Value(31)},
                               {"resource2", Value(32)},
                               {"key_before_level", Value(5)},
                               {"key_before_max_level", Value(5)},
                               {"key_before_evo", Value(0)},
                               {"key_after_level", Value(5)},
                               {"key_after_max_level", Value(10)},
                               {"key_after_evo", Value(1)}}));
}

// What a screen reads is what its caller wrote; a key that is missing stays empty, and so does every field of a
// missing intent.
TEST(Intents, ReadBackWhatWasWritten)
{
    // The fields set here include a zero, and backScene, toAdventTop and isMulti are left out on
    // purpose, so that both outcomes of reading are covered by one round trip.
    const SetupReturnIntent way{.stageId = 103,
                                .teamIndex = 0,
                                .opponentIndex = 2,
                                .toEventListSetup = true,
                                .eventListBanners = 4,
                                .searchIn = 3};
    const Intent written = way.toIntent();
    const SetupReturnIntent read = SetupReturnIntent::readFrom(&written);
    EXPECT_EQ(read.stageId, 103);
    // A team index of 0 must come back as a present 0; an empty field would not compare equal to
    // it.
    EXPECT_EQ(read.teamIndex, 0);
    EXPECT_EQ(read.opponentIndex, 2);
    EXPECT_EQ(read.toEventListSetup, true);
    EXPECT_EQ(read.eventListBanners, 4);
    EXPECT_EQ(read.searchIn, 3);
    // These three ask whether a value is there at all, not what it is. For isMulti that matters: a
    // stored false would count as present and fail the check.
    EXPECT_FALSE(read.backScene);
    EXPECT_FALSE(read.toAdventTop);
    EXPECT_FALSE(read.isMulti);

    // Only part of the figures is given, so the reader meets gaps: material3 to material5 and the
    // accessory's id have no key.
    const Intent strengthened =
        AccessoryStrengthenCutsceneIntent{.spent = {11, 12}, .after = {.abilityValue = 2.25f}}.toIntent();
    const AccessoryStrengthenCutsceneIntent cutscene = AccessoryStrengthenCutsceneIntent::readFrom(&strengthened);
    // The list is rebuilt from the material keys that exist, so it has two entries again and no
    // zeros standing in for the other three.
    EXPECT_EQ(cutscene.spent, (std::vector<int32_t>{11, 12}));
    EXPECT_EQ(cutscene.after.abilityValue, 2.25f);
    EXPECT_FALSE(cutscene.accessoryId);

    // A screen may be opened without an intent, so readFrom has to accept null and return its
    // fields empty.
    const TitleMovieIntent movie = TitleMovieIntent::readFrom(nullptr);
    EXPECT_FALSE(movie.forwardScene || movie.backwardScene || movie.moviePath);
    EXPECT_FALSE(LocalMapIntent::readFrom(nullptr).backToStageId);
}

// The readers that look at the type of an entry: the shop's portal takes a whole number only, its own key over the
// shared one, and the gacha's result takes lists only.
TEST(Intents, ReadersThatCheckTheEntrysType)
{
    // The rows fix the order of preference. With 7 under the shared key and 4 under the portal's
    // own, 4 wins; if the own entry is the text "4", it is passed over and the shared 7 counts. A
    // real 4.0 is not turned into 4, and with no other key to fall back on the result is empty.
    const struct {
        const char* intent;
        Intent given;
        std::optional<int32_t> backScene;
    } portals[] = {
        {"the shared key", {{"backwardScene", Value(7)}}, 7},
        {"both keys", {{"backwardScene", Value(7)}, {"shop_portal_back_scene_id", Value(4)}}, 4},
        {"the own key as text", {{"backwardScene", Value(7)}, {"shop_portal_back_scene_id", Value("4")}}, 7},
        {"a real number", {{"shop_portal_back_scene_id", Value(4.0)}}, std::nullopt},
        {"neither", {{"area", Value(true)}}, std::nullopt},
    };
    for (const auto& c : portals) {
        SCOPED_TRACE(c.intent);
        // Both sides are optional, so a row that expects nothing passes only if the field is
        // really empty, not if it holds 0.
        EXPECT_EQ(ShopPortalIntent::readFrom(&c.given).backScene, c.backScene);
    }

    // The indices are deliberately not in ascending order: 3, 1 must come back as 3, 1, neither
    // sorted nor regrouped.
    const Intent drawn = GachaResultIntent{.indices = {3, 1}, .newFlags = {true, false}, .gachaIndex = 2}.toIntent();
    const GachaResultIntent read = GachaResultIntent::readFrom(&drawn);
    EXPECT_EQ(read.indices, (std::vector<int32_t>{3, 1}));
    EXPECT_EQ(read.newFlags, (std::vector<bool>{true, false}));
    EXPECT_EQ(read.gachaIndex, 2);
    // A single number or a text under a list's key must not become a list of one entry; the reader
    // gives an empty list instead.
    const Intent damaged = {{"indexList", Value(3)}, {"isNewFlagList", Value("yes")}};
    EXPECT_TRUE(GachaResultIntent::readFrom(&damaged).indices.empty());
    EXPECT_TRUE(GachaResultIntent::readFrom(&damaged).newFlags.empty());
}

}  // namespace
