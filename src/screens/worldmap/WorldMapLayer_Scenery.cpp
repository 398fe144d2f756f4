/*
 * Animates what surrounds the flags: the TV with the selected area's picture, the dancer's
 * entrance, and the map's pan, zoom and locator. The three runners are called once per frame and
 * meet in a few shared members. _runMapPan moves the locator and sets _isLocatorArrived, and the
 * TV keeps its noise on until that is true. The dancer waits for _charaCalled, which is set when
 * the map appears. While _isBusy is on, the map stays at full scale and neither pans nor moves its
 * locator.
 */
#include "screens/worldmap/WorldMapLayer.h"

#include "base/sound/SoundUtils.h"
#include "data/master/ConstData.h"
#include "data/master/MasterTables.h"
#include "data/master/records/StageRecords.h"
#include "parts/dancers/CharaSprite.h"

#include <cmath>

using namespace engine;

namespace {

constexpr float FRAME_RATE = 60;
constexpr float IDLE_BEFORE_ZOOM = 2;
constexpr float ZOOMED_OUT = 0.5f;
const Vec2 PAN_SHIFT{1141, -782};
constexpr float LOCATOR_FAST = 20;
constexpr float LOCATOR_SLOW = 5;

}  // namespace

// The TV

void WorldMapLayer::_runTvStep(float dt)
{
    const FlagResources::Datum* selected = _selectedDatum();
    // This is the index in the area table, not in the list of flags, because the picture's file
    // name is read from that table. It is -1 with nothing selected.
    const int32_t selectedArea = selected ? selected->_areaIndex : -1;
    _tvSteps.run(dt, [this, selectedArea](TvStep step) {
        switch (step) {
        case TvStep::Reset: _tvShownAreaIndex = -1; return _tvSteps.go(TvStep::WaitOpened);
        case TvStep::WaitOpened:
            if (!_isOpened)
                return;
            return _tvSteps.go(TvStep::Appear);
        case TvStep::Appear:
            // The callback only raises a mark and the step after next in the chain reads it, so
            // the steps change in one place, inside the runner.
            _tv.play("appear", [this] { _tvAnimEnded = true; });
            _tv.show();
            return _tvSteps.go(TvStep::WaitAppear);
        case TvStep::WaitAppear:
            if (!_tvAnimEnded)
                return;
            _tvAnimEnded = false;
            return _tvSteps.go(TvStep::Noise);
        case TvStep::Noise: _tv.loop("SnowNoise_roop"); return _tvSteps.go(TvStep::WaitArea);
        case TvStep::WaitArea: {
            if (!_isLocatorArrived)
                return;
            const std::vector<AreaInfo>& areas = ConstData::getInstance()->tables().areas;
            // The range check also covers the -1 of an empty selection, which ends up as an empty
            // name and leaves the TV waiting here.
            const std::string picture = selectedArea >= 0 && selectedArea < static_cast<int32_t>(areas.size())
                                            ? areas[static_cast<size_t>(selectedArea)].filename_shown_in_tv
                                            : std::string();
            if (picture.empty())
                return;  // the noise goes on
            // Remembers what is on screen, so that WatchSelection can tell when the selection has
            // moved on.
            _tvShownAreaIndex = selectedArea;
            _areaImage.setPicture(picture);
            SoundUtils::playSe(SE_SYS_AREA_SELE);
            return _tvSteps.go(TvStep::ShowArea);
        }
        case TvStep::ShowArea:
            _tv.play("Map_appear", [this] { _tvAnimEnded = true; });
            return _tvSteps.go(TvStep::AreaShown);
        case TvStep::AreaShown:
            _tvAnimEnded = false;  // the picture shows while it comes in
            return _tvSteps.go(TvStep::WatchSelection);
        case TvStep::WatchSelection:
            // A new selection goes through HideArea and Noise back to WaitArea. The old picture
            // thus leaves at once, while the new one waits for the locator.
            if (selectedArea == _tvShownAreaIndex)
                return;
            return _tvSteps.go(TvStep::HideArea);
        case TvStep::HideArea:
            _tv.play("Map_disappear", [this] { _tvAnimEnded = true; });
            return _tvSteps.go(TvStep::AreaHidden);
        case TvStep::AreaHidden: _tvAnimEnded = false; return _tvSteps.go(TvStep::Noise);
        default: return _tvSteps.go(TvStep::Reset);
        }
    });
}

// The walking dancer

void WorldMapLayer::_runCharaStep(float dt)
{
    _charaSteps.run(dt, [this](CharaStep step) { _charaStep(step); });
}

void WorldMapLayer::_charaStep(CharaStep step)
{
    switch (step) {
    case CharaStep::Hide:
        if (_chara)
            _chara->setVisible(false);
        return _charaSteps.go(CharaStep::WaitCall);
    case CharaStep::WaitCall:
        if (_charaCalled)
            _charaSteps.go(CharaStep::Enter);
        return;
    case CharaStep::Enter:
        // The delay is read from the clock of the main steps, not the dancer's own, so changes to
        // the main steps can shift this entrance.
        if (_steps.time() <= DANCER_AFTER)
            return;
        if (_chara) {
            _chara->setVisible(true);
            // The sequence is reset together with the animation of the same name, because the next
            // step asks the sequence, not the sprite, whether the entrance has ended.
            _charaSequence.resetSequenceTimeline(_charaTimeline, "in", _charaFrameEvent);
            _chara->playAnime("in", false, 1);
        }
        SoundUtils::playSe(SE_SYS_AMAP_OPEN);
        return _charaSteps.go(CharaStep::WaitEntrance);
    case CharaStep::WaitEntrance:
        if (!_charaSequence.isEndSequence())
            return;
        return _charaSteps.go(CharaStep::Stand);
    case CharaStep::Stand:
        if (_chara) {
            _charaSequence.resetSequenceTimeline(_charaTimeline, "wait", _charaFrameEvent);
            _chara->playAnime("wait", true, 1);
        }
        return _charaSteps.go(CharaStep::Waiting);
    case CharaStep::Waiting: return;
    default: _charaSteps.go(CharaStep::Hide); return;
    }
}

// Pan, zoom and locator

void WorldMapLayer::_runMapPan(float dt)
{
    const FlagResources::Datum* selected = _selectedDatum();
    if (!selected)
        return;
    // A datum at (-100, 50) puts the content at (1041, -732). The locator's goal below is the
    // negative of this, so that it marks the same spot in the content's own coordinates.
    const Vec2 content = selected->_position + PAN_SHIFT;
    // The first focus jumps straight to the place; later selections are eased towards.
    if (!_isFocused) {
        _mapContent.setPosition(content);
        _locatorHolder.setPosition(Vec2() - content);
        _isFocused = true;
    }
    const float frames = dt * FRAME_RATE;
    float scale = _rootOnTheMap ? _rootOnTheMap->getScale() : 1;
    const int32_t index = _selectedDatumIndex();
    if (_isBusy) {
        _idleTime = 0;
        scale = 1;
    } else {
        // A change of selection starts the idle time again, which brings the map back from its
        // zoomed-out state.
        _idleTime = index == _lastSelected ? _idleTime + dt : 0;
        if (_idleTime <= IDLE_BEFORE_ZOOM) {
            // Closes a tenth of the gap per 1/60 s and snaps to 1 when no more than 0.1 is left,
            // since easing alone would never quite arrive.
            scale = 1 - scale > 0.1f ? scale + 0.1f * (1 - scale) * frames : 1;
        } else {
            // The pull grows from nothing at 2 s to full strength at 5 s. After 3.5 idle seconds k
            // is 0.5, and a scale of 1 drops to 0.95 in one frame of 1/60 s.
            const float k = std::clamp((_idleTime - IDLE_BEFORE_ZOOM) / 3, 0.0f, 1.0f);
            scale += (ZOOMED_OUT - scale) * k / 5 * frames;
        }
    }
    _lastSelected = index;
    _rootOnTheMap.setScale(scale);
    if (_isBusy)
        return;

    // The upper limit keeps a long frame from carrying the map past its goal: from 1/6 s on it
    // simply lands there.
    const float a = std::clamp(0.1f * frames, 0.0f, 1.0f);
    const Vec2 now = _mapContent->getPosition();
    _mapContent.setPosition(now + (content - now) * a);

    const Vec2 goal = Vec2() - content;
    const Vec2 at = _locatorHolder->getPosition();
    const Vec2 way = goal - at;
    const float distance = std::hypot(way.x, way.y);
    const float fast = LOCATOR_FAST * frames;
    const float slow = LOCATOR_SLOW * frames;
    // Two speeds, so that it slows near the goal. From 50 units away, with frames of 1/60 s, it
    // goes to 30, 10 and 5 and then counts as arrived. The division is sound because the distance
    // is greater than zero in both moving branches.
    if (distance > fast) {
        _locatorHolder.setPosition(at + way * (fast / distance));
        _isLocatorArrived = false;
    } else if (distance > slow) {
        _locatorHolder.setPosition(at + way * (slow / distance));
        _isLocatorArrived = false;
    } else {
        // Within a slow step it stays where it is: close enough to count as there.
        _isLocatorArrived = true;
    }
    if (_overlay && _locatorHolder) {
        // Measures how long one unit of the locator is in world space. The overlay has a different
        // parent, so it is given that length as its scale and a converted position to keep it on
        // the locator.
        const Vec2 unit = _locatorHolder->toWorld({1, 0}) - _locatorHolder->toWorld({0, 0});
        _overlay.setScale(std::hypot(unit.x, unit.y));
        _overlay.setPosition(_overlay.getParent()->toLocal(_locatorHolder->getWorldPosition()));
    }
}
