#pragma once

#include "engine/scene/Node.h"
#include "parts/result/ResultItemData.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class ResultLayer;
namespace ui {
struct DialogPlace;
}
class TouchManager;
struct ResultSettingData;
struct ResultSettingJson;

/// What a page works out when it is queued, before any page is shown.
class ResultPagePreData : public engine::Object {
public:
    /// The page's rewards, pointing into the pre-data's own storage.
    virtual std::vector<ResultItemData*> getRewardList() { return {}; }
};

/// One step of a page's direction.
struct ResultDirection {
    float time = 0;
    std::function<void()> onStart;
    /// Runs every frame until it answers true.
    std::function<bool(float dt)> onUpdate;
    /// Runs in place of onUpdate once the direction is skipped.
    std::function<void()> onSkip;
};

/// A page of the result scene. The scene gives it its timings, lock and itself, calls its set-up and shows it; the
/// page plays its direction, lets the player skip it, and reports its end once.
class ResultLayer_Base : public engine::Node {
public:
    ~ResultLayer_Base() override;

    virtual void setup(ResultSettingData* setting);
    virtual void setTouchManager(TouchManager* lock) { _touchManager = lock; }
    virtual void setParentLayer(ResultLayer* scene) { _parentLayer = scene; }
    virtual void setSettingJson(const ResultSettingJson* timings) { _settingJson = timings; }
    /// Whether the scene's skip mode may drop the page unseen.
    virtual bool canSkipLayer() const { return true; }

    void onEnterTransitionFinished() override;
    /// The step machine of pages that direct by steps.
    void update(float dt) override;

    void setPageEndCallback(std::function<void()> onEnd) { _pageEndCallback = std::move(onEnd); }
    bool isPageEnded() const { return _pageEnded; }

    void addChildPopupNode(engine::Node* node, int32_t zOrder);
    /// Where the page's dialogs go: the scene's pop-up node, or the page itself outside a scene.
    ui::DialogPlace popupPlace(int32_t zOrder);
    /// The share of a value: none for a rate that is not above 0, all from 1 on, else truncated toward zero.
    static int32_t calcRate(int32_t value, double rate);
    void pauseActions();
    void resumeActions();

    /// Puts the event's point icon into every "pq_event_icon" and "pq_event_icon_mini" below the node; answers how
    /// many.
    int32_t _insertEventPointIcon(engine::Node* node, int32_t eventId);
    /// A treasure that flies on a curve from start to end, after a delay that grows with the index. A skip completes
    /// it at once. The caller runs it.
    engine::Action* createAction_TreasureBoxParticle(engine::Node* unused, int32_t zOrder, bool isRare, int32_t index,
                                                     engine::Vec2 start, engine::Vec2 end,
                                                     std::function<void()> onStart, std::function<void()> onEnd);
    /// Whether the player in that place of the room got a result of their own.
    bool isUserResultExistFromRoomIndex(int32_t roomIndex) const;
    /// The account user id of the player in each place of the room, which the answer's drops name as their owner; 0
    /// for an empty place. The local player's is the account's own.
    std::array<int32_t, 4> getRoomAccountUserIds() const { return roomAccountUserIds(_settingData.get()); }
    static std::array<int32_t, 4> roomAccountUserIds(const ResultSettingData* setting);

protected:
    virtual void _initWork() = 0;
    virtual void _initCSB() {}
    virtual void _createNodes() {}
    virtual engine::Node* _createBaseCSB() = 0;
    virtual void _setBaseCallbacks(bool isMultiPlay);
    virtual void _setBackKeyListener();
    /// Asked whenever the steps are used up; a page that adds more answers false.
    virtual bool _setDirectionNextStep() { return true; }
    virtual bool _isDirectionFinished() const;
    virtual bool _isPause() const { return false; }
    /// Calls the scene's page end; true only the first time.
    virtual bool _setPageEnd();

    void _setButtonEnabled(std::string_view name, bool enabled);
    void _setSkipLayoutEnabled(bool enabled);
    /// The gate of the page's sequences: a skip completes them.
    bool _isSkipRequestedOrSkipping() const { return _skipRequested || _skipping; }
    void _addDirection(ResultDirection direction)
    {
        _directions.push_back(std::make_unique<ResultDirection>(std::move(direction)));
    }
    /// Runs the action queue: the front sequence, then the next once it is done.
    void _updateActionQueue();
    void _startActionQueue();

    ResultLayer* _parentLayer = nullptr;
    engine::Ref<ResultSettingData> _settingData;
    TouchManager* _touchManager = nullptr;
    std::vector<std::unique_ptr<ResultDirection>> _directions;
    int32_t _directionIndex = 0;
    /// Each direction first starts, then runs until it is done or skipped.
    enum class DirectionPhase : int32_t { Start, Run };
    DirectionPhase _directionPhase = DirectionPhase::Start;
    bool _skipRequested = false;
    bool _skipping = false;
    bool _pageEnded = false;
    bool _actionsPaused = false;
    engine::Node* _baseNode = nullptr;  // owned by the page
    std::function<void()> _pageEndCallback;
    std::vector<engine::Ref<engine::Action>> _actionQueue;
    engine::Weak<engine::Node> _actionNode;
    const ResultSettingJson* _settingJson = nullptr;
};

namespace ResultUtil {
/// The player's first team dancing, on the given layout or a new one; null without a team.
engine::Node* createNode_CharaJump(engine::Node* node, const ResultSettingData* setting, bool shown);
/// "12,345": a comma before every group of three digits.
std::string withCommas(int64_t number);
}  // namespace ResultUtil
