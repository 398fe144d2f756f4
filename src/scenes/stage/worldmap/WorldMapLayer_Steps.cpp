/*
 * Drives the world map as a machine of numbered steps, advanced from update on each frame. Steps
 * up to 11 open the map and then rest, 12 to 19 open the hard list, 20 to 29 show a new flag, 30
 * to 39 stamp a cleared one, and from 40 on the scene is left. Step 4 is the junction: the three
 * shows start there and return there until none is due. Only then does the carousel settle on the
 * focused flag, after which step 11 waits for requests.
 */
#include "scenes/stage/worldmap/WorldMapLayer.h"

#include "engine/layout/Timeline.h"
#include "scenes/stage/drama/CharaGekiLayer.h"
#include "scenes/stage/localmap/LocalMapLayer.h"
#include "shell/guide/ContentsOpen.h"
#include "shell/sound/SoundUtils.h"
#include "ui/chrome/MenuNode.h"
#include "ui/pemo/touch/TouchCovers.h"

#include <cmath>

using namespace engine;

namespace {

constexpr int32_t DIFFICULTY_DRAMA = 610;

}  // namespace

// Per frame

void WorldMapLayer::update(float dt)
{
    _touchpad.update(dt);
    // Runs once, on the first frame after _isOpened is set; _isMapAppeared keeps later frames from
    // starting the animations and the voice again.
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
    // The main step goes first, so a list type or a _playAppear that it sets is already in place
    // when the list step and the drawing run in the same frame.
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

// Adds the frame's time once, then runs steps until one returns false or leaves _step as it was,
// so several can pass in one frame. From 4 with a stamp pending it goes through 30 to 32 at once,
// and 32, entered with a time of zero, waits for the next frame.
void WorldMapLayer::_runMainStep(float dt)
{
    _stepTime += dt;
    for (;;) {
        const int32_t step = _step;
        // The first match from the top wins, so a step's number must lie in the range of the
        // function that handles it: 19 is a difficulty step, 20 an unlock step.
        const auto run = step >= 40   ? &WorldMapLayer::_runLeavingStep
                         : step >= 30 ? &WorldMapLayer::_runGoodjobStep
                         : step >= 20 ? &WorldMapLayer::_runUnlockStep
                         : step >= 12 ? &WorldMapLayer::_runDifficultyStep
                                      : &WorldMapLayer::_runOpeningStep;
        if (!(this->*run)(step) || _step == step)
            return;
    }
}

// Numbers without a case, such as 10 or 29, end here: the machine returns to step 1, and true lets
// that step run in the same frame.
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
        // A show is marked as done in _saved when it is found, before it plays, so from here on
        // only the two pending marks remember it. Several flags of one kind give a single show.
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
        // The order of the tests is the order of the shows: stamp, hard list, new flag. Each
        // exchange clears its mark, so with both marks set and no hard list due the path is 4, 30
        // to 38, 4, 20 to 28, 4, 5.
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
        // Waits until the list type requested in step 6 is the applied one and has stopped
        // changing; the focus index is used only after that.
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
        // The resting step. A request is cleared before it is followed, so it is not taken twice;
        // back goes on to 42, a change of difficulty rebuilds the flags from 3, and _isBusy falls
        // only when neither is waiting.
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
        // Without a drama the flag stays false, and step 18 goes on without waiting.
        _isDramaRunning = _drama != nullptr;
        _go(_step, _stepTime, 18);
        return true;
    case 18:
        // Stands before the wait, so the list can switch while the drama is still running. The
        // flags are rebuilt once for each change, as the requested type then equals the shown one.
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
        // The loop reads _step only after both calls, so 19 is passed over and 4 runs next.
        _go(_step, _stepTime, 19);
        _go(_step, _stepTime, 4);
        return true;
    default: return _restartSteps();
    }
}

// A new flag appears, and the list goes back to where it was.
bool WorldMapLayer::_runUnlockStep(int32_t step)
{
    switch (step) {
    case 20:
    case 21:
        _requestedListType = _listTypeShown();
        _go(_step, _stepTime, 22);
        return true;
    case 22:
        if (_stepTime <= 0 || _isListChanging || _requestedListType != _appliedListType)
            return false;
        _go(_step, _stepTime, 23);
        return true;
    case 23:
        _converge(_currentFlags._unlockIndex);
        if (!_convergedOn(_currentFlags._unlockIndex))
            return false;
        _go(_step, _stepTime, 24);
        return true;
    case 24:
        if (_stepTime <= 0 || _touchpad.isScrolling())
            return false;
        _go(_step, _stepTime, 25);
        return true;
    case 25:
        if (_stepTime <= 0)
            return false;
        _currentFlags._playAppear = true;
        _go(_step, _stepTime, 26);
        return true;
    case 26:
        // The time test skips the frame in which _playAppear was set: the rest of update has not
        // run yet, and _isFlagAnimPlaying could still be false from before.
        if (_stepTime <= 0 || _isFlagAnimPlaying)
            return false;
        _go(_step, _stepTime, 27);
        return true;
    case 27:
        _converge(_currentFlags._unlockReturnIndex);
        if (!_convergedOn(_currentFlags._unlockReturnIndex))
            return false;
        _go(_step, _stepTime, 28);
        return true;
    case 28:
        if (_stepTime <= 0 || _touchpad.isScrolling())
            return false;
        _go(_step, _stepTime, 4);
        return true;
    default: return _restartSteps();
    }
}

// A cleared flag gets its stamp, and the list goes back to where it was.
bool WorldMapLayer::_runGoodjobStep(int32_t step)
{
    switch (step) {
    case 30:
    case 31:
        _requestedListType = _listTypeShown();
        _go(_step, _stepTime, 32);
        return true;
    case 32:
        if (_stepTime <= 0 || _isListChanging || _requestedListType != _appliedListType)
            return false;
        _go(_step, _stepTime, 33);
        return true;
    case 33:
        _converge(_currentFlags._goodjobIndex);
        if (!_convergedOn(_currentFlags._goodjobIndex))
            return false;
        _go(_step, _stepTime, 34);
        return true;
    case 34:
        if (_stepTime <= 0 || _touchpad.isScrolling())
            return false;
        _go(_step, _stepTime, 35);
        return true;
    case 35:
        // The appearance in step 25 waits for one frame, but the stamp waits until the list has
        // rested for longer than CONVERGE_AFTER.
        if (_stepTime <= CONVERGE_AFTER)
            return false;
        _currentFlags._playStamp = true;
        _go(_step, _stepTime, 36);
        return true;
    case 36:
        if (_stepTime <= 0 || _isFlagAnimPlaying)
            return false;
        _go(_step, _stepTime, 37);
        return true;
    case 37:
        _converge(_currentFlags._goodjobReturnIndex);
        if (!_convergedOn(_currentFlags._goodjobReturnIndex))
            return false;
        _go(_step, _stepTime, 38);
        return true;
    case 38:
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
        Intent intent;
        // The map number is one less than the area id: area 3 opens map 2.
        intent.emplace(LocalMapLayer::KEY_MAP_NUM, Value(_tappedFlag.areaId - 1));
        intent.emplace(LocalMapLayer::KEY_DIFFICULTY, Value(_tappedFlag.listType));
        // The step moves to 43 before the scene is left, so the leaving is started once, and 43
        // then keeps the cover up on each later frame.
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
