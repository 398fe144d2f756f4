#pragma once

#include "data/master/AssetObjectData.h"
#include "server/frame/Call.h"

/// Gives and takes anything that a player can own. Disks, chips and stamina have no id; a character or its pieces are
/// named by any of its forms.
namespace server::assets {

using Asset = AssetObjectData;

enum Medal : int32_t { Bronze = 1, Silver = 2, Gold = 3 };

/// What a character that is owned already turns into.
constexpr int32_t PIECES_FOR_DUPLICATE = 10;

/// From the plain integers of a table.
inline Asset of(int32_t type, int32_t id, int32_t num)
{
    return {static_cast<eServerObjectType>(type), id, num};
}

/// The parts of a row of "m_reward".
std::vector<Asset> ofReward(const Context& context, int32_t rewardId);

int32_t count(Context& context, eServerObjectType type, int32_t id = 0);
/// What the player has no room for goes to the present box.
void grant(Context& context, Asset asset);
void grant(Context& context, const std::vector<Asset>& assets);
/// Refuses with `CannotAfford`. Free disks go before paid ones. Characters and accessories cannot be charged.
void charge(Context& context, Asset asset);

// The disks that were bought in the store, which `count` includes.
int32_t countPaidDisks(Context& context);
void grantPaidDisks(Context& context, int32_t num);
void chargePaidDisks(Context& context, int32_t num);

/// Everything of a counted type that the player holds, as objects with the id under that key, and "num".
Array list(Context& context, eServerObjectType type, const char* idKey);

}  // namespace server::assets
