#pragma once

#include "base/sound/BpmTime.h"
#include "data/events/EndContentsRecords.h"
#include "shell/scene/eSceneID.h"
#include "ui/dialogs/BackStack.h"
#include "ui/dialogs/DialogBase.h"
#include "ui/nodes/Element.h"
#include "ui/nodes/TNodeObject.h"

#include <array>
#include <functional>
#include <vector>

class BattleRankIconNode;
class DialogCharaDetail;
class DialogConfirm;
class DialogShop;
class ItemIconSmallNode;
class MenuNode;
class StageDetailBoothParts;
class TeamSelectParts;
class TitleBand;
class UtilDialogManager;

namespace engine {
class Timeline;
class Widget;
}  // namespace engine

/// The screen-sized set-up of one ranked battle: the opponent's class, fans, title, name and team, the player's
/// teams, and play. Play costs a battle point; without one the points may be recovered for disks, with the shop when
/// the disks are short, and the battle begins. One dialog serves the scene for its whole visit.
class DialogEndContentsBattleSetup : public TNodeObject<DialogEndContentsBattleSetup, DialogBase> {
public:
    static constexpr const char* CSB_FILE = "menu/33_battle/ui_33_StageDetails_0.csb";
    static constexpr int32_t ENEMY_SLOTS = 4;
    static constexpr float BOOTH_SPACING = 133.33f;
    static constexpr float BOOTH_Y = 126;

    /// An opponent's dancer as the booths and tabs show it.
    struct EnemyUnit {
        int32_t unitId = 0;
        int32_t level = 0;
    };

    DialogEndContentsBattleSetup();
    ~DialogEndContentsBattleSetup() override;

    void setup(ServerAPICall* call, int32_t teamIndex);
    void setupStage(const ResponseEndContentsUserData& opponent, int32_t seasonId, int32_t stageId,
                    int32_t opponentIndex);
    void openDialog() override;
    void closeDialog(bool immediately = false) override;
    void closeAppendDialog();
    /// Closes the shop, the dialog on top or the dancer detail, and else the set-up itself.
    void backButtonFunc() { _back.press(); }
    void update(float dt) override;

    void updateMenuByChangeTeam();
    /// The listed dancers: the opponent's second to fourth, then its first.
    void setupStageEnemyUbidAndRecommendTeam(const ResponseEndContentsUserData& opponent);
    void setupStageEnemyBooth();

    // Play and points
    void checkBattlePointByConnection();
    void openPlayConfirmDialog(int32_t cost, int32_t held, std::function<void(bool)> then);
    void recoverBattlePoint();
    void checkCurrentBattlePoint();
    void openSelectRecoverBattlePointDialog(int32_t held, int32_t cost, int32_t points, int32_t limit);
    void openNoticeRecoverBattlePointDialog(int32_t points);
    void openShortDiamondDialog(int32_t cost, int32_t held);
    void openShopDialog();
    bool _checkAccessoryLimit();

    engine::Node* menuWindowHost = nullptr;
    engine::Node* dialogHost = nullptr;

    bool isBusy() const { return _busy; }
    bool isOpen() const { return _isOpen; }
    TeamSelectParts* getTeamPager() const { return _pager.get(); }
    const std::array<EnemyUnit, ENEMY_SLOTS>& getEnemyUnits() const { return _enemies; }
    int32_t getEnemyAttribute() const { return _enemyAttribute; }
    ui::Element getLayout() const { return _layout; }

private:
    void _initTeamSelect(int32_t teamIndex);
    void initStageEnemyBooth();
    void initButtons();
    void _onPlay();
    void _beginStage(bool withButton);
    void _leaveTo(eSceneID scene, bool strengthen);
    void _openStageDetail();
    void _setPlayTouch(bool on);
    /// Opens the one appended dialog, made on the dialog host once set up.
    void _append_(DialogBase* dialog);
    void _updateButton();

    ui::Element _layout;
    ServerAPICall* _call = nullptr;
    int32_t _seasonId = 0;
    int32_t _stageId = 0;
    int32_t _opponentClass = 0;
    int32_t _opponentFan = 0;
    std::string _opponentName;
    std::string _opponentTitle;
    std::array<EnemyUnit, ENEMY_SLOTS> _enemies{};
    std::array<StageDetailBoothParts*, ENEMY_SLOTS> _booths{};
    int32_t _opponentNo = 0;
    engine::Ref<TeamSelectParts> _pager;
    ui::Element _teamName;
    ui::Element _teamNumber;
    int32_t _enemyAttribute = 0;
    int32_t _chosenTeamIndex = 0;
    int32_t _opponentIndex = 0;
    DialogBase* _append = nullptr;  // a child of the dialog host while it shows
    TouchManager _appendLock;
    MenuNode* _menu = nullptr;
    TitleBand* _titleBand = nullptr;
    UtilDialogManager* _dialogs = nullptr;
    bool _busy = false;
    engine::Ref<DialogConfirm> _accessoryLimitConfirm;
    engine::Weak<DialogCharaDetail> _charaDetail;
    engine::Weak<DialogShop> _shop;  // the last one opened, a child of the dialog host
    ui::BackStack _back;
    std::vector<int32_t> _teamUnits;
    std::vector<bool> _teamUnitFlags;
    engine::Ref<engine::Timeline> _timeline;
    BpmTime _tempo;
    bool _isOpen = false;
    engine::Widget* _playButton = nullptr;
    ui::Element _titleHolder;
    BattleRankIconNode* _rankIcon = nullptr;  // a child
};
