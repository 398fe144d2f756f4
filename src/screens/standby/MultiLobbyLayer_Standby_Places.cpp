// The other places: what a player's record shows, and the players' numbers.

#include "screens/standby/MultiLobbyLayer_Standby.h"

#include "base/text/SystemMessage.h"
#include "data/master/ConstData.h"
#include "data/master/MasterTables.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/Sprite.h"
#include "rooms/Room.h"
#include "session/NetworkLogic.h"
#include "session/PhotonProtocol.h"
#include "ui/icons/chara/CharaIconNode.h"
#include "ui/icons/objects/ItemIconNode.h"
#include "ui/nodes/LayoutCache.h"

#include <fmt/format.h>

using namespace engine;

namespace {

// Each other place in the room keeps its nodes, its player's last record and a recruiting flag in
// a LobbyOtherPlayerStatus. It is set up as recruiting, is taken when a "UD" record arrives, and
// goes back to recruiting when the player leaves. The searches by player number pass over
// recruiting places, whose remaining data is out of date. Apart from this, _shownNumbers gives the
// players their displayed numbers: the position in the array counts, and -1 marks a free slot.
constexpr float DOT_SECONDS = 1;
constexpr int32_t MOST_DOTS = 3;

}  // namespace

void MultiLobbyLayer_Standby::initSetupOtherPlayerStatus(LobbyOtherPlayerStatus& status, const ui::Element& node,
                                                         int32_t i)
{
    // A layout without this node leaves the place untouched, with no icons and no index.
    if (!node)
        return;
    status.root = node;
    const ui::Element placeRoot(status.root);
    const ui::Element information = placeRoot["pq_PlayerInformation"];
    for (int32_t k = 0; k < 4; ++k) {
        auto* icon = CharaIconNode::create();
        icon->initSetup();
        if (_gameMode == eGameMode::Advent)
            icon->setupEffectiveIconOnly(EffectiveIconEnable_Advent);
        // The holders are numbered from 1 with two digits, so k = 0 finds pq_CharaIcon01.
        information[fmt::format("pq_CharaIcon{:02}", k + 1)].addChild(icon);
        status.icons[static_cast<size_t>(k)] = icon;
    }
    status.recruitText = placeRoot["pq_WantedMember"];
    status.userName = information["pq_UserName"];
    status.totalLuck = information["pq_TotalLuck"];
    status.numberSprite = placeRoot["pq_PlayerNum_sprite"];
    status.readyMark = information["pq_OKStamp"];
    status.frame = information["bg_Frame"];
    status.luckLabel = information["text_Luck"];
    status.timeline = placeRoot.getTimeline();
    if (const ui::Element holder = information.optional("Stamp_node")) {
        const ui::Element stamp(LayoutCache::createNodeAndTimeline(STAMP_FILE_NAME));
        if (stamp) {
            holder.addChild(stamp);
            status.stampTimeline = stamp.getTimeline();
            status.stampSprite = stamp.find<Sprite>("root/pq_sprite");
            if (status.stampSprite)
                status.stampSprite->setVisible(false);
        }
    }
    information.optional("pq_Stamp").hide();
    if (const ui::Element holder = information.optional("pq_ItemIcon")) {
        const auto& items = ConstData::getInstance()->tables().items;
        status.itemIcon = ItemIconNode::create();
        // As with the own item icon, the table's first item only serves the setup and isn't drawn.
        status.itemIcon->setup(ServerObjectType_Item, items.empty() ? 0 : items.front().item_id);
        status.itemIcon->setEnableItemIconDraw(false);
        status.itemIcon->setEnableOptionNodeDraw(false);
        holder.addChild(status.itemIcon);
    }
    for (size_t k = 0; k < status.icons.size(); ++k) {
        status.icons[k]->setVisible(false);
        _addIconPress(status.icons[k], [this, i, k](TouchPhase phase) {
            // Place 1 and member 2 make the tag 12, which _onCharaIconTouched takes apart again.
            _onCharaIconTouched(phase, static_cast<int32_t>(k) + i * 10, false);
        });
    }
    placeRoot.optional("pq_PlayerNum").hide();
    status.index = i;
    // Comes last because it hides and resets the nodes gathered above.
    switchDrawOtherPlayerRecruitStatus(status, true);
}

// The host mark borrows the sprite of the ready mark. It appears only if its picture could be set,
// and stands at the animation's last frame without playing.
void MultiLobbyLayer_Standby::drawParamOtherPlayerHostIcon(LobbyOtherPlayerStatus& status)
{
    Timeline* timeline = status.timeline;
    if (!timeline || !status.readyMark)
        return;
    if (auto* mark = status.readyMark.as<Sprite>(); mark && mark->setPicture(HOST_MARK)) {
        status.readyMark.show();
        timeline->pauseAtEnd("animation_00");
    }
}

// The mark is hidden for a player who isn't ready, and the host's mark is the same node. Callers
// therefore draw the host icon after the standby state.
void MultiLobbyLayer_Standby::drawParamOtherPlayerReady(LobbyOtherPlayerStatus& status, bool ready)
{
    Timeline* timeline = status.timeline;
    if (!timeline)
        return;
    status.readyMark.setVisible(ready);
    if (ready) {
        timeline->stop();
        timeline->play("animation_00");
    }
}

// Going back to recruiting clears what the last player left on show. Taking a place only swaps the
// recruiting text for the item icon; the drawParam functions show the rest from the record.
void MultiLobbyLayer_Standby::switchDrawOtherPlayerRecruitStatus(LobbyOtherPlayerStatus& status, bool recruiting)
{
    const ui::Element placeRoot(status.root);
    placeRoot.optional("//bg_All").setColor(recruiting ? GREY : Rgb{255, 255, 255});
    if (recruiting) {
        for (CharaIconNode* icon : status.icons)
            icon->setVisible(false);
        if (status.itemIcon)
            status.itemIcon->setVisible(false);
        if (status.stampSprite)
            status.stampSprite->setVisible(false);
        placeRoot.optional("pq_PlayerNum").hide();
        // A cleared item no longer counts for the teams, and the next player's item is noticed as
        // a change even if it is the same one.
        status.itemInUse = 0;
        for (const ui::Element* node : {&status.numberSprite, &status.userName, &status.readyMark, &status.frame,
                                        &status.luckLabel, &status.totalLuck})
            node->hide();
        status.recruitText.show();
        status.dots = 0;
        status.dotTimer = 0;
        // No shown position is ever found for 0, so an empty place gets no player number.
        status.playerNumber = 0;
        status.ready = false;
        status.recruitText.setText(messageText(MESSAGE_RECRUITING));
    } else {
        if (status.itemIcon)
            status.itemIcon->setVisible(true);
        status.recruitText.hide();
    }
    status.recruiting = recruiting;
}

void MultiLobbyLayer_Standby::setupLobbyOtherPlayerStateUserDataFromPhotonHash(LobbyOtherPlayerStatus& status,
                                                                               const rooms::Table& table)
{
    if (!table.contains("UD"))
        return;
    status.record.fromHash(rooms::tableOr(table, "UD"));
    // The place has to be taken before the luck is updated below, because items of recruiting
    // places are ignored.
    switchDrawOtherPlayerRecruitStatus(status, false);
    drawParamOtherPlayerChara(status);
    drawParamOtherPlayerTotalLuck(status, status.record.mTotalLuck);
    drawParamOtherPlayerUseItemId(status, status.record.mItemId);
    drawParamOtherPlayerUserName(status, status.record.mUserName);
    status.playerNumber = status.record.mPlayerNr;
    // Every player's charm counts for every team.
    if (status.record.mItemId != status.itemInUse) {
        // Stored before the update, which reads it. The update also publishes the own record, and
        // as that happens only for a changed item, two players don't keep answering each other's
        // records.
        status.itemInUse = status.record.mItemId;
        updateTeamDrawValue(true);
    }
}

void MultiLobbyLayer_Standby::drawParamOtherPlayerChara(LobbyOtherPlayerStatus& status)
{
    for (size_t k = 0; k < status.icons.size(); ++k) {
        const MultiPlay::_UnitData& unit = status.record.mUnits[k];
        CharaIconNode* icon = status.icons[k];
        // A hidden icon takes no press either.
        if (unit.unit.m_unit_id < 1) {
            icon->setVisible(false);
            continue;
        }
        icon->setVisible(true);
        icon->setupIconOnly(unit.unit.m_unit_id);
        // A level below 1 is shown as an empty text.
        icon->setupParamaterOnly(unit.unit.unit_level >= 1 ? std::to_string(unit.unit.unit_level) : "", true);
        icon->setupNewIconOnly(false);
        if (_gameMode == eGameMode::Advent)
            icon->setupEffectiveIconOnly(EffectiveIconEnable_Advent);
    }
}

void MultiLobbyLayer_Standby::drawParamOtherPlayerTotalLuck(LobbyOtherPlayerStatus& status, int32_t luck)
{
    status.frame.show();
    status.luckLabel.show();
    status.totalLuck.show();
    // A negative luck from the record is shown as 0.
    status.totalLuck.setText(std::to_string(std::max(luck, 0)));
}

void MultiLobbyLayer_Standby::drawParamOtherPlayerUserName(LobbyOtherPlayerStatus& status, const std::string& name)
{
    status.userName.show();
    status.userName.setText(name);
}

bool MultiLobbyLayer_Standby::isExistPlayerNrOnDrawPlayerNumberArray(int32_t number) const
{
    return std::ranges::find(_shownNumbers, number) != _shownNumbers.end();
}

void MultiLobbyLayer_Standby::drawParamOtherPlayerUseItemId(LobbyOtherPlayerStatus& status, int32_t itemId)
{
    if (!status.itemIcon)
        return;
    // The id comes from another player's record. Without luck details for it, which includes no
    // item at all, the picture is switched off.
    const bool known = ConstData::getInstance()->getItemDetailUnkaFromItemID(itemId) != nullptr;
    if (known)
        status.itemIcon->setupIconOnly(ServerObjectType_Item, itemId);
    status.itemIcon->setEnableItemIconDraw(known);
}

void MultiLobbyLayer_Standby::setupLobbyOtherPlayerStateStandbyFromPhotonHash(LobbyOtherPlayerStatus& status,
                                                                              const rooms::Table& table)
{
    const bool hasR = table.contains("R");
    const bool hasM = table.contains("M");
    // Tables that carry neither key are about something else and must not reset the ready state.
    if (!hasR && !hasM)
        return;
    // A player's connect status travels as a byte, as the session writes it.
    bool ready = hasR && rooms::byteOr(table, "R") > PLAYER_CONNECT_STATUS_ENTERED + 1;
    // If both keys are there, "M" decides.
    if (hasM)
        ready = rooms::byteOr(table, "M") != 0;
    status.ready = ready;
    drawParamOtherPlayerReady(status, ready);
}

MultiLobbyLayer_Standby::LobbyOtherPlayerStatus*
MultiLobbyLayer_Standby::findPlayerNrMatchOtherPlayerDrawData(int32_t playerNumber)
{
    for (LobbyOtherPlayerStatus& status : _places) {
        if (!status.recruiting && status.playerNumber == playerNumber)
            return &status;
    }
    return nullptr;
}

// Places fill from the front; null means that none is free.
MultiLobbyLayer_Standby::LobbyOtherPlayerStatus* MultiLobbyLayer_Standby::findRecruitingOtherPlayerDrawData()
{
    for (LobbyOtherPlayerStatus& status : _places) {
        if (status.recruiting)
            return &status;
    }
    return nullptr;
}

// Takes the first free slot: adding 7 to 3, -1, 5, -1 gives 3, 7, 5, -1. It doesn't look for the
// number first, so callers check with isExistPlayerNrOnDrawPlayerNumberArray to avoid a double
// entry.
bool MultiLobbyLayer_Standby::setDrawPlayerNumber(int32_t number)
{
    for (int32_t& slot : _shownNumbers) {
        if (slot == -1) {
            slot = number;
            return true;
        }
    }
    return false;
}

bool MultiLobbyLayer_Standby::deleteDrawPlayerNumber(int32_t number)
{
    for (int32_t& slot : _shownNumbers) {
        if (slot == number) {
            // The slot is emptied and the later ones aren't moved up, so the remaining players
            // keep their displayed numbers.
            slot = -1;
            return true;
        }
    }
    return false;
}

void MultiLobbyLayer_Standby::setUIPlayerNumber(const ui::Element& sprite, int32_t number)
{
    if (!sprite)
        return;
    if (number == -1) {
        sprite.hide();
        return;
    }
    sprite.show();
    // The number is part of the picture's name: 2 loads 14_2P.png.
    if (auto* picture = sprite.as<Sprite>())
        picture->setPicture(fmt::format("menu/14_multi/ui_14_multi/14_{}P.png", number));
}

void MultiLobbyLayer_Standby::updateDrawPlayerNumber()
{
    const auto positionOf = [this](int32_t number) {
        for (size_t i = 0; i < _shownNumbers.size(); ++i) {
            // Positions are shown from 1: with 3, 7, -1, -1 in the slots, player 7 is shown as 2.
            // The test for a number above 0 keeps -1 from matching a free slot.
            if (_shownNumbers[i] == number && number > 0)
                return static_cast<int32_t>(i) + 1;
        }
        return -1;
    };
    setUIPlayerNumber(_root.optional("OwnTeamInformation/pq_PlayerNum_sprite"),
                      positionOf(session().getLocalPlayerNr()));
    for (LobbyOtherPlayerStatus& status : _places)
        setUIPlayerNumber(status.numberSprite, status.recruiting ? -1 : positionOf(status.playerNumber));
}

void MultiLobbyLayer_Standby::updateOtherPlayerRecruitText(float dt)
{
    for (LobbyOtherPlayerStatus& status : _places) {
        if (!status.recruiting)
            continue;
        status.dotTimer += dt;
        if (status.dotTimer < DOT_SECONDS)
            continue;
        // Starting again from zero drops any time beyond the second, so a long frame adds one dot
        // and not several.
        status.dotTimer = 0;
        // The dots run 0, 1, 2, 3 and then start over at 0.
        status.dots = status.dots >= MOST_DOTS ? 0 : status.dots + 1;
        std::string text = messageText(MESSAGE_RECRUITING);
        for (int32_t n = 0; n < status.dots; ++n)
            text += messageText(MESSAGE_DOT);
        status.recruitText.setText(text);
    }
}
