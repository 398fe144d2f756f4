/*
 * Lists friend records with a check box each and lets the owner ask which are ticked. setup loads
 * the window and has to come before openDialog, which copies the records, clears the ticks and
 * redraws the rows. The OK button only calls _onDecided, after which isSelectUser answers for each
 * row. A press on a row's icon goes another way: it starts a timer that update turns into
 * leaderCallback.
 */
#include "parts/friend/DialogFriendInvite.h"

#include "base/sound/SoundUtils.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/CheckBox.h"
#include "engine/widgets/Widget.h"
#include "parts/friend/DialogFriendSearchResult.h"
#include "ui/Ui.h"
#include "ui/icons/chara/CharaIconNode.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/nodes/NodeUtils.h"

#include <fmt/format.h>

using namespace engine;

DialogFriendInvite::DialogFriendInvite() = default;
DialogFriendInvite::~DialogFriendInvite() = default;

bool DialogFriendInvite::init()
{
    _status = STATUS_INIT;
    return Node::init();
}

void DialogFriendInvite::setup()
{
    useOwnTouchManager();
    _body = setupPaperWindow(CSB_FILE_NAME, messageText(MESSAGE_TITLE));
}

void DialogFriendInvite::openDialog(const std::vector<FriendData>& records)
{
    if (records.empty())
        return;
    _records = records;
    _selected.assign(_records.size(), 0);
    setupDraw();

    openOnScroll(_frame);
    scheduleUpdate();
}

// A row outside the records counts as not selected, so the owner may ask about any row.
bool DialogFriendInvite::isSelectUser(int32_t row) const
{
    return row >= 0 && row < static_cast<int32_t>(_selected.size()) && _selected[static_cast<size_t>(row)] == 1;
}

void DialogFriendInvite::closeDialog(bool force)
{
    unscheduleUpdate();
    DialogBase::closeDialog(force);
}

void DialogFriendInvite::setupDraw()
{
    // Button and back key are wired once, while the rows are filled anew at each opening.
    if (!_isWired) {
        initOKButton();
        cancelOnBackKey();
    }
    for (int32_t row = 0; row < ROWS; ++row)
        initUserLabel(row);
    _isWired = true;
    scheduleUpdate();
}

void DialogFriendInvite::initOKButton()
{
    Node* button = _body ? _body->tryFind("root/Button/bg") : nullptr;
    if (!button)
        return;
    _buttons.wire(button,
                  [this] {
                      if (_onDecided)
                          _onDecided();
                  },
                  {.sound = SE_SYS_OK, .grow = Grow::Parent});
}

void DialogFriendInvite::initUserLabel(int32_t row)
{
    // Labels are numbered from 01, so row 0 is pq_FriendLabel01. Rows without a record are hidden,
    // and records beyond ROWS are not drawn.
    const ui::Element label(_body ? _body->tryFind(fmt::format("root/pq_FriendLabel{:02}", row + 1)) : nullptr);
    if (!label)
        return;
    const auto index = static_cast<size_t>(row);
    if (index >= _records.size()) {
        label.hide();
        return;
    }
    label.show();
    if (!_icons[index]) {
        if (Node* holder = label->tryFind("LabelNode/pq_CharaIconNode")) {
            // An icon already in the holder is found by its name and reused, so a second one is
            // not stacked on it.
            auto* icon = dynamic_cast<CharaIconNode*>(holder->getChildByName("icon"));
            if (!icon) {
                icon = CharaIconNode::create();
                icon->setName("icon");
                holder->addChild(icon);
            }
            icon->setTouchManager(getTouchManager());
            icon->initSetup();
            // The row is captured, not the record, so the callback stays right when another
            // opening fills the row with someone else.
            icon->setTouchCallback([this, row](Widget*, TouchPhase phase) {
                if (phase == TouchPhase::Began) {
                    _touchedRow = row;
                    _leaderTimer = 0;
                } else if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
                    _leaderTimer = 1;
                }
            });
            _icons[index] = icon;
        }
    }
    if (!_trophies[index]) {
        if (Node* holder = label->tryFind("LabelNode/ShougouNode/pq_TrophyIcon")) {
            auto* trophy = dynamic_cast<Sprite*>(holder->getChildByName("icon"));
            if (!trophy) {
                trophy = Sprite::create();
                trophy->setName("icon");
                holder->addChild(trophy);
            }
            _trophies[index] = trophy;
        }
    }
    DialogFriendSearchResult::drawRow(label.get(), _icons[index], _trophies[index], _records[index], true, true);
    label.optional("pq_CancelButton").hide();
    const ui::Element request = label.optional("pq_RequestButton").show();
    if (auto* check = request ? request->tryFind<CheckBox>("//pq_Check") : nullptr) {
        check->setSelected(false);
        // The ticks start empty to match _selected. The bounds check is needed because a later
        // opening may bring fewer records than the one that set this handler.
        check->setOnToggled([this, index](bool selected) {
            if (index < _selected.size())
                _selected[index] = selected ? 1 : 0;
        });
    }
}

void DialogFriendInvite::update(float dt)
{
    if (_leaderTimer < 0)
        return;
    // The timer is -1 at rest and starts from 0 on a press. A release or cancel moves it to 1, so
    // a threshold of 1 or less is met at the next update without waiting out the press.
    _leaderTimer += dt;
    if (_leaderTimer < LEADER_PRESS_SECONDS)
        return;
    _leaderTimer = -1;
    // The row is checked again, as the records may have been replaced since the press.
    if (leaderCallback && _touchedRow >= 0 && _touchedRow < static_cast<int32_t>(_records.size()))
        leaderCallback(_records[static_cast<size_t>(_touchedRow)]);
}
