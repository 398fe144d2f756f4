#include "shell/intents/AccessoryIntent.h"
#include "shell/intents/LocalMapIntent.h"
#include "shell/scene/eSceneID.h"

#include <gtest/gtest.h>

using engine::Value;

namespace {

// Each typed intent against the map that its callers wrote by hand, key for key and value for value: the values are
// whole numbers, as the receivers read them.
TEST(Intents, WriteTheMapsThatTheirCallersWroteByHand)
{
    const int32_t home = SCENE_HOME;
    const int32_t accessories = SCENE_ACCESSORY;
    Intent detail = {{"mode", Value(1)}, {"acc_id", Value(7)}, {"backTo", Value(accessories)}};
    AccessoryIntent{.backTo = SCENE_HOME}.writeTo(detail);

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
        SCOPED_TRACE(c.caller);
        EXPECT_EQ(c.written, c.expected);
        for (const auto& [key, value] : c.written)
            EXPECT_EQ(value.getType(), Value::Type::Integer) << key;
    }
}

}  // namespace
