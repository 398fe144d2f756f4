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
    _steps.run(dt, [this](int32_t step) {
        const auto run = step >= 40   ? &WorldMapLayer::_runLeavingStep
                         : step >= 30 ? &WorldMapLayer::_runGoodjobStep
                         : step >= 20 ? &WorldMapLayer::_runUnlockStep
                         : step >= 12 ? &WorldMapLayer::_runDifficultyStep
                                      : &WorldMapLayer::_runOpeningStep;
        (this->*run)(step);
    });
}

const WorldMapLayer::FlagShow WorldMapLayer::UNLOCK_SHOW{
    20, &FlagResources::_unlockIndex, &FlagResources::_unlockReturnIndex, &FlagResources::_playAppear, 0};
const WorldMapLayer::FlagShow WorldMapLayer::GOODJOB_SHOW{
    30, &FlagResources::_goodjobIndex, &FlagResources::_goodjobReturnIndex, &FlagResources::_playStamp, CONVERGE_AFTER};

void WorldMapLayer::_restartSteps()
{
    _steps.go(1);
}

// The opening: the list of flags, the dramas that are due, and the focus on the current flag.
void WorldMapLayer::_runOpeningStep(int32_t step)
{
    switch (step) {
    case 1:
        _isBusy = true;
        if (!_isOpened)
            return;
        return _steps.set(2);
    case 2:
        if (_steps.time() <= 0)
            return;
        return _steps.go(3);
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
        return _steps.go(4);
    case 4:
        if (std::exchange(_goodjobPending, false))
            return _steps.go(30);
        if (ContentsOpen::isOpenStageDifficultyChange()) {
            ContentsOpen::setOpenFlagStageDifficultyChange();
            return _steps.go(12);
        }
        if (std::exchange(_unlockPending, false))
            return _steps.go(20);
        return _steps.go(5);
    case 5: _touchproof->deactivate(); return _steps.go(6);
    case 6:
        _touchproof->deactivate();
        _requestedListType = _listTypeShown();
        return _steps.go(7);
    case 7:
        if (_steps.time() <= 0 || _isListChanging || _requestedListType != _appliedListType)
            return;
        return _steps.go(8);
    case 8:
        _converge(_currentFlags._focusIndex);
        if (!_convergedOn(_currentFlags._focusIndex))
            return;
        return _steps.go(9);
    case 9:
        if (_steps.time() <= 0 || _touchpad.isScrolling())
            return;
        return _steps.go(11);
    case 11:
        if (_steps.take(REQUEST_BACK))
            return _steps.go(REQUEST_BACK);
        if (_steps.take(REQUEST_DIFFICULTY))
            return _steps.go(REQUEST_DIFFICULTY);
        _isBusy = false;
        return;
    default: return _restartSteps();
    }
}

// The hard list opens: its button's effects and its drama.
void WorldMapLayer::_runDifficultyStep(int32_t step)
{
    switch (step) {
    case 12:
    case 13: _requestedListType = _listTypeShown(); return _steps.go(14);
    case 14:
        if (_steps.time() <= 0 || _isListChanging || _requestedListType != _appliedListType)
            return;
        return _steps.go(15);
    case 15:
        _difficultySequence.play(_root["//pq_DifficiltyButton"], "OpenEffects");
        _root["//OpenEf"].play("Flash");
        return _steps.go(16);
    case 16:
        if (!_difficultySequence.isEndSequence())
            return;
        return _steps.go(17);
    case 17:
        if (_steps.time() <= DRAMA_AFTER)
            return;
        _touchproof->deactivate();
        _drama = CharaGekiLayer::playOn(this, DIFFICULTY_DRAMA, [this] { _isDramaRunning = false; });
        _isDramaRunning = _drama != nullptr;
        return _steps.go(18);
    case 18:
        if (_requestedListType != _listTypeShown()) {
            getFragResources(_nextFlags, _listTypeShown(), _saved, _listTypeShown());
            _requestedListType = _listTypeShown();
        }
        if (_appliedListType == LIST_HARD && !_isListChanging)
            _currentFlags._playAppear = true;
        if (_isDramaRunning)
            return;
        _drama = nullptr;
        _touchproof->activate();
        return _steps.go(4);
    default: return _restartSteps();
    }
}

// A new flag appears, and the list goes back to where it was.
void WorldMapLayer::_runUnlockStep(int32_t step)
{
    return _runFlagShow(step, UNLOCK_SHOW);
}

// A cleared flag gets its stamp, and the list goes back to where it was.
void WorldMapLayer::_runGoodjobStep(int32_t step)
{
    return _runFlagShow(step, GOODJOB_SHOW);
}

void WorldMapLayer::_runFlagShow(int32_t step, const FlagShow& show)
{
    const auto next = [this, &show](int32_t offset) { _steps.go(show.first + offset); };
    switch (step - show.first) {
    case SHOW_START:
    case SHOW_START_TOO: _requestedListType = _listTypeShown(); return next(SHOW_WAIT_LIST);
    case SHOW_WAIT_LIST:
        if (_steps.time() <= 0 || _isListChanging || _requestedListType != _appliedListType)
            return;
        return next(SHOW_TURN_TO_FLAG);
    case SHOW_TURN_TO_FLAG:
        _converge(_currentFlags.*show.flag);
        if (!_convergedOn(_currentFlags.*show.flag))
            return;
        return next(SHOW_SETTLE_ON_FLAG);
    case SHOW_SETTLE_ON_FLAG:
        if (_steps.time() <= 0 || _touchpad.isScrolling())
            return;
        return next(SHOW_PLAY);
    case SHOW_PLAY:
        if (_steps.time() <= show.rest)
            return;
        _currentFlags.*show.play = true;
        return next(SHOW_WAIT_PLAY);
    case SHOW_WAIT_PLAY:
        if (_steps.time() <= 0 || _isFlagAnimPlaying)
            return;
        return next(SHOW_TURN_BACK);
    case SHOW_TURN_BACK:
        _converge(_currentFlags.*show.back);
        if (!_convergedOn(_currentFlags.*show.back))
            return;
        return next(SHOW_SETTLE_BACK);
    case SHOW_SETTLE_BACK:
        if (_steps.time() <= 0 || _touchpad.isScrolling())
            return;
        return _steps.go(4);
    default: return _restartSteps();
    }
}

// Leaving for the area's map or for home.
void WorldMapLayer::_runLeavingStep(int32_t step)
{
    switch (step) {
    case 40: {
        _saved.doneEntered(_tappedFlag);
        const Intent intent =
            LocalMapIntent{.mapNumber = _tappedFlag.areaId - 1, .difficulty = _tappedFlag.listType}.toIntent();
        _steps.set(43);
        _leave(SCENE_LOCAL_MAP, &intent);
        return;
    }
    case 42:
        _touchManager.touchButtonBegin(nullptr);
        MenuNode::setBackSceneMenuButtonPosition();
        _steps.set(43);
        _leave(SCENE_HOME, nullptr);
        return;
    case 43: _touchproof->activate(); return;
    default: return _restartSteps();
    }
}
