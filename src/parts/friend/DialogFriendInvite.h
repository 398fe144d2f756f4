#pragma once

#include "data/account/records/FriendData.h"
#include "ui/dialogs/DialogBase.h"
#include "ui/nodes/TNodeObject.h"

#include <array>
#include <functional>

class CharaIconNode;

namespace engine {
class Sprite;
}

/// Up to three players of a finished co-op stage, each with a box to tick; its owner sends the friend requests to
/// those ticked. A touch on a row's leader shows its details.
class DialogFriendInvite : public TNodeObject<DialogFriendInvite, DialogBase> {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/06_result/ui_06_DialogConfirmDrawFriend.csb";
    static constexpr int32_t MESSAGE_TITLE = 90059;
    static constexpr int32_t ROWS = 3;
    static constexpr double LEADER_PRESS_SECONDS = 0.685;

    DialogFriendInvite();
    ~DialogFriendInvite() override;

    bool init() override;
    void setup();
    /// Nothing happens with no records.
    void openDialog(const std::vector<FriendData>& records);
    void openDialog() override { openDialog(std::vector<FriendData>()); }
    bool isSelectUser(int32_t row) const;
    void closeDialog(bool force = false) override;
    void update(float dt) override;
    void setupDraw();

    std::function<void(const FriendData&)> leaderCallback;

private:
    void initOKButton();
    void initUserLabel(int32_t row);
    engine::Node* _body = nullptr;  // on the paper
    int32_t _touchedRow = 0;
    double _leaderTimer = -1;
    std::vector<FriendData> _records;
    std::vector<int32_t> _selected;
    std::array<CharaIconNode*, ROWS> _icons{};  // in the body
    std::array<engine::Sprite*, ROWS> _trophies{};
    bool _isWired = false;
};
