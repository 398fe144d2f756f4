#pragma once

#include "ui/dialogs/DialogBase.h"
#include "ui/nodes/TNodeObject.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Widget;
}  // namespace engine

/// Who a recruited room is for, and how players get in, before the room is made. The choices stay from one opening
/// to the next; the room list reads them when the player confirms.
class DialogMultiLobbyRoomSetting : public TNodeObject<DialogMultiLobbyRoomSetting, DialogBase> {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/14_multi/ui_14_DialogRoomSetup_0.csb";
    static constexpr int32_t MESSAGE_TITLE = 160004;

    enum Policy : int32_t { BEGINNERS = 0, RELAXED = 1, WALKTHROUGH = 2, PROFESSIONAL = 3 };
    enum Invitation : int32_t { EVERYBODY = 0, FRIENDS_ONLY = 1, LOCKED = 2, MESSENGER = 3 };
    static constexpr std::array<const char*, 4> POLICY_NODES = {"BeginnersButton", "RelaxButton", "WalkthroughButton",
                                                                "ProfessionalButton"};
    static constexpr std::array<const char*, 4> INVITATION_NODES = {"EverybodyButton", "FriendOnlyButton", "LockButton",
                                                                    "LINEButton"};

    ~DialogMultiLobbyRoomSetting() override;

    bool init() override;
    void setup();
    void setClosedFunc(std::function<void()> function) { _closedFunc = std::move(function); }
    bool decidedFunc();
    bool closedFunc();
    void updateChoicedRoomPolicyButton(int32_t index);
    void updateChoicedInviteButton(int32_t index);
    void openDialog() override;
    void closeDialog(bool force = false) override;
    void update(float) override {}

    int32_t getRoomPolicy() const { return _policy; }
    int32_t getInvitation() const { return _invitation; }
    /// What "createRoom" sends as "room_type" for each invitation choice.
    static int32_t roomTypeOf(int32_t invitation);

private:
    void setupButtons();
    /// Wires one group of choices, whose nodes `names` stand under `parent`: a tap on one's button chooses its place
    /// in the group. The buttons that were found, in their order.
    std::vector<engine::Widget*> _wireChoices(const std::string& parent, const std::array<const char*, 4>& names,
                                              std::array<engine::Node*, 4>& nodes,
                                              const std::function<void(int32_t)>& choose);
    void setupScrollFrame();
    void _cancel();
    int32_t _policy = BEGINNERS;
    int32_t _invitation = EVERYBODY;
    std::function<void()> _closedFunc;
    std::array<engine::Node*, 4> _policyNodes{};
    std::array<engine::Node*, 4> _invitationNodes{};
    engine::Node* _layout = nullptr;
    engine::Node* _policyView = nullptr;
};
