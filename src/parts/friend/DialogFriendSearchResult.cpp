#include "parts/friend/DialogFriendSearchResult.h"

#include "base/sound/SoundUtils.h"
#include "data/master/ConstData.h"
#include "data/master/records/PlayerRecords.h"
#include "engine/graphics/SpriteFrame.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Widget.h"
#include "ui/Ui.h"
#include "ui/dialogs/ScrollWindow.h"
#include "ui/icons/chara/CharaIconNode.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/nodes/NodeUtils.h"

#include <fmt/format.h>

using namespace engine;

namespace {

constexpr int32_t LAYOUT_PRIORITY = 1234;
constexpr int32_t MESSAGE_LAST_PLAYED = 90022;
constexpr int32_t MESSAGE_HOURS = 90024;
constexpr int32_t MESSAGE_DAYS = 90025;
constexpr int32_t MINUTES_A_DAY = 1440;
// Between the words of a row's "Last played 3 h ago", in design units.
constexpr float AGE_WORD_SPACE = 6;
constexpr const char* TROPHIES[] = {"00_trophyicon_r.png", "00_trophyicon_g.png", "00_trophyicon_s.png",
                                    "00_trophyicon_b.png"};

Text* textOf(Node* label, const char* path)
{
    return label ? label->tryFind<Text>(path) : nullptr;
}

/// How wide the letters of a text stand, with its scale: its caption and number start at their left edge.
float drawnWidth(const Text* text)
{
    return text->getUnwrappedSize().width * text->getScaleX();
}

}  // namespace

DialogFriendSearchResult::DialogFriendSearchResult() = default;
DialogFriendSearchResult::~DialogFriendSearchResult() = default;

bool DialogFriendSearchResult::init()
{
    _status = STATUS_INIT;
    return Node::init();
}

void DialogFriendSearchResult::drawRow(Node* label, CharaIconNode* icon, Sprite* trophy, const FriendData& data,
                                       bool withTitle, bool lastPlayed)
{
    if (!label)
        return;
    if (icon) {
        icon->setVisible(data.friend_leader >= 1);
        if (data.friend_leader >= 1) {
            icon->setupIconOnly(data.friend_leader);
            icon->setupParamaterOnly(fmt::format("{}", data.friend_unit_level), true);
            icon->setupNewIconOnly(false);
            icon->setupEffectiveIconOnly(EffectiveIconEnable_None);
            icon->showTypeIcon();
            icon->setupCharaTypeOnly(data.friend_leader);
        }
    }
    if (Text* rank = textOf(label, "LabelNode/RankNode/pq_RankNum"))
        rank->setString(fmt::format("{}", data.friend_level));
    if (Text* name = textOf(label, "LabelNode/pq_UserName"))
        name->setString(data.friend_name);

    Node* titleNode = label->tryFind("LabelNode/ShougouNode");
    const PlayerTitleInfo* title = ConstData::getInstance()->getPlayerTitle(data.friend_degree);
    if (titleNode)
        titleNode->setVisible(withTitle && title);
    if (Text* text = textOf(label, "LabelNode/ShougouNode/pq_SyougouText"))
        text->setString(title ? title->title : "");
    if (trophy) {
        const bool known = title && title->image_no >= 0 && title->image_no < static_cast<int32_t>(std::size(TROPHIES));
        SpriteFrame* frame =
            known ? spriteFrames().find(std::string("menu/00_common/ui_00_common/") + TROPHIES[title->image_no])
                  : nullptr;
        trophy->setVisible(frame != nullptr);
        if (frame)
            trophy->setFrame(frame);
    }

    // How long ago: played, for a friend or a search hit; asked, for a request.
    int32_t number = 0;
    int32_t unit = MESSAGE_HOURS;
    if (lastPlayed) {
        const int32_t minutes = data.friend_play_minutes;
        number = minutes >= MINUTES_A_DAY ? minutes / MINUTES_A_DAY : minutes / 60;
        unit = minutes >= MINUTES_A_DAY ? MESSAGE_DAYS : MESSAGE_HOURS;
    } else {
        number = data.since_days > 0 ? data.since_days : data.since_min;
        unit = data.since_days > 0 ? MESSAGE_DAYS : MESSAGE_HOURS;
    }
    Text* caption = textOf(label, "LabelNode/finalplay_text");
    Text* value = textOf(label, "LabelNode/PlayDataNode/pq_Num");
    Text* text = textOf(label, "LabelNode/PlayDataNode/pq_text");
    if (caption)
        caption->setString(messageText(lastPlayed ? MESSAGE_LAST_PLAYED : MESSAGE_LAST_PLAYED + 1));
    if (value)
        value->setString(fmt::format("{}", number));
    if (text)
        text->setString(messageText(unit));
    // The caption, the number and its unit read as one phrase: each starts a word space after the letters before
    // it, whatever their widths, so a short number or caption leaves no hole.
    Node* phrase = label->tryFind("LabelNode/PlayDataNode");
    if (caption && phrase)
        phrase->setPositionX(caption->getPositionX() + drawnWidth(caption) + AGE_WORD_SPACE);
    if (value && text) {
        value->setPositionX(0);
        text->setPositionX(drawnWidth(value) + AGE_WORD_SPACE);
    }
}

void DialogFriendSearchResult::setup()
{
    LayoutCache::loadData(CSB_FILE_NAME, LAYOUT_PRIORITY);
    _body = LayoutCache::createNodeAndTimeline(CSB_FILE_NAME);
    if (!_body)
        return;
    addChild(_body);
    _fade = _body->tryFind("fade");
    _label = _body->tryFind("pq_FriendLabel");

    if (Node* holder = _label ? _label->tryFind("LabelNode/pq_CharaIconNode") : nullptr) {
        _icon = CharaIconNode::create();
        holder->addChild(_icon);
        _icon->setTouchManager(getTouchManager());
        _icon->initSetup();
        _icon->setTouchCallback([this](Widget*, TouchPhase phase) {
            if (phase == TouchPhase::Began)
                _leaderTimer = 0;
            else if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)
                _leaderTimer = 1;
        });
    }
    if (Node* holder = _label ? _label->tryFind("LabelNode/ShougouNode/pq_TrophyIcon") : nullptr) {
        _trophy = Sprite::create();
        holder->addChild(_trophy);
    }
    if (Node* cancel = _label ? _label->tryFind("pq_CancelButton") : nullptr)
        cancel->setVisible(false);

    if (Node* yes = _body->tryFind("pq_YesButton/Button")) {
        _buttons.wire(yes,
                      [this] {
                          if (_onDecided)
                              _onDecided();
                      },
                      {.sound = SE_SYS_OK, .grow = Grow::Parent});
    }
    if (Node* no = _body->tryFind("pq_NoButton/Button")) {
        _buttons.wire(no,
                      [this] {
                          if (_onCanceled)
                              _onCanceled();
                      },
                      {.sound = SE_SYS_CANSEL, .grow = Grow::Parent});
    }
    cancelOnBackKey();

    _frame = ui::buildScrollWindow(*this, {.layout = _body,
                                           .frame = "pq_scrollframe_XS",
                                           .siblings = ui::FrameSiblings::MoveCleanedUp,
                                           .title = messageText(MESSAGE_TITLE),
                                           .lock = getTouchManager()})
                 .frame;
    setVisible(false);
    scheduleUpdate();
}

void DialogFriendSearchResult::setTouchManager(TouchManager* lock)
{
    DialogBase::setTouchManager(lock);
    if (_icon)
        _icon->setTouchManager(lock);
}

void DialogFriendSearchResult::openDialog(const FriendData* data)
{
    if (!data)
        return;
    if (data != &_data)
        _data = *data;
    drawRow(_label, _icon, _trophy, _data, true, true);
    _leaderTimer = -1;
    beginOpening();
    scheduleUpdate();
    const auto opened = guarded(this, [this] {
        if (_status == STATUS_OPENING)
            finishOpening();
        else if (!getTouchAction())
            touchButtonEnd();
    });
    if (_frame && _frame->getTimeline())
        _frame->playAnim({}, opened);
    else
        opened();
}

void DialogFriendSearchResult::openDialog(const HelperUserData& helper)
{
    FriendData data;
    data.friend_name = helper.user_name;
    data.friend_level = helper.user_level;
    data.friend_leader = helper.m_unit_id;
    data.friend_unit_level = helper.unit_level;
    openDialog(&data);
}

void DialogFriendSearchResult::closeDialog(bool force)
{
    unscheduleUpdate();
    _leaderTimer = -1;
    DialogBase::closeDialog(force);
}

void DialogFriendSearchResult::update(float dt)
{
    if (_leaderTimer < 0)
        return;
    _leaderTimer += dt;
    if (_leaderTimer >= LEADER_PRESS_SECONDS) {
        _leaderTimer = -1;
        if (leaderCallback)
            leaderCallback(_data);
    }
}
