#pragma once

#include "ui/nodes/Element.h"
#include "ui/nodes/TNodeObject.h"

#include <vector>

struct AdventAchieveRewardInfo;
struct EventDetailInfo;
struct StageInfo;

/// The banner of the descent event's screen, with the time that is left until its results are out.
class AdventEventBanner : public TNodeObject<AdventEventBanner> {
public:
    static constexpr const char* CSB_FILE = "menu/34_DescentEvent/ui_34_EventList_Banner.csb";

    /// The layout is then filled where it is, neither loaded nor added.
    void setEditTargetNode(engine::Node* node);
    bool setup(const EventDetailInfo* event, engine::Node* node = nullptr);
    /// Every frame: the days (at most 99), hours or minutes left.
    void updateDateText();

private:
    engine::Ref<engine::Node> _layout;
    bool _isEditTarget = false;
    int64_t _end = 0;
    engine::Ref<engine::Node> _number;
    engine::Ref<engine::Node> _unit;
};

/// One stage of the descent event's list: its name, stamina and whether it is new, played or cleared.
class AdventEventListElement : public TNodeObject<AdventEventListElement> {
public:
    static constexpr const char* CSB_FILE = "menu/34_DescentEvent/ui_34_EventList_Label.csb";

    enum class ClearState : int32_t { NeverPlayed = 0, Played = 1, Cleared = 2 };

    void setEditTargetNode(engine::Node* node);
    bool setup(const StageInfo* stage, ClearState state, engine::Node* node = nullptr);
    engine::Node* getButton() const;

private:
    engine::Ref<engine::Node> _layout;
    bool _isEditTarget = false;
};

/// One step of the descent reward list: the points it needs, its first five rewards and whether it is reached.
class AdventEventRewardElement : public TNodeObject<AdventEventRewardElement> {
public:
    static constexpr const char* CSB_FILE = "menu/34_DescentEvent/ui_34_RewardPointList.csb";
    static constexpr int32_t SHOWN_REWARDS = 5;

    void setEditTargetNode(engine::Node* node);
    /// The rewards share one need_point; false when there are none.
    bool setup(const std::vector<const AdventAchieveRewardInfo*>& rewards, bool achieved, engine::Node* node = nullptr);

private:
    engine::Ref<engine::Node> _layout;
    bool _isEditTarget = false;
};
