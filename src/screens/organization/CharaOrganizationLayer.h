#pragma once

#include "chrome/ScreenChrome.h"
#include "shell/scene/Intent.h"
#include "shell/scene/SceneBaseLayer.h"
#include "shell/scene/eSceneID.h"
#include "ui/steps/RequestChain.h"
#include "ui/touch/TouchManager.h"

#include <functional>
#include <string>
#include <vector>

class DialogCharaDetail;
class DialogConfirm;
class TeamOrganizationNode;
class UtilDialogManager;

/// The team screen. It hosts the working area with the menu bar, back button, title band and the dancers' detail, and
/// it decides when the teams are saved: before the player leaves, turns to another team with the arrows, goes to
/// strengthening or follows the menu or an invitation, an edited team is offered for saving, and saving sends every
/// team at once. Back leads to wherever the screen was opened from, as its intent says.
class CharaOrganizationLayer : public SceneBaseLayer {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/07_chara/scenes/CharaOrganization.csb";
    static constexpr const char* LAYER_NAME = "ORGANIZATION";
    static constexpr int32_t MESSAGE_TITLE = 50000;
    static constexpr int32_t MESSAGE_SAVE_TITLE = 50434;
    static constexpr int32_t MESSAGE_SAVE_TEXT = 50435;
    static constexpr int32_t MESSAGE_SAVE = 50436;
    static constexpr int32_t MESSAGE_DISCARD = 50437;
    static constexpr int32_t DETAIL_TO_STRENGTHEN = 3;
    static constexpr float TITLE_DELAY = 0.4f;

    using Continuation = std::function<void()>;

    CharaOrganizationLayer();
    ~CharaOrganizationLayer() override;

    bool requestInitConnection(ServerAPICall* call, const engine::HttpClient::Completion& completion) override;
    void preloadFile() override;
    std::vector<std::string> precreateCsbFilename() override;
    bool initWithIntent(const Intent* intent, engine::Object* setting) override;
    void update(float) override {}

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onTouchCancelled(const engine::Touch& touch) override;

    void transitionBackScene();
    /// Offers an edited team for saving, or undoes the edit, and then goes on; goes on at once without an edit.
    void SceneTransitionCallAPI_SetTeam(Continuation continuation);
    void switchVisibleDetailsNode(bool fromList);
    void setupDialogConfirmIfNeeded();

    /// Where back leads and what it carries, from the intent the screen was opened with.
    static eSceneID backTarget(const Intent& intent);
    static Intent backIntent(const Intent& opened, int32_t teamIndex);

    TeamOrganizationNode* getTeamOrganizationNode() const { return teamOrganizationNode; }
    DialogConfirm* getDialogConfirm() const { return dialogConfirm; }

private:
    int32_t readReturnPlace(const Intent* intent);
    void buildTeamNode(UtilDialogManager* dialogs, int32_t teamIndex);
    void placeChrome(UtilDialogManager* dialogs);
    void wireDetailPresses();
    void buildBackStack();
    void restoreTeam();
    void sendSetTeam(Continuation continuation);
    void toStrengthen(Intent intent);
    /// Saves or undoes an edit, and goes back.
    void leave();

    TouchManager touchManager;
    engine::Node* layoutRoot = nullptr;
    TeamOrganizationNode* teamOrganizationNode = nullptr;
    ui::Chrome chrome;
    DialogCharaDetail* dialogCharaDetail = nullptr;
    DialogConfirm* dialogConfirm = nullptr;
    Continuation questionContinuation;  ///< of the save question that is open
    int32_t detailUnitId = -1;
    std::vector<int32_t> detailUnitIdList;
    bool detailFromList = false;
    int32_t backToStageId = 0;
    int32_t backToOpponentIdx = -1;
    int32_t backToSceneId = 0;
    bool backToAdventEventTop = false;
    bool backToLiveSetup = false;
    bool backToEventListSetup = false;
    int32_t bannersSelectedValue = 0;
    int32_t itemsSelectedValue = 0;
    int32_t searchIn = 0;
    Intent sceneIntent;
    bool leaving = false;
    ui::RequestChain _entry;
};
