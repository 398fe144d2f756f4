#pragma once

#include "data/account/records/FriendData.h"
#include "ui/dialogs/DialogBase.h"
#include "ui/nodes/TNodeObject.h"

#include <functional>

class CharaIconNode;

namespace engine {
class Sprite;
class Text;
}  // namespace engine

/// The player that a search by id found, in a small window that asks whether to send them a friend request. A touch
/// on their leader shows its details.
class DialogFriendSearchResult : public TNodeObject<DialogFriendSearchResult, DialogBase> {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/25_iroiro/ui_25_DialogConfirmDrawFriend.csb";
    static constexpr int32_t MESSAGE_TITLE = 90059;
    static constexpr float LEADER_PRESS_SECONDS = 0.685f;

    DialogFriendSearchResult();
    ~DialogFriendSearchResult() override;

    bool init() override;
    void setup();
    void setTouchManager(TouchManager* lock) override;
    void openDialog(const FriendData* data);
    void openDialog(const HelperUserData& helper);
    void openDialog() override { openDialog(&_data); }
    void closeDialog(bool force = false) override;
    void update(float dt) override;

    const FriendData& getData() const { return _data; }

    std::function<void(const FriendData&)> leaderCallback;

    /// Fills a friend row: leader, name, rank, title with its trophy and when they last played.
    static void drawRow(engine::Node* label, CharaIconNode* icon, engine::Sprite* trophy, const FriendData& data,
                        bool withTitle, bool lastPlayed);

private:
    engine::Node* _body = nullptr;  // children of the dialog
    engine::Node* _fade = nullptr;
    engine::Node* _label = nullptr;
    CharaIconNode* _icon = nullptr;
    engine::Sprite* _trophy = nullptr;
    FriendData _data;
    float _leaderTimer = -1;
};
