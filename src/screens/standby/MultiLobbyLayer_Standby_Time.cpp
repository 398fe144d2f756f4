// The time left before the room breaks up, and the host's broadcast of it.

#include "screens/standby/MultiLobbyLayer_Standby.h"

#include "base/app/GameAppEvent.h"
#include "data/master/ConstData.h"
#include "data/master/records/PlayerRecords.h"
#include "engine/actions/Actions.h"
#include "net/connection/HttpContext.h"
#include "session/NetworkLogic.h"

#include <fmt/format.h>

#include <cmath>

using namespace engine;

namespace {

// Counts down the room's time, warns in the last minute and opens the disperse dialog at zero.
// updateRoomTimeLeft() lowers _timeLeft, and updateRoomHostBroadcast() sends it to the others when
// its whole second changes. Time spent in the background is taken off on return.
constexpr Rgb RED{255, 64, 64};

}  // namespace

// Rounds to the nearest second before splitting: 59.5 gives "1" and "00", 59.4 gives "0" and "59".
// Anything under half a second reads "0" and "00", which updateRoomTimeLeft() takes as expired.
std::pair<std::string, std::string> MultiLobbyLayer_Standby::timeTexts(float secondsLeft)
{
    const auto whole = static_cast<int32_t>(std::floor(secondsLeft + 0.5f));
    return {std::to_string(whole / 60), fmt::format("{:02}", whole % 60)};
}

void MultiLobbyLayer_Standby::initRoomTimeLeft()
{
    _minutes = _root["StageInformation/Time/pq_Min"];
    _seconds = _root["StageInformation/Time/pq_Sec"];
    // The normal colour is read just while the text is not red, so a restart cannot store the
    // warning colour.
    if (!_timeRed)
        _timeColor = _minutes->getColor();
    const MGameBasicInfo* basics = ConstData::getInstance()->getMGameBasicInfo(1);
    _timeLeft = static_cast<float>(basics ? basics->multi_room_standby_time_limit : 300);
    _lastBroadcast = static_cast<int32_t>(_timeLeft);
    _timeRed = false;
    _showTime();
}

void MultiLobbyLayer_Standby::_showTime()
{
    const auto [minutes, seconds] = timeTexts(_timeLeft);
    _minutes.setText(minutes);
    _seconds.setText(seconds);
}

void MultiLobbyLayer_Standby::updateRoomTimeLeft(float dt)
{
    if (_timeExpired)
        return displayRoomDisperseTimeDialog();
    _timeLeft = std::max(_timeLeft - dt, 0.f);
    _showTime();
    const auto [minutes, seconds] = timeTexts(_timeLeft);
    if (minutes != "0")
        return;
    // The flag lets the endless pulse start once, not on every update.
    if (!_timeRed) {
        _timeRed = true;
        for (const ui::Element* text : {&_minutes, &_seconds})
            text->setColor(RED);
        const ui::Element time = _root["StageInformation/Time"];
        time.optional("text").setColor(RED);
        time->runAction(act::forever(act::sequence({act::scaleTo(0.5f, 1.0f), act::scaleTo(0.5f, 1.1f)})));
    }
    if (seconds == "00") {
        _timeExpired = true;
        displayRoomDisperseTimeDialog();
    }
}

void MultiLobbyLayer_Standby::updateRoomHostBroadcast()
{
    if (!_isHost)
        return;
    // Rounding up and comparing limits the broadcast to one a second: from 300, the value 299.98
    // still gives 300 and sends nothing, and 299 goes out next.
    const auto whole = static_cast<int32_t>(std::ceil(_timeLeft));
    if (whole == _lastBroadcast)
        return;
    _lastBroadcast = whole;
    session().sendRoomEventMatchingBroadcast(whole, _shownNumbers);
}

void MultiLobbyLayer_Standby::_onApplicationEvent(const std::string& change)
{
    if (change == enterBackground) {
        _backgroundAt = static_cast<int32_t>(HttpContext::getInstance()->getServerTime());
        _inBackground = true;
    } else if (change == enterForeground && _inBackground) {
        // The server clock measures the absence: 120 seconds left and 45 away leave 75. A negative
        // difference counts as 0, so the time cannot grow.
        const auto away = static_cast<int32_t>(HttpContext::getInstance()->getServerTime()) - _backgroundAt;
        _timeLeft = std::max(_timeLeft - static_cast<float>(std::max(away, 0)), 0.f);
        _inBackground = false;
    }
}
