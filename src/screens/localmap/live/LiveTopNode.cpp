/*
 * Builds the live event's panel from its layout, fills it from the host layer and the shared
 * LiveEventData, and opens its dialogs on request. setup must run first: it takes the event id and
 * creates the layout that the node getters search, then fills the texts, the next reward, the term
 * and the banner. The rule, ranking and reward dialogs are made on their first call and kept for
 * later ones. They take the dialog layer, the server call and the event id as these stand at that
 * moment. The buttons and the rule dialog share one touch lock, while the banner has a listener of
 * its own that is switched along with it.
 */
#include "screens/localmap/live/LiveTopNode.h"

#include "base/text/FormatText.h"
#include "data/events/LiveEventData.h"
#include "data/master/records/ScheduleRecords.h"
#include "engine/events/EventDispatcher.h"
#include "engine/graphics/Texture.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Files.h"
#include "engine/widgets/Widget.h"
#include "parts/news/NewsDialogNode.h"
#include "screens/localmap/LiveLocalMapLayer.h"
#include "screens/localmap/live/DialogLiveRanking.h"
#include "screens/localmap/live/DialogLiveReward.h"
#include "ui/dialogs/DialogWebView.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/icons/IconLongPressEvent.h"
#include "ui/icons/objects/RewardIconNode.h"
#include "ui/nodes/LayoutCache.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr int32_t LAYOUT_PRIORITY = 1234;
constexpr int32_t RESTING_LIGHT_FRAME = 30;
// The banner is scaled to this size, whatever size its sprite has in the layout.
constexpr float BANNER_WIDTH = 258;
constexpr float BANNER_HEIGHT = 84;
constexpr const char* RULE_TITLE = "ルール";

LiveEventData& live()
{
    return *LiveEventData::getInstance();
}

/// A number of the date, in a text named after its part and the form's suffix, which the layout may leave out.
void _setChildTextNum(const ui::Element& node, const std::string& name, const std::string& suffix, int32_t value,
                      bool twoDigits)
{
    if (name.empty() || !node)
        return;
    // "pq_DayNum" with "_1" becomes "pq_DayNum_1"; an empty suffix leaves the name as it is.
    const std::string child = suffix.empty() ? name : formatText("%s%s", name, suffix);
    if (Node* text = node->tryFind(child))
        ui::Element(text).setText(formatText(twoDigits ? "%02d" : "%d", value));
}

}  // namespace

// Defined here, where the dialog types that the header only forward-declares are complete for the
// Ref members to release.
LiveTopNode::~LiveTopNode() = default;

int32_t LiveTopNode::nextRewardIndex(const std::vector<int32_t>& rewardIds, const std::vector<int32_t>& receivedIds)
{
    // max_element would return the end iterator for an empty list, which must not be dereferenced.
    if (receivedIds.empty())
        return 0;
    // The received ids may come in any order, so the largest one counts and not the last one
    // logged.
    const int32_t last = *std::ranges::max_element(receivedIds);
    // With rewards {10, 20, 30} and received {20, 10}, the largest is 20 at index 1, so the result
    // is 2. Once 30 is received the result is 3, one past the end, and the caller must be ready
    // for an index without a reward.
    const auto found = std::ranges::find(rewardIds, last);
    // A received id that the list does not hold says nothing about the list: the first reward is next.
    return found == rewardIds.end() ? 0 : static_cast<int32_t>(found - rewardIds.begin()) + 1;
}

bool LiveTopNode::setup(LiveLocalMapLayer* host)
{
    _eventId = host ? host->getEventId() : 0;
    _layout = LayoutCache::createNodeAndTimeline(CSB_TOP, LAYOUT_PRIORITY);
    // Nothing has been added or wired at this point, and _host is still null.
    if (!_layout)
        return false;
    addChild(_layout.get());
    _root = ui::Element(_layout.get());

    _buttons.wire(_root["InfoNode/Buttons/RuleButton/Button"], [this] { callRuleDialog(); });
    _buttons.wire(_root["InfoNode/Buttons/RankingButton/Button"], [this] { callRankingDialog(); });
    _buttons.wire(_root["InfoNode/Buttons/RewardButton/Button"], [this] { callRewardDialog(); });
    // Touches on this panel also reach what lies under it.
    if (auto* panel = _root.find<Widget>("ClosePanel"))
        panel->setSwallowTouches(false);

    const ui::Element info = _root["InfoNode"];
    info["Ranking/text"].show();
    const int32_t rank = live().userData.ranking;
    const bool played = host && host->isUserPlayEvent();
    // A rank of 99998 is printed as it is; 99999 and 120000 both read "99999". Without a host the
    // player counts as not having played and sees "-".
    info["Ranking/num"].setText(!played                   ? std::string("-")
                                : rank > SHOWN_RANK_LIMIT ? std::string("99999")
                                                          : formatText("%d", rank));
    info["Score/num"].setText(formatText("%d", live().userData.total_score));
    _showNextReward(host);

    Timeline* timeline = Timeline::of(_layout.get());
    // Exactly one of the two term nodes is shown. A missing host takes the second branch, with the
    // light at rest and the date texts left as the layout has them.
    if (host && host->isEventInSession()) {
        if (timeline)
            timeline->play("light_loop", true);
        info["pq_KikanNode_0"].hide();
        info["pq_KikanNode"].show();
        // The start goes into the texts without a suffix and the end into those ending in "_1",
        // all under the same node.
        _setDateTime(info["pq_KikanNode"], "", host->getEventStartTime());
        _setDateTime(info["pq_KikanNode"], "_1", host->getEventEndTime());
    } else {
        if (timeline)
            timeline->pauseAt(RESTING_LIGHT_FRAME);
        info["pq_KikanNode"].hide();
        info["pq_KikanNode_0"].show();
        if (host)
            _setDateTime(info["pq_KikanNode_0"], "_2", host->getResultPeriodEndTime());
    }

    _iconReceiver = IconLongPressEventReceiver::create();
    addChild(_iconReceiver);
    // The result is ignored, since the panel works without a banner. The host is passed along
    // because _host is set only afterwards; the banner's touch handler reads _host when it runs.
    _setupBanner(host);
    _host = host;
    return true;
}

void LiveTopNode::_showNextReward(LiveLocalMapLayer* host)
{
    std::vector<int32_t> rewardIds, received;
    // The index worked out from this list is handed to the host, so both must keep the event's
    // rewards in the same order.
    for (const LiveScoreAchieveRewardInfo* reward : live().getScoreRewardInfoListFromEventID(_eventId))
        rewardIds.push_back(reward->id);
    for (const ResponseLiveScoreBonusId& id : live().scoreBonusLog)
        received.push_back(id.id);
    // No reward at the index, or no host, gives null, which is shown as everything received.
    const LiveScoreAchieveRewardInfo* next =
        host ? host->getScoreRewardInfoByIdx(nextRewardIndex(rewardIds, received)) : nullptr;

    const ui::Element info = _root["InfoNode"];
    info["next/allget"].setVisible(!next);
    info["next/text01"].setVisible(next);
    info["next/text02"].setVisible(next);
    info["next/num"].setVisible(next);
    if (!next)
        return;
    info["next/num"].setText(formatText("%d", next->high_score_total));
    const auto group = live().getRewardGroupFromGroupID(next->reward_group);
    // The score stays visible without an icon when the group has no entries.
    if (group.empty())
        return;
    auto* icon = RewardIconNode::create();
    // Only the first entry of the group is pictured, however many it holds.
    icon->setup(group.front()->type, group.front()->value, group.front()->num, false);
    info["next/icon"].addChild(icon);
}

void LiveTopNode::_setDateTime(const ui::Element& node, const std::string& suffix, const std::tm& time)
{
    // std::tm counts years from 1900 and months from 0: a tm_year of 124 and a tm_mon of 0 read
    // 2024 and 1. Hours and minutes are padded, so 9:07 reads "09" and "07".
    _setChildTextNum(node, "pq_YearNum", suffix, time.tm_year + 1900, false);
    _setChildTextNum(node, "pq_MonthNum", suffix, time.tm_mon + 1, false);
    _setChildTextNum(node, "pq_DayNum", suffix, time.tm_mday, false);
    _setChildTextNum(node, "pq_HourNum", suffix, time.tm_hour, true);
    _setChildTextNum(node, "pq_MinuteNum", suffix, time.tm_min, true);
}

bool LiveTopNode::_setupBanner(LiveLocalMapLayer* host)
{
    // The cast gives null both for a missing node and for one that is not a sprite.
    auto* banner = dynamic_cast<Sprite*>(getBannerNode());
    if (!banner)
        return false;
    // Hidden first, so that each early return below leaves no placeholder picture on the panel.
    banner->setVisible(false);
    const EventDetailInfo* detail = host ? host->getEventDetail() : nullptr;
    if (!detail || detail->banner_icon_filename.empty() || !Files::exists(detail->banner_icon_filename))
        return false;
    Texture* texture = textures().load(detail->banner_icon_filename);
    if (!texture)
        return false;
    const Size size = banner->getContentSize();
    banner->setVisible(true);
    // The left edge stays in place when the sprite is scaled.
    banner->setAnchorPoint({0, 0.5f});
    banner->setTexture(texture);
    // The factors come from the size read before the texture was changed: a sprite of 129 by 42 is
    // scaled by 2 both ways. The lower bound of 1 avoids a division by zero.
    banner->setScale(BANNER_WIDTH / std::max(1.0f, size.width), BANNER_HEIGHT / std::max(1.0f, size.height));
    // A further call changes the picture but adds no second listener, which would report each tap
    // twice.
    if (_bannerListener)
        return true;

    // Copied, so that the handler does not depend on the detail record staying alive.
    const int32_t destination = detail->banner_icon_destination;
    auto* listener = make<TouchListener>();
    listener->swallows = true;
    listener->onBegan = [banner](const Touch& touch) {
        // The touch is tested in the banner's own space, where its box is the unscaled content
        // size.
        const Vec2 at = banner->toLocal(touch.location);
        const Size box = banner->getContentSize();
        return banner->isVisible() && at.x >= 0 && at.y >= 0 && at.x < box.width && at.y < box.height;
    };
    listener->onEnded = [this, banner, destination](const Touch& touch) {
        const Vec2 at = banner->toLocal(touch.location);
        const Size box = banner->getContentSize();
        // A finger that slides off the banner before it lifts does not count as a tap.
        if (_host && at.x >= 0 && at.y >= 0 && at.x < box.width && at.y < box.height)
            _host->onBannerPushed(destination);
    };
    events().add(listener, banner);
    _bannerListener = listener;
    _bannerTouches = Subscription(listener);
    return true;
}

Node* LiveTopNode::_child(const char* name) const
{
    // Null until setup has made the layout, so the getters may be called early.
    return _layout ? _layout->tryFind(formatText("//%s", name)) : nullptr;
}

void LiveTopNode::setServerAPICall(ServerAPICall* call)
{
    // Kept for a ranking dialog made later; one that exists already is told directly.
    _call = call;
    if (_rankingDialog)
        _rankingDialog->setServerAPICall(call);
}

void LiveTopNode::setNewsDialogNode(NewsDialogNode* news)
{
    _news = news;
}

void LiveTopNode::enableTouchButton()
{
    _lock.touchButtonEnd();
    // The banner is not part of the button group, so the lock alone does not stop it.
    if (_bannerListener)
        _bannerListener->setEnabled(true);
}

void LiveTopNode::disableTouchButton()
{
    _lock.touchButtonBegin();
    if (_bannerListener)
        _bannerListener->setEnabled(false);
}

void LiveTopNode::callRuleDialog()
{
    // Runs at once when there is no news node; otherwise it is handed to that node as a callback.
    const auto openRules = [this] {
        if (!_ruleDialog) {
            _ruleDialog = ui::addDialog<DialogWebView>(_dialogLayer ? _dialogLayer : static_cast<Node*>(this), &_lock);
            _ruleDialog->setTitleText(RULE_TITLE);
        }
        // The dialog is kept, but its page is loaded again at each opening.
        _ruleDialog->loadFile(RULE_PAGE);
        _ruleDialog->openDialog();
    };
    if (!_news)
        return openRules();
    _news->openEventHelp(_eventId, RULE_TITLE, openRules);
}

void LiveTopNode::callRankingDialog()
{
    if (_rankingDialog)
        return _rankingDialog->open();
    _rankingDialog = ui::addDialog<DialogLiveRanking>(_dialogLayer ? _dialogLayer : static_cast<Node*>(this), nullptr,
                                                      ui::setUpWith([this](DialogLiveRanking& made) {
                                                          // The dialog gets its server call before setup gives
                                                          // it the event.
                                                          made.setServerAPICall(_call);
                                                          made.setup(_eventId);
                                                      }));
}

void LiveTopNode::callRewardDialog()
{
    if (_rewardDialog)
        return _rewardDialog->open();
    _rewardDialog = ui::addDialog<DialogLiveReward>(
        _dialogLayer ? _dialogLayer : static_cast<Node*>(this), nullptr, ui::setUpWith([this](DialogLiveReward& made) {
            // The reward lists and the session state are passed only when the dialog is made; a
            // later call just opens it again.
            made.setRewardData(live().getScoreRewardInfoListFromEventID(_eventId),
                               live().getRankRewardInfoListFromEventID(_eventId));
            made.setup(_host && _host->isEventInSession());
        }));
}
