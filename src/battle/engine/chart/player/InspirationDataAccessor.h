#pragma once

#include "battle/engine/chart/player/TurnGroupEmitter.h"
#include "battle/engine/chart/records/CInspTurnInfo.h"

class IDataAccessor {
public:
    virtual ~IDataAccessor() = default;

    virtual int32_t getSupportCount() const = 0;
    virtual void getPosition(engine::Vec2& position) const = 0;
    virtual void setNeedAppearNotice(bool needed) = 0;
};

/// A target's actions by command index, with everything random about them drawn. Its followers share it.
using InspirationRoute = std::vector<st_insp_action>;

/// The chart's handle of one target: the scene reads it and reports back through `setNotification`.
/// Whoever keeps one beyond an event holds it weakly, since a part change deletes all of them without notice.
class InspirationDataAccessor : public IDataAccessor, public std::enable_shared_from_this<InspirationDataAccessor> {
public:
    enum class State { Delayed, Acting, Leaving, Left, Finished };

    /// Where the target is on its route. The chart's player drives it.
    struct Motion {
        std::shared_ptr<InspirationRoute> route;
        float routeTime = 0;
        float routeTimeElapsed = 0;
        engine::Vec2 position;
        engine::Vec2 routePosition;  ///< before the inspiration's rotation
        engine::Vec2 segmentStart;
        int32_t commandIndex = 0;
        int32_t moveIndex = 0;
        float speed = 0;
        float timeInCommand = 0;
        float distanceOnMove = 0;
        float frameDistance = 0;
        bool startLow = true;  ///< it has not been above the bottom exit yet
        bool aimed = false;    ///< the current move has its direction
    };

    /// Back to a target of no inspiration.
    virtual void init();

    int32_t getSupportCount() const override { return _life.supportCount; }
    void getPosition(engine::Vec2& position) const override { position = motion.position; }
    void setNeedAppearNotice(bool needed) override { _life.needAppearNotice = needed; }

    virtual int32_t getDurability() const { return _origin.header ? _origin.header->durability : 0; }
    virtual int32_t getCombo() const { return _origin.header ? _origin.header->combo : 0; }
    virtual eInspirationType getInspirationType() const;
    virtual CInspGroupInfo* getInspGroupPtr() const { return nullptr; }
    virtual int32_t getIndexInGroup() const { return _origin.indexInGroup; }
    virtual eInspirationType getRandomResultType() const { return eInspirationType::Normal; }
    int32_t getNoiseCount() const { return getDurability(); }

    const st_insp_header* getInspHeader() const { return _origin.header; }
    const st_insp_group* getInspGroup() const { return _origin.emitter ? _origin.emitter->groupRecord : nullptr; }
    _TurnGroupEmitter* getEmitter() const { return _origin.emitter; }
    eNoiseType getNoiseType() const { return _origin.header ? _origin.header->noiseType : eNoiseType::None; }
    /// The turn's weights when the target was spawned; 0 for an index out of range.
    int32_t getColorPercent(int32_t color) const;
    int32_t getTypePercent(int32_t type) const;

    uint32_t getColorFlgs() const { return _colorFlags; }
    void setColorFlgs(uint32_t flags) { _colorFlags = _currentColorFlags = flags; }
    uint32_t getCurrentColorFlgs() const;
    void setCurrentColorFlgs(uint32_t flags) { _currentColorFlags = flags; }
    void setCurrentColorFlgsFromColorIndex(eColorIndex color) { _currentColorFlags = flagOf(color); }
    /// Draws one of the colours that the chart allows, and takes it on.
    eColorIndex choiceColorIndexFromFlgs();
    /// Whether other targets take their colour from this one, so that it must be announced first.
    bool isPriorityToColorFix() const;

    State getState() const { return _life.state; }
    bool isSelected() const { return _life.selected; }
    bool isErasable() const { return _life.state == State::Finished && _life.supportCount <= 0; }
    int32_t getChainValue() const { return _life.chainValue; }
    float getDisappearTime() const;
    float getMoveDistance(float dt) const;
    /// Keeps the accessor from being erased, for a follower or a called group.
    void addSupport() { ++_life.supportCount; }
    void removeSupport() { --_life.supportCount; }

    void setNotification(InspirationDataNotification notification,
                         const un_inspiration_data_notification_parameter* parameter);

    Motion motion;

protected:
    friend class CTurnPlayer;

    struct Origin {
        const st_insp_header* header = nullptr;
        _TurnGroupEmitter* emitter = nullptr;
        int32_t indexInGroup = -1;
        std::array<int32_t, COLOR_INDEX_COUNT> colorWeights = defaultChartWeights<COLOR_INDEX_COUNT>();
        std::array<int32_t, INSPIRATION_TYPE_COUNT> typeWeights = defaultChartWeights<INSPIRATION_TYPE_COUNT>();
    };

    struct Life {
        State state = State::Delayed;
        float time = 0;
        float disappearEndTime = 0;
        int32_t supportCount = 0;
        int32_t chainValue = NO_CHAIN;
        bool needAppearNotice = false;
        bool disappearSoonSent = false;
        bool selected = false;
        bool countedAsTaken = false;
    };

    Origin _origin;
    Life _life;
    TurnDataAccessor* _traceParent = nullptr;  // supported by this one until it has finished
    uint32_t _colorFlags = 0;
    uint32_t _currentColorFlags = 0;
};
