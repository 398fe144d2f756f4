#pragma once

#include "base/sound/SoundIndex.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class RefAtomAcbHn;
class SoundPlayer;

/// How the sheets of one kind are loaded, and how many of them and of their players may exist.
struct AcbTypeParam {
    eAcbType type;
    bool usesStreamBank;
    int32_t maxSheets;
    int32_t maxPlayers;  ///< 0: any number
};

/// Follows the stage music from block to block. It changes on the main thread, before a frame's update and at most
/// once a frame.
struct BgmBlockTransitionData {
    static constexpr int32_t FLAG_BLOCK_CHANGED = 1;  ///< a different block was entered
    static constexpr int32_t FLAG_TRANSITION = 2;     ///< any block was entered

    /// Zeroes everything but `onTransition`.
    void init();
    void noteBlock(int32_t playback, int32_t block, int64_t playedOfBlock = 0);
    void noteEvent(int32_t playback);

    int32_t playbackId = 0;  ///< 0 follows every playback
    int32_t prevBlockIndex = 0;
    int32_t blockIndex = 0;
    int32_t blockRepeatCount = 0;
    int32_t prevBlockEventCount = 0;
    int32_t eventCount = 0;
    int32_t flags = 0;  ///< the reader clears them
    /// Milliseconds of the entered block that the music had played by the time it was noted: up to a frame, since
    /// the mixer runs ahead of the frame that hears of the change.
    int64_t playedOfBlock = 0;
    std::function<void(int32_t previous, int32_t entered)> onTransition;
};

/// Music, effects and voices for every screen. Without a SoundManager it all does nothing.
///
/// A returned player may be deleted by any later play: hold it in an engine::Ref or Weak to keep it beyond the call.
class SoundUtils {
public:
    /// A bundled stage sheet with the usual blocks and no sound, for a stage whose own music cannot be loaded.
    static constexpr const char* SILENT_STAGE_BGM_PACK = "BGM_STG_SILENT";

    SoundUtils() = default;
    ~SoundUtils();
    SoundUtils(const SoundUtils&) = delete;
    SoundUtils& operator=(const SoundUtils&) = delete;
    static SoundUtils* getInstance();

    void beginScheduler();
    void endScheduler();

    /// Null for an index without a cue.
    static const char* BGM_INDEX2NAME(eBGM_INDEX index);
    static const char* SE_INDEX2NAME(eSE_INDEX index);
    static const char* VOICE_INDEX2NAME(eVOICE_INDEX index);
    /// The first index of that name, or 0.
    static eBGM_INDEX BGM_NAME2INDEX(std::string_view name);
    static eSE_INDEX SE_NAME2INDEX(std::string_view name);
    static eVOICE_INDEX VOICE_NAME2INDEX(std::string_view name);
    static const AcbTypeParam* getAcbTypeParam(eAcbType type);

    // Playing

    /// Music that is already playing goes on unless `restart` is set.
    static SoundPlayer* playBgm(const std::string& name, bool restart, bool stopOthers, int32_t startMs = 0);
    static SoundPlayer* playBgm(eBGM_INDEX index, bool restart, bool stopOthers, int32_t startMs = 0);
    static SoundPlayer* playSe(const std::string& name, int32_t startMs = 0);
    static SoundPlayer* playSe(eSE_INDEX index, int32_t startMs = 0);
    /// The crowd's call for a portent of the kinds 2 to 5.
    static SoundPlayer* playSe_GCHA_HANDSUP(int32_t kind);
    /// Loads the voice's sheet when it is first needed.
    static SoundPlayer* playVoice(const std::string& name, int32_t voiceId, int32_t startMs = 0);
    static SoundPlayer* playVoice(eVOICE_INDEX index, int32_t voiceId, int32_t startMs = 0);

    // Players

    static SoundPlayer* getBgmPlayer(const std::string& name, bool create = false);
    static SoundPlayer* getBgmPlayer(eBGM_INDEX index, bool create = false);
    static SoundPlayer* getSePlayer(const std::string& name, bool create = false);
    static SoundPlayer* getSePlayer(eSE_INDEX index, bool create = false);
    static SoundPlayer* getVoicePlayer(const std::string& name, int32_t voiceId);
    static SoundPlayer* getVoicePlayer(eVOICE_INDEX index, int32_t voiceId);
    /// The menu's or the stage's music player that was used last.
    static SoundPlayer* getLastedBgmPlayer(bool menu);
    static std::vector<SoundPlayer*> getEnableSePlayers();
    static std::vector<SoundPlayer*> getEnableVoicePlayers();
    static void removeSePlayers(bool menu);

    // The beat and the stage music

    /// 140 unless the player's cue names a tempo.
    static int32_t getBgmBpm(const SoundPlayer* player);
    /// Milliseconds since the music began, over all its loops; -1 without a player.
    static int64_t getBgmTime(const SoundPlayer* player);
    /// Levels 1 to 4 choose the arrangement; level 0 muffles the one that plays.
    static void changeStageBgmMusicLevel(int32_t level, bool applyNow);
    /// Takes effect at the end of the block that plays. Before the start, use SoundPlayer::setFirstBlock.
    static void changeStageBgmBlock(int32_t block);
    static BgmBlockTransitionData* getBgmBlockTransitionData();
    static void setBgmBlockTransitionCallback(std::function<void(int32_t previous, int32_t entered)> callback);

    // Volumes

    static void setBgmVolume(float volume, bool applyOptions);
    static void setSeVolume(float volume, bool applyOptions);
    static void setVoiceVolume(float volume, bool applyOptions);
    static void setBusSendLevel(int32_t bus, float level);
    static void getLevelMeter(float* rms, float* peak, float* peakHold);
    static void setCategoryControl(eSoundCategory category, eSoundControl control, float value);
    static void pauseCategory(eSoundCategory category, bool pause);

    // Sheets

    /// Makes the loaded sheets fit the coming scene.
    static void setupMenuMode(const std::string& eventBgmPack, bool keepStageSe);
    static void setupStageMode();
    static void setupMovieMode();

    /// May unload the kind's least recently used sheet.
    static RefAtomAcbHn* loadAcb(const std::string& name, eAcbType type);
    static RefAtomAcbHn* loadMenuBgmPack();
    static RefAtomAcbHn* loadEventMenuBgmPack(const std::string& name);
    static RefAtomAcbHn* loadMovieBgmPack();
    /// Also makes the stage music's player and follows its blocks.
    static RefAtomAcbHn* loadStageBgmPack(const std::string& name);
    /// On the loading worker: reads the stage music packs that the battle may choose from, so that loading the one
    /// chosen does not read it in the battle's first frame. `dropPreparedPacks` forgets those not chosen.
    static void prepareStageBgmPacks(const std::vector<std::string>& names);
    /// The same for the battle's voice packs of the voices; one that is loaded already keeps its sheet.
    static void prepareGameVoicePacks(const std::vector<int32_t>& voiceIds);
    static void dropPreparedPacks();
    static RefAtomAcbHn* loadSePack(bool menu, bool makePlayers);
    static RefAtomAcbHn* loadVoicePackFromVoiceID(bool menu, int32_t voiceId, bool makePlayers);
    static RefAtomAcbHn* loadMascotVoicePack(bool makePlayers);
    static RefAtomAcbHn* loadNarrationVoicePack(bool makePlayers);
    static void unloadBgmPack(bool menu);
    static void unloadSePack(bool menu);
    static void unloadVoicePack(bool menu);
    static std::vector<std::string> getCueNameBgm(bool menu);
    static std::vector<std::string> getCueNameSe(bool menu);
    static std::vector<std::string> getCueNameVoice(bool menu, int32_t voiceId);

private:
    static constexpr const char* MENU_SE_PACK = "SE_SYS";
    static constexpr const char* STAGE_SE_PACK = "SE_STGCMN";

    static SoundPlayer* _createPlayer(const std::string& key, RefAtomAcbHn* sheet, const std::string& cue);
    static SoundPlayer* _createOverlappingPlayer(const std::string& key, RefAtomAcbHn* sheet, const std::string& cue);
    static void _setupSePlayer(RefAtomAcbHn& sheet);
    static void _setupVoicePlayer(RefAtomAcbHn& sheet, int32_t voiceId);
    static SoundPlayer* _playVoice(const std::string& name, eVOICE_INDEX index, int32_t voiceId, int32_t startMs);
    static void _soundPlayerLimitCheck(eAcbType type);
};
