// The own team: its pages, the swipe that turns them, and its marks.

#include "screens/standby/MultiLobbyLayer_Standby.h"

#include "data/account/AccountData.h"
#include "data/account/records/UserData.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"
#include "ui/icons/chara/CharaIconNode.h"
#include "ui/icons/objects/ItemIconNode.h"
#include "ui/nodes/LayoutCache.h"

using namespace engine;

// Shows the own team on a scroll view of two pages and slides between teams by refilling those
// pages. initPlayerTeamData() picks the team index and initPlayerTeamScrollView() finds the view;
// both come before initPlayerTeamCharaIcon(), which needs them to create and fill the icons. A
// page change puts the old and the new team side by side, sets the start and end of the slide, and
// leaves the movement to updateMoveTeamScrollView(). Being ready locks the page buttons, the item
// icon and the scroll view for a guest.
void MultiLobbyLayer_Standby::initPlayerTeamData()
{
    AccountData& account = *AccountData::getInstance();
    const ui::Element own = _root["OwnTeamInformation"];
    own.optional("pq_PlayerNum").hide();
    own.optional("pq_PlayerNum_sprite").show();
    _teamName = own.find<Text>("pq_TeamName");
    _teamNumber = own.find<Text>("pq_TeamNumber");
    _teamLuck = own.find<Text>("pq_TotalLuck");
    const TeamData* team = account.getTeamDataPtr(account.getCurrentTeamNo());
    if (!team)
        return;
    if (_teamName)
        _teamName->setString(team->team_name);
    if (_teamNumber)
        _teamNumber->setString(std::to_string(team->team_no));
    // A team number that is not found falls back to the first team.
    const int32_t index = account.getTeamIndexFromTeamNo(team->team_no);
    _teamIndex = index < 0 ? 0 : index;
}

void MultiLobbyLayer_Standby::initPlayerTeamScrollView()
{
    _teamScroll = _root["OwnTeamInformation"].find<ScrollView>("pq_ScrollView");
    if (!_teamScroll)
        return;
    const Size view = _teamScroll->getContentSize();
    _teamScroll->setDirection(ScrollView::Direction::Horizontal);
    // The inner area is two views wide: page 0 lies at inner position 0 and page 1 at minus one
    // view width.
    _teamScroll->setInnerSize({view.width * 2, view.height});
    _teamScroll->setInnerPosition({0, 0});
    // Bounce and inertia are off because the slide sets the inner position itself, and movement
    // from the view would work against it.
    _teamScroll->setBounceEnabled(false);
    _teamScroll->setInertiaEnabled(false);
    _teamScroll->setSwallowTouches(false);
    _teamScroll->setBarEnabled(false);
    // The distance is end minus start, so a swipe to the right is positive and leads to the
    // previous team.
    _teamScroll->setOnTouch([this](Widget* view, TouchPhase phase) {
        if (phase == TouchPhase::Ended)
            _onTeamSwipe(view->getTouchEndPosition().x - view->getTouchBeganPosition().x);
    });
}

// A swipe is ignored during a slide and while the view's touch is disabled, which is how a ready
// guest is kept from changing teams. A movement of exactly SWIPE_POINTS turns no page either.
void MultiLobbyLayer_Standby::_onTeamSwipe(float moved)
{
    // A swipe across the team turns its page, as the buttons do.
    if (!_teamScroll || !_teamScroll->isTouchEnabled() || isTeamSliding())
        return;
    if (moved > SWIPE_POINTS)
        changeTeamPreviewPage();
    else if (moved < -SWIPE_POINTS)
        changeTeamNextPage();
}

void MultiLobbyLayer_Standby::initPlayerTeamCharaIcon()
{
    if (!_teamScroll)
        return;
    const Size view = _teamScroll->getContentSize();
    for (size_t page = 0; page < _teamIcons.size(); ++page) {
        for (size_t place = 0; place < 4; ++place) {
            // The step spreads four icons evenly, with the last as far from the right edge as the
            // first is from the left. For a view 466.8 wide the step is 60 / 3 + 96.7 = 116.7,
            // giving 58.35, 175.05, 291.75 and 408.45; page 1 adds 466.8 to each.
            const Vec2 at{58.35f + static_cast<float>(place) * ((view.width - 386.8f - 20) / 3 + 96.7f) +
                              static_cast<float>(page) * view.width,
                          view.height * 0.5f};
            if (Node* frame = LayoutCache::createNode(EMPTY_FRAME_FILE_NAME)) {
                frame->setScale(0.93f);
                frame->setPosition(at);
                // The frame lies under the icon, so it is what remains visible in a slot whose
                // icon is hidden.
                _teamScroll->addChild(frame, -1);
            }
            auto* icon = CharaIconNode::create();
            icon->initSetup();
            icon->setScale(0.93f);
            icon->setPosition(at);
            icon->setVisible(false);
            _teamScroll->addChild(icon);
            // The tag is read at the time of the press, so the handler gets the slot that
            // setupTeamCharaIcon() last wrote there.
            _addIconPress(icon, [this, icon](TouchPhase phase) { _onCharaIconTouched(phase, icon->getTag(), true); });
            _teamIcons[page][place] = icon;
        }
    }
    // Page 0 is filled first because the scroll view starts at inner position 0.
    setupTeamCharaIcon(_teamIndex, 0);
}

void MultiLobbyLayer_Standby::_addIconPress(CharaIconNode* icon, std::function<void(TouchPhase)> onTouch)
{
    // The whole icon takes the press, which lets a drag of the team go on to the list under it.
    auto* hit = Widget::create();
    hit->setContentSize({100, 100});
    hit->setAnchorPoint({0.5f, 0.5f});
    hit->setTouchEnabled(true);
    hit->setSwallowTouches(false);
    hit->setOnTouch([onTouch = std::move(onTouch)](Widget*, TouchPhase phase) { onTouch(phase); });
    icon->addChild(hit, 10);
}

// Fills one page with one team. A team index out of range leaves the page as it was, while the
// page itself is not checked and must be 0 or 1.
void MultiLobbyLayer_Standby::setupTeamCharaIcon(int32_t teamIndex, int32_t page)
{
    AccountData& account = *AccountData::getInstance();
    const auto& teams = account.getTeams();
    if (teamIndex < 0 || teamIndex >= static_cast<int32_t>(teams.size()))
        return;
    const TeamData& team = teams[static_cast<size_t>(teamIndex)];
    for (size_t k = 0; k < 4; ++k) {
        CharaIconNode* icon = _teamIcons[static_cast<size_t>(page)][k];
        const UnitData* unit = account.getUnitDataFromUBID(team.unit_no[k]);
        if (!icon)
            continue;
        // An empty slot hides its icon, which may still carry the unit of the team shown on this
        // page before.
        if (!unit) {
            icon->setVisible(false);
            continue;
        }
        icon->setTag(static_cast<int32_t>(k));
        icon->setupIconOnly(unit->m_unit_id);
        icon->setupParamaterOnly(std::to_string(unit->unit_level), true);
        icon->setupNewIconOnly(false);
        icon->setVisible(true);
        if (_gameMode == eGameMode::Advent)
            icon->setupEffectiveIconOnly(EffectiveIconEnable_Advent);
    }
}

void MultiLobbyLayer_Standby::changeTeamNextPage()
{
    const auto count = static_cast<int32_t>(AccountData::getInstance()->getTeams().size());
    if (count == 0)
        return;
    const int32_t old = _teamIndex;
    // The index wraps: with 3 teams, 2 is followed by 0. With a single team the index stays 0 and
    // the team slides to itself.
    _teamIndex = old + 1 >= count ? 0 : old + 1;
    // The old team is written to page 0 again because the last slide may have ended on page 1. The
    // view then jumps back to page 0 with the same team in sight, so the jump does not show.
    setupTeamCharaIcon(old, 0);
    setupTeamCharaIcon(_teamIndex, 1);
    setTeamScrollViewChangeStandby(true);
    updateTeamDrawValue(true);
}

void MultiLobbyLayer_Standby::changeTeamPreviewPage()
{
    const auto count = static_cast<int32_t>(AccountData::getInstance()->getTeams().size());
    if (count == 0)
        return;
    const int32_t old = _teamIndex;
    // The wrap runs the other way: with 3 teams, 0 leads to 2.
    _teamIndex = old - 1 < 0 ? count - 1 : old - 1;
    // Mirror of the next page: the old team goes to page 1 and the new one to page 0, and the view
    // slides from -width to 0.
    setupTeamCharaIcon(old, 1);
    setupTeamCharaIcon(_teamIndex, 0);
    setTeamScrollViewChangeStandby(false);
    updateTeamDrawValue(true);
}

void MultiLobbyLayer_Standby::setTeamScrollViewChangeStandby(bool forward)
{
    if (!_teamScroll)
        return;
    const float width = _teamScroll->getContentSize().width;
    const float y = _teamScroll->getInnerPosition().y;
    _slideStart = {forward ? 0 : -width, y};
    _slideEnd = {forward ? -width : 0, y};
    _teamScroll->setInnerPosition(_slideStart);
    // Progress 0 starts the movement; updateMoveTeamScrollView() does nothing once it has reached
    // 1.
    _slideProgress = 0;
}

void MultiLobbyLayer_Standby::updateMoveTeamScrollView(float dt)
{
    if (!_teamScroll || _slideProgress >= 1)
        return;
    _slideProgress += dt / TEAM_SLIDE_SECONDS;
    // The last step sets the exact end position, so a long frame cannot carry the view past it.
    if (_slideProgress >= 1) {
        _slideProgress = 1;
        _teamScroll->setInnerPosition(_slideEnd);
        return;
    }
    _teamScroll->setInnerPosition(_slideStart + (_slideEnd - _slideStart) * _slideProgress);
}

// Locks or frees the team controls of a guest according to _ownReady. The host has no ready state
// and is left out.
void MultiLobbyLayer_Standby::updateSwitchOwnUiFixing()
{
    if (_isHost)
        return;
    for (const ui::Element* button : {&_nextButton, &_previousButton}) {
        if (auto* widget = button->as<Widget>())
            widget->setEnabled(!_ownReady);
        if (*button && (*button)->getParent())
            (*button)->getParent()->setColor(_ownReady ? GREY : Rgb{255, 255, 255});
    }
    if (_ownItemIcon)
        _ownItemIcon->switchIconGrayOut(_ownReady);
    if (_teamScroll)
        _teamScroll->setTouchEnabled(!_ownReady);
}

void MultiLobbyLayer_Standby::setOwnHostIconEnable()
{
    // The host's mark shares the node of the ready mark. It is shown just when the picture could
    // be set, and the timeline is held at its end instead of being played.
    if (auto* mark = _ownReadyMark.as<Sprite>(); mark && mark->setPicture(HOST_MARK)) {
        _ownReadyMark.show();
        if (Timeline* timeline = _rootTimeline)
            timeline->pauseAtEnd("animation_00");
    }
}

// Without the root timeline nothing changes, _ownReady included.
void MultiLobbyLayer_Standby::setOwnReadyStatus(bool ready)
{
    if (_isHost || !_rootTimeline)
        return;
    _ownReadyMark.setVisible(ready);
    if (ready) {
        if (Timeline* timeline = _rootTimeline)
            timeline->play("animation_00");
    }
    // The flag has to be set before updateSwitchOwnUiFixing(), which reads it.
    _ownReady = ready;
    updateSwitchOwnUiFixing();
}
