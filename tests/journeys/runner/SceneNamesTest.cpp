/*
 * Checks the names in both directions, and that each refusal says what to write instead. Names and
 * numbers are spelled out by hand, so a changed enumerator shows up as a failure.
 */
#include "journeys/runner/SceneNames.h"
#include "journeys/runner/Failure.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace journey {
namespace {

using testing::HasSubstr;

TEST(SceneNames, NamesAreTheHeadersInSmallLetters)
{
    const struct {
        const char* name;
        eSceneID id;
    } cases[] = {
        {"home", SCENE_HOME},
        {"local_map", SCENE_LOCAL_MAP},
        {"title_movie", SCENE_TITLE_MOVIE},
        {"end_contents_battle", SCENE_END_CONTENTS_BATTLE},
        {"resource_recover", SCENE_RESOURCE_RECOVER},
    };
    for (const auto& scene : cases) {
        EXPECT_EQ(sceneNamed(scene.name), scene.id) << scene.name;
        EXPECT_EQ(sceneName(scene.id), scene.name);
    }
    EXPECT_EQ(sceneName(static_cast<eSceneID>(12345)), "12345");
}

TEST(SceneNames, AnythingElseIsRefusedWithWhatToWrite)
{
    // `says` is just a part of the message: for `local-map` it is an entry of the list of names
    // that ends it. The empty word parses as no number, so it gets that same refusal.
    const struct {
        const char* word;
        const char* says;
    } cases[] = {
        {"10001", "write home for 10001"},
        {"4", "write title for 4"},
        {"99", "99 is the number of none"},
        {"Home", "\"Home\" names no scene"},
        {"SCENE_HOME", "\"SCENE_HOME\" names no scene"},
        {"local-map", "local_map"},
        {"", "names no scene"},
        {"10001x", "\"10001x\" names no scene"},
    };
    for (const auto& word : cases) {
        try {
            sceneNamed(word.word);
            // Reached only if sceneNamed returns. The failure is recorded and the loop goes on
            // with the remaining words.
            ADD_FAILURE() << word.word << " is taken";
        } catch (const Failure& failure) {
            EXPECT_THAT(failure.what(), HasSubstr(word.says)) << word.word;
        }
    }
}

}  // namespace
}  // namespace journey
