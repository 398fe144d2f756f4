// The first login of each game day moves every running campaign on by one day, and sends that day's gift.

#include "data/master/ConstData.h"
#include "data/master/MasterTables.h"
#include "server/areas/Deeds.h"
#include "server/areas/Exchanges.h"
#include "server/areas/Player.h"
#include "server/areas/Presents.h"
#include "server/frame/Area.h"
#include "server/frame/Calendar.h"

#include <fmt/format.h>

#include <algorithm>

namespace server {

namespace {

constexpr int32_t VETERAN_DAYS = 9;

const Schema schema("login bonus", {R"(
    CREATE TABLE login_bonuses (
        user_id INTEGER NOT NULL REFERENCES accounts,
        bonus_id INTEGER NOT NULL,
        day INTEGER NOT NULL,
        PRIMARY KEY (user_id, bonus_id));
)"});

/// Answers the day that was reached. After its last day a campaign starts over.
int32_t advance(Context& c, const LoginBonus& campaign, const std::vector<const LoginBonusGroup*>& days)
{
    const int32_t lastDay = std::ranges::max(days, {}, &LoginBonusGroup::day)->day;
    const int32_t day =
        c.db.row("INSERT INTO login_bonuses VALUES (?, ?, 1) ON CONFLICT DO UPDATE SET day = day % ? + 1 RETURNING day",
                 c.userId, campaign.id, std::max(1, lastDay))
            ->integer("day");

    presents::Present gift{.title = fmt::format("Login bonus, day {}", day),
                           .message = "Thank you for coming tonight!"};
    for (const LoginBonusGroup* entry : days) {
        if (entry->day != day)
            continue;
        for (const LoginBonusReward* reward : c.master.getLoginBonusRewardListFromRewardId(entry->reward_group))
            gift.contents.push_back(assets::of(reward->type, reward->value, reward->num));
    }
    if (!gift.contents.empty())
        presents::send(c, gift);
    return day;
}

Array beginDay(Context& c)
{
    deeds::note(c, Deed::LogIn);
    Array bonuses;
    for (const LoginBonus& campaign : c.master.tables().loginBonuses) {
        const auto days = c.master.getLoginBonusGroupListFromGroupId(campaign.m_login_bonus_group);
        if (!days.empty() && isWithin(c.now, campaign.start_datetime, campaign.end_datetime))
            bonuses.push_back(Object{{"m_login_bonus_id", campaign.id}, {"day", advance(c, campaign, days)}});
    }
    return bonuses;
}

/// The number by which support knows the player, which the game keeps from each login.
std::string tagName(const Context& c)
{
    return fmt::format("ORV{}", player::auid(c.userId));
}

Object updateLoginInfo(Call& call)
{
    call.db.run("UPDATE players SET last_login_at = ? WHERE user_id = ?", call.now, call.userId);
    const bool isNewDay = deeds::count(call, Deed::LogIn, gameDay(call.now)) == 0;
    return {{"login_bonus_data", isNewDay ? beginDay(call) : Array()},
            {"sp_login_bonus_data", isNewDay ? exchanges::deliverBoughtBonuses(call) : Array()},
            {"tag_name", tagName(call)}};
}

const Command command("updateLoginInfo", updateLoginInfo);

/// A veteran has come on nine nights of every campaign, so that the next login ends the first card.
const Fixture veteran("veteran", 50, [](Context& c) {
    for (const LoginBonus& campaign : c.master.tables().loginBonuses)
        c.db.run("INSERT OR REPLACE INTO login_bonuses VALUES (?, ?, ?)", c.userId, campaign.id, VETERAN_DAYS);
});

const AccountValue values[] = {
    {"logins", [](Context& c, int64_t) { return deeds::count(c, Deed::LogIn); }},
    {"login_bonus_day", "SELECT day FROM login_bonuses WHERE user_id = ?1 AND bonus_id = ?2"},
    {"tag_name", [](Context& c, int64_t) { return tagName(c); }},
};

}  // namespace

}  // namespace server
