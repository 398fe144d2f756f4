/*
 * Drives the screen frame by frame and runs the main sequence from opening to leaving. The
 * sequence waits for the screen to open, gathers the flags, plays the shows that are due one after
 * another, turns to the focus flag and then idles until a tap or a request. It does not switch
 * lists itself: it sets _requestedListType and waits for the list steps to report that they are
 * done. Shows work the same way, with a play switch set here and the carousel reporting whether a
 * timeline still runs.
 */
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

}  // namespace

// Per frame

void WorldMapLayer::update(float dt)
{
    _touchpad.update(dt);
    // Runs once, on the first frame after the screen has opened, and also releases the dancer.
    if (_isOpened && !_isMapAppeared) {
        _isMapAppeared = true;
        for (const char* path : {"pq_MapBGNode/Node", "//pq_WorldMap"}) {
            if (Timeline* timeline = _root.optional(path).getTimeline())
                timeline->play("appear", false);
        }
        if (Timeline* clouds = _root.optional("//pq_CloudFNode").getTimeline())
            clouds->play(ui::OPENING_ANIMATION, true);
        _charaCalled = true;
        if (_isAreaClear)
            SoundUtils::playVoice("vc_src_area_clear", VOICE_ID_MASCOT);
    }
    // The main step comes first, so a list request or play switch it sets is seen by the list
    // steps and the carousel within the same frame. The carousel follows the list steps to draw
    // with the new slide offset.
    _runMainStep(dt);
    _runListStep(dt);
    _drawCarousel();
    if (!_currentFlags._datum.empty()) {
        _runTvStep(dt);
        _runMapPan(dt);
    }
    _runCharaStep(dt);
    _beat.update(dt);
    // The marks are taken down as they are read, so several flags starting in one draw make one
    // sound.
    if (std::exchange(_newAreaSound, false))
        SoundUtils::playSe(SE_SYS_NEWAREA);
    if (std::exchange(_stampSound, false))
        SoundUtils::playSe(SE_SYS_AREASTAMP);
}

void WorldMapLayer::_runMainStep(float dt)
{
    _steps.run(dt, [this](Step step) {
        // The choice rests on the order of the Step values: a new step must be placed within its
        // group's range. In the wrong range it reaches a runner that does not know it, and the
        // default there restarts the sequence.
        const auto run = step >= Step::EnterArea     ? &WorldMapLayer::_runLeavingStep
                         : step >= Step::GoodjobShow ? &WorldMapLayer::_runGoodjobStep
                         : step >= Step::UnlockShow  ? &WorldMapLayer::_runUnlockStep
                         : step >= Step::Difficulty  ? &WorldMapLayer::_runDifficultyStep
                                                     : &WorldMapLayer::_runOpeningStep;
        (this->*run)(step);
    });
}

// The two shows share one runner and differ in their first step, the indices they turn to, the
// switch they set and the rest before playing.
const WorldMapLayer::FlagShow WorldMapLayer::UNLOCK_SHOW{
    Step::UnlockShow, &FlagResources::_unlockIndex, &FlagResources::_unlockReturnIndex, &FlagResources::_playAppear, 0};
const WorldMapLayer::FlagShow WorldMapLayer::GOODJOB_SHOW{Step::GoodjobShow, &FlagResources::_goodjobIndex,
                                                          &FlagResources::_goodjobReturnIndex,
                                                          &FlagResources::_playStamp, CONVERGE_AFTER};

void WorldMapLayer::_restartSteps()
{
    _steps.go(Step::WaitOpened);
}

// The opening: the list of flags, the dramas that are due, and the focus on the current flag.
void WorldMapLayer::_runOpeningStep(Step step)
{
    switch (step) {
    case Step::WaitOpened:
        // Holds the map still through the opening; Idle lifts this again.
        _isBusy = true;
        if (!_isOpened)
            return;
        return _steps.set(Step::WaitFrame);
    case Step::WaitFrame:
        if (_steps.time() <= 0)
            return;
        return _steps.go(Step::ReadFlags);
    case Step::ReadFlags:
        getFragResources(_nextFlags, _listTypeShown(), _saved, _listTypeShown());
        // The dramas are marked as done in the saved data straight away, while the gathered data
        // keep their own marks. The shows work from those, so they still play in this visit.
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
        return _steps.go(Step::ChooseShow);
    case Step::ChooseShow:
        // Each show comes back to this step, and its mark is taken down as it is chosen. With both
        // marks set, the stamp plays first, then the unlock, and only then is the screen
        // unblocked.
        if (std::exchange(_goodjobPending, false))
            return _steps.go(Step::GoodjobShow);
        if (ContentsOpen::isOpenStageDifficultyChange()) {
            ContentsOpen::setOpenFlagStageDifficultyChange();
            return _steps.go(Step::Difficulty);
        }
        if (std::exchange(_unlockPending, false))
            return _steps.go(Step::UnlockShow);
        return _steps.go(Step::Unblock);
    case Step::Unblock: _touchproof->deactivate(); return _steps.go(Step::AskList);
    case Step::AskList:
        _touchproof->deactivate();
        _requestedListType = _listTypeShown();
        return _steps.go(Step::WaitList);
    case Step::WaitList:
        // Both tests are needed: the types differ until the list steps pick the request up, and
        // from then on _isListChanging covers the slides.
        if (_steps.time() <= 0 || _isListChanging || _requestedListType != _appliedListType)
            return;
        return _steps.go(Step::TurnToFocus);
    case Step::TurnToFocus:
        // Asked for again on each pass until the touchpad has converged; the next step then lets
        // the scrolling run out.
        _converge(_currentFlags._focusIndex);
        if (!_convergedOn(_currentFlags._focusIndex))
            return;
        return _steps.go(Step::SettleOnFocus);
    case Step::SettleOnFocus:
        if (_steps.time() <= 0 || _touchpad.isScrolling())
            return;
        return _steps.go(Step::Idle);
    case Step::Idle:
        // Requests left by others are taken up only here, so they cannot break into a show. Going
        // home is looked at before reading the flags again.
        if (_steps.take(Step::GoHome))
            return _steps.go(Step::GoHome);
        if (_steps.take(Step::ReadFlags))
            return _steps.go(Step::ReadFlags);
        _isBusy = false;
        return;
    default: return _restartSteps();
    }
}

// The hard list opens: its button's effects and its drama.
void WorldMapLayer::_runDifficultyStep(Step step)
{
    switch (step) {
    case Step::Difficulty: _requestedListType = _listTypeShown(); return _steps.go(Step::DifficultyWaitList);
    case Step::DifficultyWaitList:
        if (_steps.time() <= 0 || _isListChanging || _requestedListType != _appliedListType)
            return;
        return _steps.go(Step::DifficultyEffects);
    case Step::DifficultyEffects:
        _difficultySequence.play(_root["//pq_DifficiltyButton"], "OpenEffects");
        _root["//OpenEf"].play("Flash");
        return _steps.go(Step::DifficultyWaitEffects);
    case Step::DifficultyWaitEffects:
        if (!_difficultySequence.isEndSequence())
            return;
        return _steps.go(Step::DifficultyDrama);
    case Step::DifficultyDrama:
        if (_steps.time() <= DRAMA_AFTER)
            return;
        _touchproof->deactivate();
        _drama = CharaGekiLayer::playOn(this, DIFFICULTY_DRAMA, [this] { _isDramaRunning = false; });
        // If no drama could be made the mark stays off, and the waiting step passes on instead of
        // waiting for a callback that will not come.
        _isDramaRunning = _drama != nullptr;
        return _steps.go(Step::DifficultyWaitDrama);
    case Step::DifficultyWaitDrama:
        // The list type can change while the drama runs. The data are gathered before the request
        // is set, because the switch moves _nextFlags into place.
        if (_requestedListType != _listTypeShown()) {
            getFragResources(_nextFlags, _listTypeShown(), _saved, _listTypeShown());
            _requestedListType = _listTypeShown();
        }
        // Once the hard list has settled, its new flags appear while the drama is still up.
        if (_appliedListType == LIST_HARD && !_isListChanging)
            _currentFlags._playAppear = true;
        if (_isDramaRunning)
            return;
        _drama = nullptr;
        // The cover was off for the drama and goes back on, since ChooseShow may start another
        // show.
        _touchproof->activate();
        return _steps.go(Step::ChooseShow);
    default: return _restartSteps();
    }
}

// A new flag appears, and the list goes back to where it was.
void WorldMapLayer::_runUnlockStep(Step step)
{
    return _runFlagShow(step, UNLOCK_SHOW);
}

// A cleared flag gets its stamp, and the list goes back to where it was.
void WorldMapLayer::_runGoodjobStep(Step step)
{
    return _runFlagShow(step, GOODJOB_SHOW);
}

void WorldMapLayer::_runFlagShow(Step step, const FlagShow& show)
{
    // Steps inside a show are relative. show.at() turns them into the main step of the show being
    // played, and show.of() does the reverse.
    const auto next = [this, &show](ShowStep to) { _steps.go(show.at(to)); };
    switch (show.of(step)) {
    case ShowStep::Start: _requestedListType = _listTypeShown(); return next(ShowStep::WaitList);
    case ShowStep::WaitList:
        if (_steps.time() <= 0 || _isListChanging || _requestedListType != _appliedListType)
            return;
        return next(ShowStep::TurnToFlag);
    case ShowStep::TurnToFlag:
        // The index is read through the member pointer at this point, not earlier, because the
        // list switch awaited above replaces _currentFlags and its indices.
        _converge(_currentFlags.*show.flag);
        if (!_convergedOn(_currentFlags.*show.flag))
            return;
        return next(ShowStep::SettleOnFlag);
    case ShowStep::SettleOnFlag:
        if (_steps.time() <= 0 || _touchpad.isScrolling())
            return;
        return next(ShowStep::Play);
    case ShowStep::Play:
        // With a rest of 0 this still waits until some time has passed in the step.
        if (_steps.time() <= show.rest)
            return;
        _currentFlags.*show.play = true;
        return next(ShowStep::WaitPlay);
    case ShowStep::WaitPlay:
        // The mark alone cannot tell a show that has not begun from one that has ended: the
        // carousel starts the timeline after this step has run, and reports it as playing on a
        // later draw. Hence the test of the time.
        if (_steps.time() <= 0 || _isFlagAnimPlaying)
            return;
        return next(ShowStep::TurnBack);
    case ShowStep::TurnBack:
        _converge(_currentFlags.*show.back);
        if (!_convergedOn(_currentFlags.*show.back))
            return;
        return next(ShowStep::SettleBack);
    case ShowStep::SettleBack:
        if (_steps.time() <= 0 || _touchpad.isScrolling())
            return;
        return _steps.go(Step::ChooseShow);
    default: return _restartSteps();
    }
}

// Leaving for the area's map or for home.
void WorldMapLayer::_runLeavingStep(Step step)
{
    switch (step) {
    case Step::EnterArea: {
        // Recorded before leaving, so that the flag no longer counts as new when the list is next
        // gathered.
        _saved.doneEntered(_tappedFlag);
        const Intent intent =
            LocalMapIntent{.mapNumber = _tappedFlag.areaId - 1, .difficulty = _tappedFlag.listType}.toIntent();
        // The step moves on before _leave is called, so the area is not entered twice. The intent
        // is a local, so its pointer holds only during that call.
        _steps.set(Step::Left);
        _leave(SCENE_LOCAL_MAP, &intent);
        return;
    }
    case Step::GoHome:
        _touchManager.touchButtonBegin(nullptr);
        MenuNode::setBackSceneMenuButtonPosition();
        _steps.set(Step::Left);
        _leave(SCENE_HOME, nullptr);
        return;
    // Nothing leads out of this step here; it keeps the cover on until the scene is gone.
    case Step::Left: _touchproof->activate(); return;
    default: return _restartSteps();
    }
}
