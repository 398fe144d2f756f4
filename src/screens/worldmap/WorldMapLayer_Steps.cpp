#include "screens/worldmap/WorldMapLayer.h"

#include "base/logic/ContentsOpen.h"
#include "base/sound/SoundUtils.h"
#include "chrome/MenuNode.h"
#include "engine/layout/Timeline.h"
#include "parts/drama/CharaGekiLayer.h"
#include "shell/intents/LocalMapIntent.h"
#include "ui/pemo/touch/TouchCovers.h"

#include <cmath>

using namespace engine;

namespace {

constexpr int32_t DIFFICULTY_DRAMA = 610;

/// The steps of a flag's show, from its first.
enum FlagShowStep : int32_t {
    SHOW_START = 0,
    SHOW_START_TOO = 1,
    SHOW_WAIT_LIST = 2,
    SHOW_TURN_TO_FLAG = 3,
    SHOW_SETTLE_ON_FLAG = 4,
    SHOW_PLAY = 5,
    SHOW_WAIT_PLAY = 6,
    SHOW_TURN_BACK = 7,
    SHOW_SETTLE_BACK = 8,
};

}  // namespace

// Per frame

void WorldMapLayer::update(float dt)
{
    _touchpad.update(dt);
    if (_isOpened && !_isMapAppeared) {
        _isMapAppeared = true;
        for (const char* path : {"pq_MapBGNode/Node", "//pq_WorldMap"}) {
            if (Timeline* timeline = _root.optional(path).getTimeline())
                timeline->play("appear", false);
        }
        if (Timeline* clouds = _root.optional("//pq_CloudFNode").getTimeline())
            clouds->play(ui::OPENING_ANIMATION, true);
        _charaRequest = 3;
        if (_isAreaClear)
            SoundUtils::playVoice("vc_src_area_clear", VOICE_ID_MASCOT);
    }
    _runMainStep(dt);
    _runListStep(dt);
    _drawCarousel();
    if (!_currentFlags._datum.empty()) {
        _runTvStep(dt);
        _runMapPan(dt);
    }
    _runCharaStep(dt);
    _beat.update(dt);
    if (std::exchange(_newAreaSound, false))
        SoundUtils::playSe(SE_SYS_NEWAREA);
    if (std::exchange(_stampSound, false))
        SoundUtils::playSe(SE_SYS_AREASTAMP);
}

void WorldMapLayer::_runMainStep(float dt)
{
    _stepTime += dt;
    for (;;) {
        const int32_t step = _step;
        const auto run = step >= 40   ? &WorldMapLayer::_runLeavingStep
                         : step >= 30 ? &WorldMapLayer::_runGoodjobStep
                         : step >= 20 ? &WorldMapLayer::_runUnlockStep
                         : step >= 12 ? &WorldMapLayer::_runDifficultyStep
                                      : &WorldMapLayer::_runOpeningStep;
        if (!(this->*run)(step) || _step == step)
            return;
    }
}

const WorldMapLayer::FlagShow WorldMapLayer::UNLOCK_SHOW{
    20, &FlagResources::_unlockIndex, &FlagResources::_unlockReturnIndex, &FlagResources::_playAppear, 0};
const WorldMapLayer::FlagShow WorldMapLayer::GOODJOB_SHOW{
    30, &FlagResources::_goodjobIndex, &FlagResources::_goodjobReturnIndex, &FlagResources::_playStamp, CONVERGE_AFTER};

bool WorldMapLayer::_restartSteps()
{
    _go(_step, _stepTime, 1);
    return true;
}

// The opening: the list of flags, the dramas that are due, and the focus on the current flag.
bool WorldMapLayer::_runOpeningStep(int32_t step)
{
    switch (step) {
    case 1:
        _isBusy = true;
        if (!_isOpened)
            return false;
        _go(_step, _stepTime, 2);
        return false;
    case 2:
        if (_stepTime <= 0)
            return false;
        _go(_step, _stepTime, 3);
        return true;
    case 3:
        getFragResources(_nextFlags, _listTypeShown(), _saved, _listTypeShown());
        for (const FlagResources::Datum& datum : _nextFlags._datum) {
            if (datum._hasUnlockDrama) {
                _saved.doneUnlockDrama(datum._identifier);
                _unlockPending = true;
            }
            if (datum._hasGoodjobDrama) {
                _saved.doneGoodjobDrama(datum._identifier);
                _goodjobPending = true;
            }
        }
        _go(_step, _stepTime, 4);
        return true;
    case 4:
        if (std::exchange(_goodjobPending, false)) {
            _go(_step, _stepTime, 30);
            return true;
        }
        if (ContentsOpen::isOpenStageDifficultyChange()) {
            ContentsOpen::setOpenFlagStageDifficultyChange();
            _go(_step, _stepTime, 12);
            return true;
        }
        if (std::exchange(_unlockPending, false)) {
            _go(_step, _stepTime, 20);
            return true;
        }
        _go(_step, _stepTime, 5);
        return true;
    case 5:
        _touchproof->deactivate();
        _go(_step, _stepTime, 6);
        return true;
    case 6:
        _touchproof->deactivate();
        _requestedListType = _listTypeShown();
        _go(_step, _stepTime, 7);
        return true;
    case 7:
        if (_stepTime <= 0 || _isListChanging || _requestedListType != _appliedListType)
            return false;
        _go(_step, _stepTime, 8);
        return true;
    case 8:
        _converge(_currentFlags._focusIndex);
        if (!_convergedOn(_currentFlags._focusIndex))
            return false;
        _go(_step, _stepTime, 9);
        return true;
    case 9:
        if (_stepTime <= 0 || _touchpad.isScrolling())
            return false;
        _go(_step, _stepTime, 11);
        return true;
    case 11:
        if (_request == REQUEST_BACK) {
            _request = REQUEST_NONE;
            _go(_step, _stepTime, 42);
            return true;
        }
        if (_request == REQUEST_DIFFICULTY) {
            _request = REQUEST_NONE;
            _go(_step, _stepTime, 3);
            return true;
        }
        _isBusy = false;
        return false;
    default: return _restartSteps();
    }
}

// The hard list opens: its button's effects and its drama.
bool WorldMapLayer::_runDifficultyStep(int32_t step)
{
    switch (step) {
    case 12:
    case 13:
        _requestedListType = _listTypeShown();
        _go(_step, _stepTime, 14);
        return true;
    case 14:
        if (_stepTime <= 0 || _isListChanging || _requestedListType != _appliedListType)
            return false;
        _go(_step, _stepTime, 15);
        return true;
    case 15:
        _difficultySequence.play(_root["//pq_DifficiltyButton"], "OpenEffects");
        _root["//OpenEf"].play("Flash");
        _go(_step, _stepTime, 16);
        return true;
    case 16:
        if (!_difficultySequence.isEndSequence())
            return false;
        _go(_step, _stepTime, 17);
        return true;
    case 17:
        if (_stepTime <= CONVERGE_AFTER)
            return false;
        _touchproof->deactivate();
        _drama = CharaGekiLayer::playOn(this, DIFFICULTY_DRAMA, [this] { _isDramaRunning = false; });
        _isDramaRunning = _drama != nullptr;
        _go(_step, _stepTime, 18);
        return true;
    case 18:
        if (_requestedListType != _listTypeShown()) {
            getFragResources(_nextFlags, _listTypeShown(), _saved, _listTypeShown());
            _requestedListType = _listTypeShown();
        }
        if (_appliedListType == LIST_HARD && !_isListChanging)
            _currentFlags._playAppear = true;
        if (_isDramaRunning)
            return false;
        _drama = nullptr;
        _touchproof->activate();
        _go(_step, _stepTime, 19);
        _go(_step, _stepTime, 4);
        return true;
    default: return _restartSteps();
    }
}

// A new flag appears, and the list goes back to where it was.
bool WorldMapLayer::_runUnlockStep(int32_t step)
{
    return _runFlagShow(step, UNLOCK_SHOW);
}

// A cleared flag gets its stamp, and the list goes back to where it was.
bool WorldMapLayer::_runGoodjobStep(int32_t step)
{
    return _runFlagShow(step, GOODJOB_SHOW);
}

bool WorldMapLayer::_runFlagShow(int32_t step, const FlagShow& show)
{
    const auto next = [this, &show](int32_t offset) { _go(_step, _stepTime, show.first + offset); };
    switch (step - show.first) {
    case SHOW_START:
    case SHOW_START_TOO:
        _requestedListType = _listTypeShown();
        next(SHOW_WAIT_LIST);
        return true;
    case SHOW_WAIT_LIST:
        if (_stepTime <= 0 || _isListChanging || _requestedListType != _appliedListType)
            return false;
        next(SHOW_TURN_TO_FLAG);
        return true;
    case SHOW_TURN_TO_FLAG:
        _converge(_currentFlags.*show.flag);
        if (!_convergedOn(_currentFlags.*show.flag))
            return false;
        next(SHOW_SETTLE_ON_FLAG);
        return true;
    case SHOW_SETTLE_ON_FLAG:
        if (_stepTime <= 0 || _touchpad.isScrolling())
            return false;
        next(SHOW_PLAY);
        return true;
    case SHOW_PLAY:
        if (_stepTime <= show.rest)
            return false;
        _currentFlags.*show.play = true;
        next(SHOW_WAIT_PLAY);
        return true;
    case SHOW_WAIT_PLAY:
        if (_stepTime <= 0 || _isFlagAnimPlaying)
            return false;
        next(SHOW_TURN_BACK);
        return true;
    case SHOW_TURN_BACK:
        _converge(_currentFlags.*show.back);
        if (!_convergedOn(_currentFlags.*show.back))
            return false;
        next(SHOW_SETTLE_BACK);
        return true;
    case SHOW_SETTLE_BACK:
        if (_stepTime <= 0 || _touchpad.isScrolling())
            return false;
        _go(_step, _stepTime, 4);
        return true;
    default: return _restartSteps();
    }
}

// Leaving for the area's map or for home.
bool WorldMapLayer::_runLeavingStep(int32_t step)
{
    switch (step) {
    case 40: {
        _saved.doneEntered(_tappedFlag);
        const Intent intent =
            LocalMapIntent{.mapNumber = _tappedFlag.areaId - 1, .difficulty = _tappedFlag.listType}.toIntent();
        _go(_step, _stepTime, 43);
        _leave(SCENE_LOCAL_MAP, &intent);
        return false;
    }
    case 42:
        _touchManager.touchButtonBegin(nullptr);
        MenuNode::setBackSceneMenuButtonPosition();
        _go(_step, _stepTime, 43);
        _leave(SCENE_HOME, nullptr);
        return false;
    case 43: _touchproof->activate(); return false;
    default: return _restartSteps();
    }
}
