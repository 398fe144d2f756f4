#pragma once

#include "ui/dialogs/DialogBase.h"
#include "ui/nodes/TNodeObject.h"

#include <functional>
#include <vector>

namespace engine {
class Text;
}  // namespace engine

/// How the friend lists are ordered: one of five conditions, ascending or descending. Decide keeps the choice for the
/// owner to read; every other way of closing goes back to the choice that was current when the dialog opened.
class DialogSortFriend : public TNodeObject<DialogSortFriend, DialogBase> {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/25_iroiro/ui_25_FriendSort.csb";
    static constexpr int32_t MESSAGE_TITLE = 90060;
    static constexpr int32_t MESSAGE_LAST_PLAY = 90061;

    enum Condition : int32_t {
        CONDITION_RANK = 0,
        CONDITION_LEVEL = 1,
        CONDITION_RARITY = 2,
        CONDITION_LAST_PLAY = 3,
        CONDITION_FRIEND_ID = 4,
        CONDITION_COUNT = 5,
    };

    bool init() override;
    void setup();
    void openDialog(bool hideFriendId);
    void openDialog() override { openDialog(false); }
    void closeDialog(bool force = false) override;
    void update(float) override {}

    void updateCondSort(int32_t condition);
    void updateOrder(bool descending);

    int32_t getCondition() const { return _condition; }
    bool isDescending() const { return _descending; }

private:
    void _wireButtons();
    void _buildFrame();
    void _restore();
    engine::Node* _layout = nullptr;  // children
    engine::Node* _fade = nullptr;
    int32_t _condition = CONDITION_RANK;
    int32_t _conditionAtOpen = CONDITION_RANK;
    bool _descending = true;
    bool _descendingAtOpen = true;
    std::vector<engine::Node*> _conditionNodes;
    engine::Node* _descendingNode = nullptr;
    engine::Node* _ascendingNode = nullptr;
    engine::Text* _lastPlayLabel = nullptr;
    engine::Node* _friendIdNode = nullptr;
};
