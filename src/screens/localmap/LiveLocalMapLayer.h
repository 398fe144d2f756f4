#pragma once

#include "screens/localmap/LocalMapLayer.h"
#include "ui/steps/RequestChain.h"

#include <ctime>

class DialogResult;
class DialogShop;
class LiveTermsNode;
class LiveTopNode;
class NewsDialogNode;
struct EventDetailInfo;
struct LiveEventAreaInfo;
struct LiveEventInfo;
struct LiveScoreAchieveRewardInfo;

/// The map of a live event: the event's stages, each of which opens at its own time after the event starts, with a
/// balloon at a locked stage that tells when it opens or which stage comes first; the event's panel on top; and the
/// set-up dialog in its live form. The event list chooses the event and comes back here by the back button.
class LiveLocalMapLayer : public LocalMapLayer {
public:
    static constexpr const char* CSB_DEFAULT_EVENT_MAP = "menu/04_map/localmaps/map_001/map_001_Event.csb";
    static constexpr const char* NN_LIVE_TOP_NODE = "pq_LiveTopNode";
    /// How often the balloons look again at the time, in seconds.
    static constexpr float TERMS_CHECK_SECONDS = 5;

    /// "live_%d_stg_start_chara_geki_played" and its end twin.
    static std::string liveFlagsKey(int32_t eventId, bool start);
    /// The moment a stage opens: the event's start with that many minutes more, as local time.
    static std::tm stageStartTime(const std::tm& eventStart, int32_t minutes);

    bool requestInitConnection(ServerAPICall* call, const engine::HttpClient::Completion& completion) override;
    void update(float dt) override;

    int32_t getEventId() const { return eventId; }
    const EventDetailInfo* getEventDetail() const { return eventDetail; }
    const std::tm& getEventStartTime() const { return eventStartTime; }
    const std::tm& getEventEndTime() const { return eventEndTime; }
    const std::tm& getResultPeriodEndTime() const { return resultPeriodEndTime; }
    /// Without the event's record the event counts as over.
    bool isEventInSession() const;
    /// Whether the player has played any of the event's stages.
    bool isUserPlayEvent() const;
    const LiveScoreAchieveRewardInfo* getScoreRewardInfoByIdx(int32_t index) const;
    /// The banner's way out: 1 the gacha, 2 the shop, 3 the event list.
    void onBannerPushed(int32_t destination);

    /// Every frame: a balloon whose stage has opened goes, or names the stage to clear first; checked every 5 s.
    void updateTermNode(float dt);
    /// The event's opening drama; its end marks the first stage's record and saves the map.
    void playCharagekiLiveStart(int32_t dramaId, int32_t stageId);

protected:
    void touchButtonBegan(engine::Node* node) override;
    void touchButtonEnd(engine::Node* node) override;
    void selectStageFunc() override;
    void setupOneStageProgress(int32_t index, int32_t stageId, const ResponseStageInfoList* record) override;
    void setIsStageIconSilhouette(engine::Node* icon, int32_t stageNum, bool silhouette) override;
    void updateAreaClearAnimation(float) override {}
    void _initLiveEventValues() override;
    void _initLiveLocalMap() override;
    int32_t _initStage(int32_t area) override;
    std::string _stageLayoutFile(int32_t) const override { return {}; }
    void _rememberAreaEntered() override {}
    void _initStageOpenedList(std::vector<const StageInfo*>* stageList,
                              std::vector<const ResponseStageInfoList*>* records) override;
    std::string _getAreaName() const override;
    bool _showsDifficulty() const override { return false; }
    int32_t _getLocalmapAnimId() const override;
    void _initAnimation() override;
    void _initWithOpenStageSetup(int32_t stageNum, int32_t stageId) override;
    bool _isMapPlayable() const override { return isEventInSession(); }
    engine::Vec2 _getBackButtonPos() const override { return {0, 0}; }
    bool _isStageTimeStart(int32_t stageNum) override;
    bool _callDialogStageNotInSession(int32_t stageNum) override;
    void onTutorialCameraPan(const void* request) override;
    void onCharagekiStageEndFinish() override;
    void loadCharaGekiLocalData() override;
    void saveCharaGekiLocalData(bool start) override;
    void _openSetupDialog(bool withSound) override;

private:
    void _initTermsNodes();
    void _checkLiveStartCharageki();
    int64_t _now() const;

    int32_t eventId = 0;
    const EventDetailInfo* eventDetail = nullptr;
    const LiveEventAreaInfo* eventAreaInfo = nullptr;
    std::vector<const LiveEventInfo*> liveEventInfos;
    std::tm eventStartTime{}, eventEndTime{}, resultPeriodEndTime{};
    int64_t eventStartSeconds = 0, eventEndSeconds = 0, resultPeriodEndSeconds = 0;
    std::vector<int64_t> stageStartTimes;
    bool cameFromResult = false;
    bool effectsDeferred = false;
    bool mapBuilt = false;
    std::vector<LiveTermsNode*> termsNodes;  // owned by the map
    std::vector<bool> stageButtonFlags;
    engine::Ref<LiveTopNode> topNode;
    NewsDialogNode* newsNode = nullptr;          // owned by the layout
    DialogShop* shopDialog = nullptr;            // owned by the scene
    DialogResult* notInSessionDialog = nullptr;  // owned by the dialog node
    bool notInSessionTouch = false;
    ui::RequestChain requestBatch;

    /// For the whole run of the game, so that coming back to the map does not start it again.
    static inline float termsTimer = 0;
};
