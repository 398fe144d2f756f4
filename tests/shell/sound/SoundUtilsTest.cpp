/*
 * Exercises the sound layer from the named cue down to rendered samples: SoundUtils chooses
 * players and cues, SoundManager holds the loaded sheets, and a sound context plays them. Most
 * tests first choose a mode, because that loads the sheets their cues come from. Time is driven by
 * hand, with the clock and the frames moved together, so fades, ages and positions come out the
 * same in each run. Several lookups that fail are noted in engine::Misses, which tests read beside
 * the returned player.
 */
#include "base/sound/SoundUtils.h"

#include "base/app/SingletonSlot.h"
#include "base/crypto/Hex.h"
#include "base/platform/StorageUtils.h"
#include "base/sound/CriUtils.h"
#include "base/sound/SoundManager.h"
#include "data/master/records/UnitRecords.h"
#include "data/saves/OptionSetting.h"
#include "engine/services/Clock.h"
#include "engine/services/Config.h"
#include "engine/services/Files.h"
#include "engine/services/Misses.h"
#include "sound/Context.h"
#include "support/EngineTest.h"
#include "support/MasterData.h"
#include "support/TemporaryProfile.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class SoundUtilsTest : public support::EngineTest {
protected:
    // The asset folder is set before anything is loaded from it, and the manager is put in place
    // before SoundUtils, which works on its sheets.
    SoundUtilsTest()
    {
        engine::Config::set(engine::Config::ASSET_FOLDER, (support::contentFolder() / "files").string());
        master.load();
        StorageUtils::initialize();
        CriUtils::initialize();
        manager.emplace().initialize("sound/", "ORVN");
        utils.emplace().beginScheduler();
    }
    // This body runs before the members are destroyed, so both finalize calls happen while the
    // manager and SoundUtils still exist.
    ~SoundUtilsTest() override
    {
        CriUtils::finalize();
        StorageUtils::finalize();
    }

    // Moves the clock by the whole span first, rounded to milliseconds, and runs the frames after
    // it. Code that reads the clock sees the end of the wait from the first frame on.
    void wait(float seconds)
    {
        clock.advance(std::chrono::milliseconds(std::lround(seconds * 1000)));
        stepSeconds(seconds);
    }

    // Keeps the manager's order, on which the ElementsAre checks below depend.
    std::vector<std::string> sheetsOf(const std::vector<eAcbType>& types)
    {
        std::vector<std::string> names;
        for (const RefAtomAcbHn* sheet : manager->getAcbHandleListFromAcbType(types))
            names.push_back(sheet->getName());
        return names;
    }

    // Destroyed in reverse order: SoundUtils goes before the manager, and the manager before the
    // context it plays on.
    support::TemporaryProfile profile;
    engine::ManualClock clock{0};
    support::MasterData master;
    sound::Context context;
    SingletonSlot<SoundManager> manager;
    SingletonSlot<SoundUtils> utils;
};

TEST_F(SoundUtilsTest, EveryNamedCuePlays)
{
    SoundUtils::setupMovieMode();
    SoundUtils::setupMenuMode("", true);
    ASSERT_TRUE(SoundUtils::loadStageBgmPack("BGM_STG_COMET"));
    int played = 0;
    // Runs past both ends of the enumerations on purpose. An index without a cue gives null and
    // adds 0, and one that plays adds 1.
    for (int32_t index = -1; index < 200; ++index) {
        played += SoundUtils::playBgm(static_cast<eBGM_INDEX>(index), false, true) != nullptr;
        played += SoundUtils::playSe(static_cast<eSE_INDEX>(index)) != nullptr;
        // The upper bound is tested first: above VC_STG_SOREMADE voice 1 speaks, from
        // VC_STG_YOULOSE up to it the narrator, and below that the mascot.
        const int32_t speaker = index > VC_STG_SOREMADE   ? 1
                                : index >= VC_STG_YOULOSE ? VOICE_ID_NARRATION
                                                          : VOICE_ID_MASCOT;
        played += SoundUtils::playVoice(static_cast<eVOICE_INDEX>(index), speaker) != nullptr;
        stepFrames();
    }
    // Music, effects and voices, in that order: 229 in all. A cue added to the content changes its
    // own term.
    EXPECT_EQ(played, 15 + 155 + 59);
    for (const UnitVoiceInfo& voice : master->getVoiceInfoList()) {
        EXPECT_TRUE(SoundUtils::playVoice(VC_SYS_HOME, voice.id)) << voice.id;
        EXPECT_TRUE(SoundUtils::playVoice(VC_SYS_PLAY_UP_A, voice.id)) << voice.id;
    }
    EXPECT_THAT(engine::Misses::all(), IsEmpty());
}

TEST_F(SoundUtilsTest, AnAbsentCueOrSheetIsAMissButAMarkerIsNot)
{
    EXPECT_FALSE(SoundUtils::playSe(SE_SYS_OK)) << "nothing is loaded yet";
    SoundUtils::setupMenuMode("", false);
    EXPECT_FALSE(SoundUtils::playSe(static_cast<eSE_INDEX>(81)));
    EXPECT_FALSE(SoundUtils::playSe_GCHA_HANDSUP(1));
    EXPECT_FALSE(SoundUtils::playVoice(VC_SYS_HOME, 0));
    // None of the four calls above leaves a miss, although each returns null.
    EXPECT_THAT(engine::Misses::all(), IsEmpty());

    // These three ask for something by a real name that isn't there. The misses keep the order of
    // the calls, and a voice is noted with its sheet before the cue.
    EXPECT_FALSE(SoundUtils::playSe(SE_GAME_BURST));
    EXPECT_FALSE(SoundUtils::playVoice(VC_STG_GO, 1));
    EXPECT_FALSE(SoundUtils::loadStageBgmPack("ABSENT"));
    EXPECT_THAT(engine::Misses::all(),
                ElementsAre(engine::Miss{"cue", "SE_GAME_BURST"}, engine::Miss{"cue", "VOICE_GAME_0001/vc_stg_go"},
                            engine::Miss{"sheet", "sound/ABSENT.acb"}));
}

TEST_F(SoundUtilsTest, ADownloadedSheetTakesTheBundledOnesPlaceAndOpensOnlyUnderItsKey)
{
    // One silent cue, as the content tool enciphers it.
    constexpr int32_t key = -123456;
    const std::string sheet = hex2bin("4f53435301000000280000007107c8795262e45e3a1d6c24bbbf495df9d9cdfd"
                                      "88d708c899050a4911e2407a2dd49e8647a5c6a21e4e932f");
    // A downloaded file is stored under its name written in hex, so this one begins with 53 for
    // the S.
    engine::Files::write(StorageUtils::getResourcePath() + "sound/" + bin2hex("SE_SYS.acb"), sheet);
    // Without the right key the load fails; it doesn't fall back on the bundled sheet.
    EXPECT_FALSE(SoundUtils::loadSePack(true, false));
    // The key is negative, so the way it is widened matters. Through uint32_t the upper 32 bits
    // become zero and the sheet stays shut; through int64_t they are all ones, and it opens.
    manager->setDecryptKey(static_cast<uint32_t>(key));
    EXPECT_FALSE(SoundUtils::loadSePack(true, false));
    manager->setDecryptKey(static_cast<uint64_t>(int64_t{key}));
    EXPECT_THAT(SoundUtils::getCueNameSe(true), ElementsAre("fresh"));
}

TEST_F(SoundUtilsTest, MusicGoesOnRestartsOrGivesWayAndTellsItsBeat)
{
    SoundUtils::setupMenuMode("", false);
    SoundPlayer* title = SoundUtils::playBgm(BGM_TITLE, false, true);
    wait(1);
    // Without the restart flag, asking for the tune that is playing gives back the same player and
    // leaves its position alone. With the flag, as below, it starts anew at the given millisecond.
    EXPECT_EQ(SoundUtils::playBgm(BGM_TITLE, false, true), title);
    EXPECT_EQ(SoundUtils::getBgmTime(title), 1000);
    SoundUtils::playBgm(BGM_TITLE, true, true, 250);
    EXPECT_EQ(SoundUtils::getBgmTime(title), 250);

    SoundPlayer* menu = SoundUtils::playBgm(BGM_MENU, false, true);
    EXPECT_FALSE(title->isPlaying());
    EXPECT_EQ(SoundUtils::getLastedBgmPlayer(true), menu);
    EXPECT_EQ(SoundUtils::getBgmBpm(menu), 108);
    EXPECT_EQ(SoundUtils::getBgmBpm(SoundUtils::playSe(SE_SYS_OK)), 140);
    EXPECT_EQ(SoundUtils::getBgmTime(nullptr), -1);
}

TEST_F(SoundUtilsTest, TheSeventeenthEffectPlayerOustsTheOldestIdleOne)
{
    SoundUtils::setupMenuMode("", false);
    // This one is the oldest of the seventeen players but still sounding, so it stays. The next
    // oldest, SE_SYS_CANSEL, has ended by then and makes room. The half-second waits give each
    // player its own age.
    SoundUtils::playSe(SE_SYS_STG_WALK_LP);
    for (int32_t index = SE_SYS_CANSEL; index < SE_SYS_CANSEL + 16; ++index) {
        wait(0.5f);
        SoundUtils::playSe(static_cast<eSE_INDEX>(index));
    }
    EXPECT_EQ(SoundUtils::getEnableSePlayers().size(), 16u);
    EXPECT_TRUE(SoundUtils::getSePlayer(SE_SYS_STG_WALK_LP));
    EXPECT_FALSE(SoundUtils::getSePlayer(SE_SYS_CANSEL));
}

TEST_F(SoundUtilsTest, ThePlayEndCallbackRunsOnceAndMayDeleteItsPlayer)
{
    SoundUtils::setupMenuMode("", false);
    int ends = 0;
    // The callback removes the effect players, its own among them, so the code that calls it may
    // not touch the player afterwards.
    SoundUtils::playSe(SE_SYS_OK)->setPlayEndCallback([&] {
        ++ends;
        SoundUtils::removeSePlayers(true);
    });
    wait(0.1f);
    EXPECT_EQ(ends, 0);
    wait(2);
    EXPECT_EQ(ends, 1);
}

TEST_F(SoundUtilsTest, APreparedPlaybackStartsFromItsBeginningAndASinglePlayerOnlyOnce)
{
    SoundUtils::setupMenuMode("", false);
    SoundPlayer* player = SoundUtils::getBgmPlayer(BGM_MAP, true);
    EXPECT_TRUE(player->requestPrepare());
    EXPECT_FALSE(player->requestPrepare());
    wait(1);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_TRUE(player->requestPlay(5000));
    EXPECT_FALSE(player->requestPlay(0));
    wait(1);
    EXPECT_TRUE(player->requestPausePlayback(true));
    wait(1);
    // Only the second between requestPlay and the pause counts. The wait after preparing adds
    // nothing, and neither does the 5000 passed to a playback that was prepared already, or this
    // would be 6000.
    EXPECT_EQ(SoundUtils::getBgmTime(player), 1000);
}

TEST_F(SoundUtilsTest, AVoicesIndexChoosesItsSheetAndTheNinthSheetOustsTheLeastUsed)
{
    EXPECT_EQ(SoundUtils::playVoice("vc_sys_play_down", 1)->getAcbType(), eAcbType::MenuVoice);
    EXPECT_EQ(SoundUtils::playVoice(VC_SYS_PLAY_DOWN_GAME, 2)->getAcbType(), eAcbType::GameVoice);
    // Voices 2 to 9 fill the eight places. Playing 2 again makes it recent, so voice 10 pushes out
    // 3 instead. The short waits keep the times of use apart.
    for (const int32_t voiceId : {3, 4, 5, 6, 7, 8, 9, 2, 10}) {
        wait(0.1f);
        SoundUtils::playVoice(VC_STG_ATTACK, voiceId);
    }
    EXPECT_EQ(sheetsOf({eAcbType::GameVoice}).size(), 8u);
    EXPECT_TRUE(SoundUtils::getVoicePlayer(VC_STG_ATTACK, 2));
    EXPECT_FALSE(SoundUtils::getVoicePlayer(VC_STG_ATTACK, 3));

    // Asked for again at once, it comes back from the trash box and another one goes.
    const RefAtomAcbHn* waiting = manager->getAcbHandleFromTrashBox("VOICE_GAME_0003");
    ASSERT_TRUE(waiting);
    // The same handle comes back, so the sheet isn't opened a second time. With eight places
    // taken, sheet 4 is now the least used and follows into the trash box, which has let go of it
    // 0.2 s later.
    EXPECT_EQ(SoundUtils::loadVoicePackFromVoiceID(false, 3, false), waiting);
    EXPECT_EQ(manager->getAcbHandleFromName("VOICE_GAME_0003"), waiting);
    EXPECT_TRUE(manager->getAcbHandleFromTrashBox("VOICE_GAME_0004"));
    wait(0.2f);
    EXPECT_FALSE(manager->getAcbHandleFromTrashBox("VOICE_GAME_0004"));
}

TEST_F(SoundUtilsTest, EachOptionTurnsDownOnlyItsOwnKindOfSound)
{
    // With Output::Caller the test draws the samples itself through render(). The manager is
    // initialised again so that it works with this context.
    sound::Context listening(sound::Output::Caller);
    manager->initialize("sound/", "ORVN");
    SoundUtils::setupMenuMode("", false);
    SingletonSlot<OptionSetting> options;
    options.emplace().setParam({.mBgmVolume = 0, .mSeVolume = 100, .mVoiceVolume = 0});
    // Takes the peak from the level meter while the player sounds, then stops it and renders once
    // more, so that its end doesn't count towards the next player.
    const auto isHeard = [](SoundPlayer* player) {
        std::vector<float> output(sound::sampleRate / 2);
        sound::Context::system()->render(output);
        float peak = 0;
        SoundUtils::getLevelMeter(nullptr, &peak, nullptr);
        player->requestStop();
        sound::Context::system()->render(output);
        return peak > 0.001f;
    };
    // Music and voices are set to 0 in the options and effects to 100. With the options applied
    // only the effect is heard; without them all three are.
    for (const bool applyOptions : {true, false}) {
        SoundUtils::setBgmVolume(1, applyOptions);
        SoundUtils::setSeVolume(1, applyOptions);
        SoundUtils::setVoiceVolume(1, applyOptions);
        EXPECT_EQ(isHeard(SoundUtils::playBgm(BGM_RESULT, false, true)), !applyOptions);
        EXPECT_EQ(isHeard(SoundUtils::playVoice(VC_SYS_HOME, 1)), !applyOptions);
        EXPECT_TRUE(isHeard(SoundUtils::playSe(SE_SYS_GCHA_1ST)));
    }
}

TEST_F(SoundUtilsTest, TheModesKeepOnlyWhatTheComingSceneNeeds)
{
    const std::vector<eAcbType> changing = {eAcbType::StageSe, eAcbType::StageBgm, eAcbType::GameVoice,
                                            eAcbType::MenuVoice};
    SoundUtils::setupMenuMode("", false);
    SoundPlayer* menu = SoundUtils::playBgm(BGM_MENU, false, true);
    SoundUtils::playVoice(VC_SYS_HOME, 1);

    SoundUtils::setupStageMode();
    SoundUtils::loadStageBgmPack("BGM_STG_COMET");
    EXPECT_FALSE(menu->isPlaying());
    EXPECT_THAT(sheetsOf(changing), ElementsAre("BGM_STG_COMET", "SE_STGCMN", "VOICE_GAME_9000"));

    SoundUtils::setupMenuMode("", true);
    EXPECT_THAT(sheetsOf(changing), ElementsAre("SE_STGCMN"));
    // The failed load still clears the stage sheets: SE_STGCMN, which the menu mode had kept, is
    // gone afterwards.
    EXPECT_FALSE(SoundUtils::loadStageBgmPack("SE_STGCMN")) << "it has no stage music";
    EXPECT_THAT(sheetsOf(changing), IsEmpty());
}

TEST_F(SoundUtilsTest, AReaderThatClearsTheFlagsEveryFrameSeesEveryTransition)
{
    ASSERT_TRUE(SoundUtils::loadStageBgmPack(SoundUtils::SILENT_STAGE_BGM_PACK));
    SoundPlayer* music = SoundUtils::getBgmPlayer(BGM_STG);
    EXPECT_EQ(SoundUtils::getBgmBpm(music), 140);
    BgmBlockTransitionData& data = *SoundUtils::getBgmBlockTransitionData();
    SoundUtils::setBgmBlockTransitionCallback([&](int32_t, int32_t entered) {
        // The data is already up to date when the callback runs, so the first repeat of block 9 is
        // the moment to ask for 7, which follows when that repeat ends.
        if (entered == 9 && data.blockRepeatCount == 1)
            SoundUtils::changeStageBgmBlock(7);
    });
    music->setFirstBlock(9);
    music->requestPlay();

    std::vector<std::array<int32_t, 4>> seen;
    const auto reader = engine::director().beforeUpdate([&](float) {
        if (const int32_t flags = std::exchange(data.flags, 0))
            seen.push_back({data.prevBlockIndex, data.blockIndex, flags, data.prevBlockEventCount});
    });
    wait(4);
    // Four beats at 140 a minute last 1.71 s. The stall from 4 s to 8 s thus crosses the
    // boundaries at 5.14 s and 6.86 s, and the frame after it shows the reader the first, from 7
    // to 8.
    engine::director().step(4);  // a stall over two boundaries
    stepFrames();
    // The callback refers to locals of this test, so it has to go before they do.
    SoundUtils::setBgmBlockTransitionCallback(nullptr);
    using Seen = std::array<int32_t, 4>;
    // The flags are 3 when another block begins and 2 when the same one repeats.
    EXPECT_THAT(seen, ElementsAre(Seen{0, 9, 3, 4}, Seen{9, 9, 2, 4}, Seen{9, 7, 3, 4}, Seen{7, 8, 3, 4}));
}

}  // namespace
