// The answers that report the account as a whole.

#include "data/master/ConstData.h"
#include "data/master/MasterTables.h"
#include "server/areas/Deeds.h"
#include "server/areas/Friends.h"
#include "server/areas/Gacha.h"
#include "server/areas/Player.h"
#include "server/areas/Presents.h"
#include "server/areas/Rooms.h"
#include "server/areas/Teams.h"
#include "server/areas/Tutorial.h"
#include "server/areas/Units.h"
#include "server/areas/stages/StageRecords.h"
#include "server/frame/Area.h"

namespace server {

namespace {

// Also serves as the first part of possessions, so a member added here appears in the two large
// answers as well.
Object getUserData(Call& call)
{
    return {{"u_user", player::json(call)}};
}

Object getUserItemList(Call& call)
{
    // The last argument names the id in each entry. Items use m_item_id here, while possessions
    // lists jewels under m_item_data_id.
    return {{"user_items", assets::list(call, ServerObjectType_Item, "m_item_id")}};
}

Object possessions(Call& call)
{
    // The shared body of getAllUserData and getFreqUsedUserData. It starts from the answers of two
    // smaller commands, so that the same data has the same form wherever the game reads it.
    return getUserData(call)
        .merge(getUserItemList(call))
        .merge({{"unit_exp", assets::list(call, ServerObjectType_Jewel, "m_item_data_id")},
                {"user_accessory", units::accessoriesJson(call)},
                {"u_unit", units::json(call)},
                {"u_team", teams::json(call)},
                {"stage_info_list", stages::recordsJson(call)}});
}

Object getAllUserData(Call& call)
{
    // Here the invitations are a list inside multi_invite, and an empty list is still sent.
    // getHomeInfo sends a single invitation instead.
    return possessions(call).merge({{"friend_list", friends::list(call)},
                                    {"multi_invite", Object{{"random_invite", lobby::listRandomInvitations(call)}}},
                                    {"user_tutorial_step", tutorial::step(call)}});
}

Object getFreqUsedUserData(Call& call)
{
    // Friends, invitations and the tutorial step are left out of this answer; only the number of
    // players met is added to the possessions.
    return possessions(call).set("multi_first_time_num", lobby::countPlayersMet(call));
}

Object getUserInfo(Call& call)
{
    Array staminaItems;
    for (const ItemDataBase& item : call.master.tables().items) {
        // Goes through the master table and not through what the player holds, so every stamina
        // item is listed, also those with a num of 0.
        if (item.effect_type == ItemDataBase::StaminaMedicine)
            staminaItems.push_back(
                Object{{"item_id", item.item_id}, {"num", assets::count(call, ServerObjectType_Item, item.item_id)}});
    }
    // busho_num is the length of the same list that u_unit sends, so the two cannot disagree. It
    // costs building the whole list, with its lookups for each character.
    return {{"user_info", player::json(call).merge({{"busho_num", units::json(call).size()},
                                                    {"accesory_num", units::countAccessories(call)},
                                                    {"stamina_item", staminaItems},
                                                    {"friend_num", friends::count(call)},
                                                    {"login_total_count", deeds::count(call, Deed::LogIn)},
                                                    {"stage_mission_complete_num", stages::countCompleted(call)}})}};
}

Object getHomeInfo(Call& call)
{
    // These four members are sent every time, the free draw as 1 or 0; random_invite is added only
    // when there is an invitation.
    Object answer{{"friend_data", friends::list(call)},
                  {"friend_wait_data", friends::waiting(call)},
                  {"free_gacha_flg", gacha::hasFreeDraw(call) ? 1 : 0},
                  {"message_cnt", presents::countWaiting(call)}};
    // The newest invitation to a room, which the menu offers.
    if (const Array invitations = lobby::listRandomInvitations(call); !invitations.empty())
        answer.set("random_invite", invitations.front());
    return answer;
}

const Command commands[] = {
    {"getAllUserData", getAllUserData}, {"getFreqUsedUserData", getFreqUsedUserData},
    {"getUserData", getUserData},       {"getUserItemList", getUserItemList},
    {"getUserInfo", getUserInfo},       {"getHomeInfo", getHomeInfo},
};

}  // namespace

}  // namespace server
