#pragma once

#include "battle/engine/chart/player/IPlayerSignalReceiver.h"
#include "battle/engine/chart/player/TurnDataAccessor.h"

/// Plays the groups of one call set after another: starts each group on time, spawns its targets, moves them along
/// their routes and erases them when the scene has finished with them. All times are chart time.
class CTurnPlayer {
public:
    void init(IPlayerSignalReceiver* receiver);
    void term();
    void setInspArea(int32_t x, int32_t y, int32_t width, int32_t height);
    /// Whether a point is on the board, or less than `margin` off it.
    bool isNearArea(engine::Vec2 point, float margin) const;
    void setTouchPosition(engine::Vec2 position) { _touchPosition = position; }

    void updateTime(float dt);

    void setCallSet(CInspCallSetInfo* callSet, bool reset);
    /// The set being played; null without one.
    CInspSetInfo* getPlayingSet() const { return _callSet ? _callSet->getTargetSet() : nullptr; }
    void setGroupIndex(int32_t index, bool resetElapsed);
    /// Starts a group. Only a main emitter takes a dealt colour.
    bool registEmitter(std::unique_ptr<_TurnGroupEmitter> emitter, bool main);
    /// Tells nobody.
    void removeAllEmitterAndAccessor();
    /// Clears the taken counts, and cuts the emitters loose from the last turn's colour deal.
    void onTurnChange();

    /// The groups of the set that still take up room on the board.
    int32_t emitterGroupCount(eGroupType kind) const;
    bool isGroupExist(const char* name, eGroupType kind) const;
    bool isPlaying() const { return !_emitters.empty() || _waitingEmitter || _callSet; }
    _TurnGroupEmitter* getEmitterPtr(int32_t index) const { return chart::recordAt(_emitters, index); }
    TurnDataAccessor* getAccessorPtr(int32_t index) const { return chart::recordAt(_accessors, index); }

    int32_t countSelectedInspiration(eColorIndex color) const;
    int32_t countExplodingInspiration(eColorIndex color) const;
    int32_t getTakenInspirationCount(eColorIndex color) const;

private:
    using State = InspirationDataAccessor::State;

    // Emitters and the set (CTurnPlayer.cpp)
    void _updateEmitters(float dt);
    void _spawn(_TurnGroupEmitter& emitter);
    void _updateGroupFinish();
    void _groupGenerateSub(float dt);
    bool _startNextGroup(float dt);
    bool _changeToNextSet();
    bool _prepareNextGroup();
    bool _hasGroupLeft() const { return _callSet && _nextGroupIndex < _callSet->getTargetGroupCount(); }
    bool _isOnlyNoiseLeft() const;
    bool _checkNoiseAutoDelete(float dt, bool timed);

    // Targets (CTurnPlayer_Targets.cpp)
    void _updateAccessors(float dt);
    /// False when the accessor can be erased.
    bool _updateAccessor(TurnDataAccessor& target, float dt);
    void _retire(TurnDataAccessor& target);
    void _calcAction(TurnDataAccessor& target, float dt);
    /// These answer whether the command is over.
    bool _runCommand(TurnDataAccessor& target, const CInspCommandInfo& command, float dt);
    bool _runAction(TurnDataAccessor& target, st_insp_action& action, float dt);
    bool _runAppear(TurnDataAccessor& target, un_insp_move& move);
    void _initAccessorOnAppear(TurnDataAccessor& target, un_insp_move& move);
    void _checkBottomExit(TurnDataAccessor& target, eInspirationActionType action);
    void _instructAccessorToDisappear(TurnDataAccessor& target, bool report);
    void _instructAccessorsToDisappear(bool ofBossSkills);
    void _instructNormalAccessorsToDisappear() { _instructAccessorsToDisappear(false); }

    IPlayerSignalReceiver* _receiver = nullptr;
    std::unique_ptr<_TurnGroupEmitter> _waitingEmitter;  // the next group's, made shortly before it starts
    // The receiver may add to both lists from any of its calls, so they are walked by index.
    chart::Owned<_TurnGroupEmitter> _emitters;
    std::vector<std::shared_ptr<TurnDataAccessor>> _accessors;
    CInspCallSetInfo* _callSet = nullptr;
    int32_t _nextGroupIndex = 0;
    float _groupElapsed = 0;  // since the last group started
    float _noiseTimer = 0;    // with only noise left
    float _hurryTimer = 0;    // since the set ran out of groups
    engine::Vec2 _areaMin;
    engine::Vec2 _areaMax;
    engine::Vec2 _touchPosition;
    std::array<int32_t, COLOR_INDEX_COUNT> _takenCounts{};
};
