#pragma once

#include "data/account/records/UserData.h"
#include "engine/base/Geometry.h"
#include "engine/widgets/EditBox.h"
#include "ui/nodes/TNodeObject.h"
#include "ui/pemo/beat/Beat.h"
#include "ui/touch/ButtonGroup.h"

#include <functional>
#include <string>
#include <vector>

class CharaSprite;
class DialogOrganizationRequest;
class DialogResult;
class DialogSortCharacter;
class DialogSwapChara;
class TeamSelectParts;
class TouchManager;
class UnitIconHorizontalScrollParts;

namespace engine {
class Text;
class Touch;
}  // namespace engine

/// The working area of the team screen: one team at a time in the pager above, the player's dancers in the strip
/// below, and the shown team's number, name, values and leader skill. A dancer is dragged up out of the strip, or out
/// of a slot, and dropped on a slot or back on the strip; an occupied target is first compared side by side. Every
/// change goes into the account's teams at once; the node keeps the team as it was last saved, so that its scene can
/// tell an edit and undo it.
class TeamOrganizationNode : public TNodeObject<TeamOrganizationNode>, public engine::EditBoxDelegate {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/07_chara/ui_07_TeamOrganization_1.csb";
    static constexpr const char* STATUS_CSB_FILE_NAME = "menu/07_chara/ui_07_TeamStatus_1.csb";
    static constexpr int32_t LAYOUT_PRIORITY = 1234;
    static constexpr int32_t SLOTS = 4;
    static constexpr int32_t LEADER_SLOT = 0;
    /// During the first-time lesson only this slot takes a dancer.
    static constexpr int32_t TUTORIAL_SLOT = 3;
    static constexpr float DROP_BELOW_FINGER = 20;
    static constexpr float DRAG_SPRITE_SCALE = 1.35f;
    static constexpr uint8_t DRAG_SPRITE_OPACITY = 180;
    static constexpr int32_t NAME_LENGTH = 8;
    static constexpr int32_t NAME_INPUT_KIND = 1;
    static constexpr int32_t EDIT_BOX_MAX_LENGTH = 30;
    static constexpr float EDIT_BOX_FONT_SIZE = 24;
    static constexpr engine::Size EDIT_BOX_SIZE{243, 49};

    enum Message : int32_t {
        MESSAGE_NAME_PLACEHOLDER = 50100,
        MESSAGE_NO_LEADER_SKILL = 50300,
        MESSAGE_NO_LEADER_SKILL_TEXT = 50301,
        MESSAGE_LEADER_STAYS_TITLE = 50439,
        MESSAGE_LEADER_STAYS_TEXT = 50440,
        MESSAGE_LEADER_STAYS_BUTTON = 50441,
        MESSAGE_EMPTY_NAME_TITLE = 50443,
        MESSAGE_EMPTY_NAME_TEXT = 50444,
        MESSAGE_EMPTY_NAME_BUTTON = 50445,
    };

    TeamOrganizationNode();
    ~TeamOrganizationNode() override;

    bool init() override;
    void update(float dt) override;

    void editBoxEditingDidBegin(engine::EditBox* box) override;
    void editBoxEditingDidEnd(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    void editBoxReturn(engine::EditBox* box) override;

    void setTouchManager(TouchManager* lock);
    void setDialogSortCharacterPointer(DialogSortCharacter* dialog);
    void setup(int32_t teamIndex);

    void onTouchNodeBegan(const engine::Touch&) {}
    void onTouchNodeMoved(const engine::Touch& touch);
    void onTouchNodeEnded(const engine::Touch& touch);

    /// Whether the shown team differs from the copy kept at its last save, in its name or any slot.
    bool isCurrentTeamEditing() const;
    void setTemporaryCurrentUnitData(const TeamData& team) { temporaryTeamData = team; }
    const TeamData& getTemporaryCurrentUnitData() const { return temporaryTeamData; }

    /// The dragged dancer into the slot under the drop.
    void execTeamUnitSwap();
    /// Dancer a into slot i and dancer b into slot j.
    void execTeamUnitSwap(int32_t unitA, int32_t slotI, int32_t unitB, int32_t slotJ);
    void setTeamInUnit(int32_t slot, int32_t unitId);
    void swapCharaDialogExecCanceledFunc(bool restore);
    /// The leader slot may not stay empty: the dragged leader goes back, with a word why.
    void execTeamSwapMoveLeaderUndo();
    void drawDialogResult(const std::string& title, const std::string& text, const std::string& buttonLabel);

    /// The allowed characters of a team name, at most eight, without blanks before or after.
    static std::string eraseStringEmoziAndFrontBehindSpace(const std::string& text);

    bool getTouchAction() const;
    void setTouchAction(bool touching);
    void touchButtonBegan(engine::Node* node);
    void touchButtonEnd(engine::Node* node);
    void setEditBox();

    static void preloadFile();
    static std::vector<std::string> precreateCsbFilename() { return {CSB_FILE_NAME}; }
    void saveTeamData() {}
    void setFocusTeamUnitIconGrayOut() {}

    TeamSelectParts* getTeamSelectParts() const { return teamSelectParts; }
    UnitIconHorizontalScrollParts* getUnitIconScrollParts() const { return unitIconScrollParts; }
    DialogSwapChara* getDialogSwapChara() const { return dialogSwapChara; }
    DialogOrganizationRequest* getDialogOrganizationRequest() const { return dialogOrganizationRequest; }
    DialogResult* getDialogResult() const { return dialogResult; }
    engine::Node* getRootNode() const { return rootNode; }
    engine::EditBox* getEditBox() const { return editBox; }
    int32_t getCurrentTeamIndex() const { return currentTeamIndex; }
    bool isDragging() const { return isCharaDragging; }
    bool getLastDragFromTeam() const { return lastDragFromTeam; }

    std::function<void()> strengthenButtonFunc;

private:
    void setupButtons();
    void setupStatusPanel();
    void setupPager(int32_t teamIndex);
    void setupStrip(const std::vector<int32_t>& members);
    void setupEditBox();
    void onTeamChanged();
    void onScrollStarted();
    void onDragFromTeam(int32_t unitId, int32_t slot);
    void onDragFromList(int32_t unitId);
    void showDragSprite(int32_t unitId);
    void onOrganizationDecided();
    void onOrganizationClosed();
    void openSwapDialog(int32_t firstUnitId, int32_t secondUnitId, std::function<void()> onOk);
    void refreshLeaderSkill(const TeamData& team);
    void finishNameEditing(bool withSound);
    /// Copies the account's teams, changes the shown one and stores them back.
    void changeCurrentTeam(const std::function<void(TeamData&)>& change);
    void refreshStrip();

    engine::Ref<TeamSelectParts> teamSelectParts;
    engine::Ref<UnitIconHorizontalScrollParts> unitIconScrollParts;
    CharaSprite* dragCharaSprite = nullptr;  // children of the root
    DialogOrganizationRequest* dialogOrganizationRequest = nullptr;
    DialogSwapChara* dialogSwapChara = nullptr;
    engine::Text* teamNumberText = nullptr;
    engine::Text* teamNameText = nullptr;
    std::array<engine::Text*, 7> statusTexts{};
    engine::Text* skillNameText = nullptr;
    engine::Text* skillDescriptionText = nullptr;
    bool isCharaDragging = false;
    bool isDragFromTeam = false;
    bool lastDragFromTeam = false;
    bool isDragFromList = false;
    int32_t dragFromSlot = -1;
    int32_t dragUnitId = -1;
    TouchManager* touchManager = nullptr;
    ButtonGroup buttons;
    engine::Widget* omakaseButton = nullptr;
    engine::Node* rootNode = nullptr;
    TeamData temporaryTeamData;
    int32_t currentTeamIndex = 0;
    int32_t dropSlot = -1;
    engine::EditBox* editBox = nullptr;
    bool isBrushTouchValid = false;
    bool isEditBoxOpening = false;
    bool wasEditBoxOpening = false;
    engine::Vec2 dropPosition;
    DialogSortCharacter* dialogSortCharacter = nullptr;
    DialogResult* dialogResult = nullptr;
    Pemo::AnimationIntoBeat animationIntoBeat;
};
