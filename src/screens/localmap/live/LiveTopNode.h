#pragma once

#include "engine/events/Listeners.h"
#include "ui/nodes/Element.h"
#include "ui/nodes/TNodeObject.h"
#include "ui/touch/ButtonGroup.h"

#include <ctime>

class DialogLiveRanking;
class DialogLiveReward;
class DialogWebView;
class LiveLocalMapLayer;
class NewsDialogNode;
class ServerAPICall;

/// The panel over the live event's map: the term, or the date of the results once the event is over; the player's
/// rank and high score total; the next score reward; a banner; and the rules, ranking and reward buttons. What it
/// shows is read once, when it is set up.
class LiveTopNode : public TNodeObject<LiveTopNode> {
public:
    static constexpr const char* CSB_TOP = "menu/36_LiveEvent/ui_36_LiveTop_1.csb";
    static constexpr const char* RULE_PAGE = "html/rule_live.html";
    /// A rank past this one reads as this one.
    static constexpr int32_t SHOWN_RANK_LIMIT = 99998;

    ~LiveTopNode() override;

    bool setup(LiveLocalMapLayer* host);
    void setServerAPICall(ServerAPICall* call);
    void setNewsDialogNode(NewsDialogNode* news);
    /// Where the rules page and the other dialogs go.
    void setDialogLayer(engine::Node* layer) { _dialogLayer = layer; }

    void enableTouchButton();
    void disableTouchButton();

    void callRuleDialog();
    void callRankingDialog();
    void callRewardDialog();

    engine::Node* getInfoNode() const { return _child("InfoNode"); }
    engine::Node* getBannerNode() const { return _child("pq_banner"); }
    engine::Node* getilluminationNode1() const { return _child("frameacs"); }
    engine::Node* getilluminationNode2() const { return _child("frameacs_0"); }
    engine::Node* getMenuJointNode() const { return _child("pq_MenuNode"); }
    engine::Node* getBackJointNode() const { return _child("pq_BackButtonNode"); }
    engine::Node* getDialogJointNode() const { return _child("pq_DialogNode"); }
    engine::Node* getSetupDialogJointNode() const { return _child("pq_SetupDialogNode"); }
    engine::Node* getMenuWindowJointNode() const { return _child("pq_Menuwindow"); }
    engine::Node* getIconEventListenerNode() const { return _iconReceiver; }

    /// The index of the next score reward in the event's list: the one after the reward with the largest received
    /// id, or the first one while none is received.
    static int32_t nextRewardIndex(const std::vector<int32_t>& rewardIds, const std::vector<int32_t>& receivedIds);

private:
    bool _setupBanner(LiveLocalMapLayer* host);
    void _showNextReward(LiveLocalMapLayer* host);
    void _setDateTime(const ui::Element& node, const std::string& suffix, const std::tm& time);
    engine::Node* _child(const char* name) const;

    engine::Ref<engine::Node> _layout;
    ui::Element _root;
    engine::Ref<DialogWebView> _ruleDialog;
    engine::Ref<DialogLiveRanking> _rankingDialog;
    engine::Ref<DialogLiveReward> _rewardDialog;
    engine::Node* _dialogLayer = nullptr;
    LiveLocalMapLayer* _host = nullptr;
    ServerAPICall* _call = nullptr;
    TouchManager _lock;
    ButtonGroup _buttons{&_lock};
    int32_t _eventId = 0;
    engine::Subscription _bannerTouches;
    engine::TouchListener* _bannerListener = nullptr;  // held by the subscription
    engine::Ref<NewsDialogNode> _news;
    engine::Node* _iconReceiver = nullptr;  // a child
};
