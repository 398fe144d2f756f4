// Stamps: the own list, and the stamps that the others send.

#include "screens/standby/MultiLobbyLayer_Standby.h"

#include "base/sound/SoundUtils.h"
#include "data/master/ConstData.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/Sprite.h"
#include "session/NetworkLogic.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/stamps/UIStampWindow.h"

#include <fmt/format.h>

using namespace engine;

// Builds the stamp list and the own stamp mark, and plays a stamp on a sprite for the own player
// or another one. initStampList() has to run before initButtonStampList(), which returns at once
// without the list and takes the stamp ids from the window created there. A press on a slot hides
// the list, sends the stamp to the session and draws it locally. Own stamps and those of others
// both end in _playStamp().
const char* MultiLobbyLayer_Standby::stampListFileName(size_t stamps)
{
    // Up to 5 stamps take the small layout, 6 to 10 the middle one, and 11 or more the large one.
    if (stamps < 6)
        return "stamp/stamp_list_s.csb";
    if (stamps < 11)
        return "stamp/stamp_list_m.csb";
    return "stamp/stamp_list_l.csb";
}

void MultiLobbyLayer_Standby::initStampList()
{
    const std::vector<int32_t>* defaults = ConstData::getInstance()->getStampDefaultList(STAMP_GROUP);
    // A missing default list counts as an empty one, which still gives the small layout.
    const std::vector<int32_t> stamps = defaults ? *defaults : std::vector<int32_t>();
    _stampList = ui::Element(LayoutCache::createNode(stampListFileName(stamps.size())));
    if (_stampList) {
        _stampWindow = engine::create<UIStampWindow>();
        _stampWindow->setEditTarget(_stampList);
        _stampWindow->setup(stamps);
        _stampList.addChild(_stampWindow);
        _root["pq_Menuwindow"].addChild(_stampList);
        _stampList.hide();
    }
    const ui::Element own = _root["OwnTeamInformation"];
    const ui::Element place = own.optional("pq_Stamp");
    const ui::Element stamp(LayoutCache::createNodeAndTimeline(STAMP_FILE_NAME));
    if (!stamp)
        return;
    own.addChild(stamp);
    if (place)
        stamp->setPosition(place->getPosition());
    stamp->setScale(1);
    place.hide();
    _ownStampTimeline = stamp.getTimeline();
    _ownStampSprite = stamp.find<Sprite>("root/pq_sprite");
    if (_ownStampSprite)
        _ownStampSprite->setVisible(false);
}

void MultiLobbyLayer_Standby::initButtonStampList()
{
    if (!_stampList)
        return;
    if (auto* fade = _stampList.optional("fade").as<Widget>()) {
        fade->setTouchEnabled(true);
        fade->setOnTouch([this](Widget*, TouchPhase phase) {
            if (phase == TouchPhase::Ended)
                _stampList.hide();
        });
    }
    // The conditional yields a temporary vector, and binding it to the const reference keeps it
    // alive for the whole loop.
    const std::vector<int32_t>& shown = _stampWindow ? _stampWindow->getShownIds() : std::vector<int32_t>();
    for (size_t i = 1;; ++i) {
        // Slots are numbered from 01 without gaps, since the first missing name ends the loop.
        // With 4 stamps and 6 slots, slots 05 and 06 are found but get no handler.
        const ui::Element slot = _stampList.optional(fmt::format("root/pq_root_{:02}", i));
        if (!slot)
            break;
        if (i > shown.size())
            continue;
        const int32_t stampId = shown[i - 1];
        const ui::Element button = slot.optional("pq_button");
        if (button)
            button->setTag(stampId);
        // The wired sound is SE_NONE because the handler plays the stamp sound itself.
        _buttons.wire(button,
                      [this, stampId] {
                          SoundUtils::playSe(SE_SYS_STAMP);
                          _stampList.hide();
                          session().sendStampEvent(stampId, 1);
                          setDrawOwnStamp(stampId);
                      },
                      {.sound = SE_NONE});
    }
}

void MultiLobbyLayer_Standby::_playStamp(Sprite* sprite, Timeline* timeline, int32_t stampId)
{
    if (!sprite)
        return;
    // The id is padded to four digits, so stamp 7 loads stamp/png/stamp_0007.png.
    sprite->setPicture(fmt::format("stamp/png/stamp_{:04}.png", stampId));
    sprite->setVisible(true);
    if (timeline) {
        // Stopping first lets a stamp that arrives during the previous one start again from
        // STAMP_FROM_FRAME.
        timeline->stop();
        timeline->playFrom(STAMP_FROM_FRAME, false);
    }
}

void MultiLobbyLayer_Standby::setDrawOwnStamp(int32_t stampId)
{
    if (stampId > 0)
        _playStamp(_ownStampSprite, _ownStampTimeline, stampId);
}

void MultiLobbyLayer_Standby::drawParamOtherPlayerStamp(LobbyOtherPlayerStatus& status, int32_t stampId)
{
    SoundUtils::playSe(SE_SYS_STAMP);
    _playStamp(status.stampSprite, status.stampTimeline, stampId);
}
