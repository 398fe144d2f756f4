#include "screens/worldmap/WorldMapLayer.h"

#include "base/logic/ContentsOpen.h"
#include "base/sound/SoundUtils.h"
#include "chrome/MenuNode.h"
#include "engine/layout/Timeline.h"
#include "parts/drama/CharaGekiLayer.h"
#include "screens/localmap/LocalMapLayer.h"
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
        switch (step) {
        case 1:
            _isBusy = true;
            if (!_isOpened)
                return;
            _go(_step, _stepTime, 2);
            return;
        case 2:
            if (_stepTime <= 0)
                return;
            _go(_step, _stepTime, 3);
            break;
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
            break;
        case 4:
            if (std::exchange(_goodjobPending, false)) {
                _go(_step, _stepTime, 30);
                break;
            }
            if (ContentsOpen::isOpenStageDifficultyChange()) {
                ContentsOpen::setOpenFlagStageDifficultyChange();
                _go(_step, _stepTime, 12);
                break;
            }
            if (std::exchange(_unlockPending, false)) {
                _go(_step, _stepTime, 20);
                break;
            }
            _go(_step, _stepTime, 5);
            break;
        case 5:
            _touchproof->deactivate();
            _go(_step, _stepTime, 6);
            break;
        case 6:
            _touchproof->deactivate();
            _requestedListType = _listTypeShown();
            _go(_step, _stepTime, 7);
            break;
        case 7:
            if (_stepTime <= 0 || _isListChanging || _requestedListType != _appliedListType)
                return;
            _go(_step, _stepTime, 8);
            break;
        case 8:
            _converge(_currentFlags._focusIndex);
            if (!_convergedOn(_currentFlags._focusIndex))
                return;
            _go(_step, _stepTime, 9);
            break;
        case 9:
            if (_stepTime <= 0 || _touchpad.isScrolling())
                return;
            _go(_step, _stepTime, 11);
            break;
        case 11:
            if (_request == REQUEST_BACK) {
                _request = REQUEST_NONE;
                _go(_step, _stepTime, 42);
                break;
            }
            if (_request == REQUEST_DIFFICULTY) {
                _request = REQUEST_NONE;
                _go(_step, _stepTime, 3);
                break;
            }
            _isBusy = false;
            return;
        case 12:
        case 13:
            _requestedListType = _listTypeShown();
            _go(_step, _stepTime, 14);
            break;
        case 14:
            if (_stepTime <= 0 || _isListChanging || _requestedListType != _appliedListType)
                return;
            _go(_step, _stepTime, 15);
            break;
        case 15:
            _difficultySequence.play(_root["//pq_DifficiltyButton"], "OpenEffects");
            _root["//OpenEf"].play("Flash");
            _go(_step, _stepTime, 16);
            break;
        case 16:
            if (!_difficultySequence.isEndSequence())
                return;
            _go(_step, _stepTime, 17);
            break;
        case 17:
            if (_stepTime <= CONVERGE_AFTER)
                return;
            _touchproof->deactivate();
            _drama = CharaGekiLayer::playOn(this, DIFFICULTY_DRAMA, [this] { _isDramaRunning = false; });
            _isDramaRunning = _drama != nullptr;
            _go(_step, _stepTime, 18);
            break;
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
            _go(_step, _stepTime, 19);
            _go(_step, _stepTime, 4);
            break;
        case 20:
        case 21:
            _requestedListType = _listTypeShown();
            _go(_step, _stepTime, 22);
            break;
        case 22:
            if (_stepTime <= 0 || _isListChanging || _requestedListType != _appliedListType)
                return;
            _go(_step, _stepTime, 23);
            break;
        case 23:
            _converge(_currentFlags._unlockIndex);
            if (!_convergedOn(_currentFlags._unlockIndex))
                return;
            _go(_step, _stepTime, 24);
            break;
        case 24:
            if (_stepTime <= 0 || _touchpad.isScrolling())
                return;
            _go(_step, _stepTime, 25);
            break;
        case 25:
            if (_stepTime <= 0)
                return;
            _currentFlags._playAppear = true;
            _go(_step, _stepTime, 26);
            break;
        case 26:
            if (_stepTime <= 0 || _isFlagAnimPlaying)
                return;
            _go(_step, _stepTime, 27);
            break;
        case 27:
            _converge(_currentFlags._unlockReturnIndex);
            if (!_convergedOn(_currentFlags._unlockReturnIndex))
                return;
            _go(_step, _stepTime, 28);
            break;
        case 28:
            if (_stepTime <= 0 || _touchpad.isScrolling())
                return;
            _go(_step, _stepTime, 4);
            break;
        case 30:
        case 31:
            _requestedListType = _listTypeShown();
            _go(_step, _stepTime, 32);
            break;
        case 32:
            if (_stepTime <= 0 || _isListChanging || _requestedListType != _appliedListType)
                return;
            _go(_step, _stepTime, 33);
            break;
        case 33:
            _converge(_currentFlags._goodjobIndex);
            if (!_convergedOn(_currentFlags._goodjobIndex))
                return;
            _go(_step, _stepTime, 34);
            break;
        case 34:
            if (_stepTime <= 0 || _touchpad.isScrolling())
                return;
            _go(_step, _stepTime, 35);
            break;
        case 35:
            if (_stepTime <= CONVERGE_AFTER)
                return;
            _currentFlags._playStamp = true;
            _go(_step, _stepTime, 36);
            break;
        case 36:
            if (_stepTime <= 0 || _isFlagAnimPlaying)
                return;
            _go(_step, _stepTime, 37);
            break;
        case 37:
            _converge(_currentFlags._goodjobReturnIndex);
            if (!_convergedOn(_currentFlags._goodjobReturnIndex))
                return;
            _go(_step, _stepTime, 38);
            break;
        case 38:
            if (_stepTime <= 0 || _touchpad.isScrolling())
                return;
            _go(_step, _stepTime, 4);
            break;
        case 40: {
            _saved.doneEntered(_tappedFlag);
            Intent intent;
            intent.emplace(LocalMapLayer::KEY_MAP_NUM, Value(_tappedFlag.areaId - 1));
            intent.emplace(LocalMapLayer::KEY_DIFFICULTY, Value(_tappedFlag.listType));
            _go(_step, _stepTime, 43);
            _leave(SCENE_LOCAL_MAP, &intent);
            return;
        }
        case 42:
            _touchManager.touchButtonBegin(nullptr);
            MenuNode::setBackSceneMenuButtonPosition();
            _go(_step, _stepTime, 43);
            _leave(SCENE_HOME, nullptr);
            return;
        case 43: _touchproof->activate(); return;
        default: _go(_step, _stepTime, 1); break;
        }
        if (_step == step)
            return;
    }
}
