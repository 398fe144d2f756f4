#pragma once

#include "chrome/ScreenChrome.h"
#include "screens/advent/AdventEventParts.h"
#include "shell/guide/DramaTriggers.h"
#include "shell/scene/SceneBaseLayer.h"
#include "ui/steps/RequestChain.h"
#include "ui/touch/ButtonGroup.h"

class DialogAdventRewardList;
class DialogSelectSoloOrMulti;
class DialogSetup;
class DialogWebView;
class NewsDialogNode;

namespace engine {
class ScrollView;
}

/// The top of one descent event: its banner, the player's points and next reward, the rules and the reward list,
/// and the stages open to the player. A stage plays its drama once, then opens the set-up or, for a stage with a
/// co-op form, asks first whether to play alone. The event's short dramas play once on this device.
class AdventEventLayer : public SceneBaseLayer {
public:
    static constexpr const char* CSB_FILE = "menu/34_DescentEvent/ui_34_DescentEventTop.csb";
    static constexpr const char* PREF_LAST_PLAYED = "lastplay_stage_id";
    static constexpr const char* PREF_PLAYED_DRAMAS = "played_chara_geki_id_list";

    std::vector<std::string> precreateCsbFilename() override { return {CSB_FILE}; }
    bool requestInitConnection(ServerAPICall* call, const engine::HttpClient::Completion& completion) override;
    bool initWithIntent(const Intent* intent, engine::Object* setting) override;
    void update(float dt) override;

    void executeButtonPressedCallback(int32_t stageId);
    void selectSoloOrMulti(int32_t stageId);
    void openBattleSetup(int32_t stageId);
    bool isClearedStage(int32_t stageId) const;
    bool isPlayedStage(int32_t stageId) const;
    bool isMetConditionStage(int32_t stageId, const std::function<bool(int32_t clears, int32_t plays)>& test) const;

    // The dramas (AdventEventLayer_Dramas.cpp)
    void loadCharaGekiPlayedList();
    void saveCharaGekiPlayedList() const;
    bool isCharaGekiIdPlayedList(int32_t id) const;
    void addCharaGekiIdPlayedListIfNeed(int32_t id);
    void setupAndStartCharaGeki(int32_t id, nsCharaGeki::TriggerCallback handler);
    void playResultCharaGeki();
    void playResultCharaGekiRecursively(std::vector<int32_t> list, size_t index);
    /// "12,abc,0,7" gives 12 and 7.
    static std::vector<int32_t> parsePlayedList(const std::string& text);
    static std::string joinPlayedList(const std::vector<int32_t>& ids);

private:
    void initButtons();
    void _placeChrome();
    void _addSetupDialog(int32_t teamIndex);
    void _buildBackStack();
    void _followRecommendedTeam();
    void _showEvent(bool namesEvent, int32_t eventId);
    bool _connecting();
    void initEventBanner();
    void initializeList();
    void _addStageRow(engine::ScrollView* view, const StageInfo* stage, engine::Vec2 at);
    void initUserInfomation();
    void _openRules();
    void _openRewards();

    TouchManager _lock;
    ButtonGroup _buttons{&_lock};
    ui::Element _layout;
    ui::Chrome _chrome;
    ui::RequestChain _entry;
    DialogSetup* _setupDialog = nullptr;
    DialogAdventRewardList* _rewardList = nullptr;
    AdventEventBanner* _banner = nullptr;
    DialogSelectSoloOrMulti* _choice = nullptr;
    NewsDialogNode* _news = nullptr;
    DialogWebView* _webView = nullptr;
    bool _reopenChoice = false;
    std::vector<int32_t> _playedDramas;
};
