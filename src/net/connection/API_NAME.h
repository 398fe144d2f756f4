/*
 * Declares the command strings as external constants whose text is defined elsewhere, so a new
 * command needs a declaration here and exactly one definition, or its use fails to link.
 * ServerAPICall::setPostData and HttpContext::createAPIRequest take a command as a plain
 * std::string, so the compiler cannot notice when one constant is used in place of another. The
 * strings may be built at run time during start-up; initialisers of global objects in other source
 * files must not read them, because the order between source files is not fixed.
 */
#pragma once

#include <string>

/// The commands by the names that the server knows them under, misspellings included.
namespace API_NAME {

// Signing in, and the tutorial
extern const std::string TOLVA_SESSION_CREATE;
extern const std::string TOLVA_SESSION_UPDATE;
// A native token, an access token and a device token each have commands of their own in this
// group; the word they share does not make them interchangeable.
extern const std::string GET_NATIVE_TOKEN;
extern const std::string GAME_START;
extern const std::string GET_GAME_PARAM;
extern const std::string REGISTER_USER;
extern const std::string GET_ACCESS_TOKEN;
extern const std::string GET_ALL_USER_DATA;
extern const std::string GET_FREQ_USED_USER_DATA;
// Separate from GET_ALL_USER_DATA, GET_FREQ_USED_USER_DATA and GET_USER_INFO. Code that reads the
// answer of one cannot assume that another carries the same fields.
extern const std::string GET_USER_DATA;
extern const std::string GET_USER_INFO;
extern const std::string UPDATE_LOGIN_INFO;
extern const std::string PEOPLE_LOGIN_CREATE;
extern const std::string TRANSFER_USER_INFO;
extern const std::string DEVICE_TOKEN_SET;
extern const std::string DEVICE_TOKEN_DELETE;
extern const std::string SET_TUTORIAL_STEP;
// Step and progress are two commands, so changing how one is sent leaves the other as it was.
extern const std::string SET_TUTORIAL_PROGRESS;

// Home
extern const std::string GET_HOME_INFO;
extern const std::string GET_HELPER_LIST;

// Stages
extern const std::string EXEC_STAGE_START;
// This family says START where the later ones say BEGIN, which matters when searching for every
// place that opens a stage.
extern const std::string EXEC_STAGE_END;
extern const std::string EXEC_STAGE_CONTINUE;
extern const std::string EXEC_STAGE_GIVEUP;
extern const std::string SAVE_TURN_INFO;
extern const std::string BEGIN_HIGHLY_EFFECTIVE_STAGE;
// This family has a begin and an end but, unlike the plain stages above, no continue or give-up of
// its own.
extern const std::string END_HIGHLY_EFFECTIVE_STAGE;
extern const std::string HIGHLY_EFFECTIVE_MULTI_ADVANCE_LOT;
// The trio of lot, begin and end for several players exists three times: here, under ADVENT_MULTI
// and among the MULTI commands. A change to the shared flow has to be checked against all three.
extern const std::string HIGHLY_EFFECTIVE_MULTI_BEGIN_STAGE;
extern const std::string HIGHLY_EFFECTIVE_MULTI_END_STAGE;

// The descent event
extern const std::string ADVENT_GET_JOIN_USER_STATE;
extern const std::string ADVENT_BEGIN_STAGE;
extern const std::string ADVENT_END_STAGE;
// Continue and give-up exist once for this event; the ADVENT_MULTI names below have no
// counterparts to them.
extern const std::string ADVENT_CONTINUE;
extern const std::string ADVENT_GIVEUP;
extern const std::string ADVENT_MULTI_ADVANCE_LOT;
extern const std::string ADVENT_MULTI_BEGIN_STAGE;
extern const std::string ADVENT_MULTI_END_STAGE;

// The live event
extern const std::string LIVE_GET_USER_DATA;
extern const std::string LIVE_GET_SCORE_BONUS_LIST;
extern const std::string LIVE_GET_RANKING;
extern const std::string LIVE_GET_RECORD;
extern const std::string LIVE_BEGIN_STAGE;
extern const std::string LIVE_END_STAGE;
// There is a give-up here but no continue, and the word order differs from ADVENT_GIVEUP, so the
// name cannot be formed by swapping the prefix.
extern const std::string LIVE_STAGE_GIVEUP;
extern const std::string LIVE_BUY_EVENT_TICKET;
extern const std::string LIVE_GET_RANKING_TEAM_INFO;

// Characters and teams
extern const std::string GET_USER_UNIT_LIST;
extern const std::string UPDATE_USER_UNIT_TEAM;
// Reading and updating a team are separate commands whose names differ in the verb alone; a mix-up
// still compiles.
extern const std::string GET_USER_UNIT_TEAM;
extern const std::string EXEC_USER_UNIT_ENHANCE;
extern const std::string EXEC_USER_UNIT_AWAKEN;
extern const std::string SET_RENTAL_UNIT;
extern const std::string GET_RENTAL_UNIT_BONUS;
// GET and RECEIVE are a pair here, as they are for presents below; calling one does not stand in
// for the other.
extern const std::string RECEIVE_RENTAL_UNIT_BONUS;

// Accessories
extern const std::string GET_USER_ACCESSORY;
extern const std::string EQUIP_ACCESSORY;
extern const std::string EXEC_ACCESSORY_EVOLUTION;
extern const std::string EXEC_ACCESSORY_SELL;
extern const std::string EXEC_ACCESSORY_STRENGTH;
extern const std::string EXEC_ACCESSORY_LOCK;

// Presents and exchanges
extern const std::string GET_PRESENT;
extern const std::string RECEIVE_PRESENT;
extern const std::string DELETE_PRESENT;
extern const std::string UNIT_TO_CURRENCY_CONV;
extern const std::string LIST_EXCHANGEABLE_REWARD;
// Rewards and products each have a listing and an exchange command. Keep the pairs together: an
// entry listed by one pair belongs with that pair's exchange.
extern const std::string EXCHANGE_WITH_REWARD;
extern const std::string LIST_EXCHANGEABLE_PRODUCT;
extern const std::string EXCHANGE_IN_GAME_CURRENCY_WITH_PRODUCT;

// News and missions
extern const std::string GET_NEWS_LIST;
extern const std::string GET_NEWS_DETAIL;
extern const std::string LIST_DAILY_MISSION;
extern const std::string RECEIVE_DAILY_MISSION_REWARD;
// The single and the _ALL form are different commands, not one command with a flag. Daily, master,
// event daily and event master missions each repeat the same three: list, receive, receive all.
extern const std::string RECEIVE_DAILY_MISSION_REWARD_ALL;
extern const std::string LIST_MASTER_MISSION;
extern const std::string RECEIVE_MASTER_MISSION_REWARD;
extern const std::string RECEIVE_MASTER_MISSION_REWARD_ALL;
extern const std::string LIST_EVENT_DAILY_MISSION;
extern const std::string RECEIVE_EVENT_DAILY_MISSION_REWARD;
extern const std::string RECEIVE_EVENT_DAILY_MISSION_REWARD_ALL;
extern const std::string LIST_EVENT_MASTER_MISSION;
extern const std::string RECEIVE_EVENT_MASTER_MISSION_REWARD;
extern const std::string RECEIVE_EVENT_MASTER_MISSION_REWARD_ALL;
// Bingo missions have a listing alone in this group, without the receive commands of the other
// four kinds.
extern const std::string LIST_BINGO_MISSION_LIST;

// Items, profile and options
extern const std::string GET_USER_ITEM_LIST;
extern const std::string SELL_ITEM;
extern const std::string RECOVER_STAMINA;
extern const std::string SET_USER_NAME;
extern const std::string OPTION_LOAD;
extern const std::string OPTION_UPDATE;
// Resetting options is a command of its own, separate from sending an update.
extern const std::string OPTION_SET_DEFAULT;
extern const std::string SET_BIRTH_DATE;
extern const std::string SET_TITLE;
extern const std::string GET_TITLE_LIST;

// The shop
extern const std::string RECEIVE_LIST_SHOP_MENU;
extern const std::string NOTIFY_PURCHASE_TRANSACTION_START;
// Callers must use the identifier exactly as spelled; renaming it would not alter the text that is
// sent, which lives in the definition.
extern const std::string DEPOSITE_PURCHASED_IN_GAME_ITEMS;

// Friends
extern const std::string EXEC_FRIEND_SEARCH;
extern const std::string EXEC_FRIEND_REQUEST;
extern const std::string GET_FRIEND_LIST;
extern const std::string UPDATE_FRIEND_STATUS;
// Not the same as CANCEL_REQUESTED_FRIEND below, although both names speak of cancelling.
extern const std::string UPDATE_FRIEND_STATUS_CANCEL;
extern const std::string GET_FRIEND_WAIT_LIST;
// Two waiting lists exist, and MY is all that tells their names apart.
extern const std::string GET_FRIEND_MY_WAIT_LIST;
extern const std::string CANCEL_REQUESTED_FRIEND;

// Playing together
extern const std::string MULTI_GET_ROOM_LIST;
extern const std::string MULTI_CREATE_ROOM;
extern const std::string MULTI_JOIN_ROOM;
extern const std::string MULTI_RELEASE_ROOM;
extern const std::string MULTI_LEAVE_ROOM;
extern const std::string MULTI_SEARCH_ROOM;
extern const std::string SEND_MULTI_INVITE;
extern const std::string MULTI_SEND_RANDOM_INVITE;
extern const std::string MULTI_GET_RANDOM_INVITE;
extern const std::string MULTI_JOIN_RANDOM_INVITE;
extern const std::string MULTI_ADVANCE_LOT;
extern const std::string MULTI_PLAY_BEGIN;
extern const std::string MULTI_PLAY_END;
extern const std::string MULTI_PLAY_CONTINUE;
// With begin, end and continue this completes a set parallel to EXEC_STAGE_*, kept apart from the
// commands that manage the room.
extern const std::string MULTI_PLAY_GIVEUP;
extern const std::string MULTI_SET_EXIST_USER;
extern const std::string MULTI_COMEBACK_NOTIFICATION;
extern const std::string MULTI_INVITE_LINE_UP_CREATE_URL;
extern const std::string MULTI_INVITE_LINE_GET_ROOM_NO;

// The ranked battle
extern const std::string BATTLE_GET_USER_DATA;
extern const std::string BATTLE_GET_OPPONENT;
extern const std::string BATTLE_BEGIN_STAGE;
// The battle has begin and end commands but neither a continue nor a give-up.
extern const std::string BATTLE_END_STAGE;
extern const std::string BATTLE_GET_POINT;
extern const std::string BATTLE_RECOVER_POINT;
extern const std::string BATTLE_GET_FUN_BONUS_LOG;
extern const std::string BATTLE_GET_RECORD;
extern const std::string BATTLE_GET_RANKING;
extern const std::string BATTLE_JOIN_BATTLE;

// Gacha
extern const std::string GACHA_GET_DETAIL_LIST;
extern const std::string GACHA_EXECUTE;
// Each kind of draw has its own execute command, so the caller has to choose the constant by kind.
extern const std::string GACHA_EXECUTE_STEPUP_GACHA;
extern const std::string GACHA_GET_PROBABILITY_LIST;
extern const std::string GACHA_EXECUTE_NORMAL_GACHA;
extern const std::string GACHA_EXECUTE_DEFINITE_GACHA;

// The server's test tools
extern const std::string DEBUG_SET_ALL_UNIT;
// Commands from here on share the DEBUG_ prefix, which keeps them apart from similar names above,
// such as DEBUG_SET_RANDOM_INVITE and MULTI_SEND_RANDOM_INVITE.
extern const std::string DEBUG_SET_RANDOM_INVITE;
extern const std::string DEBUG_SET_USER_LEVEL_NUM;
extern const std::string DEBUG_SET_DISKS_NUM;
extern const std::string DEBUG_SET_CHIPS_NUM;
extern const std::string DEBUG_SET_STAMINA;
extern const std::string DEBUG_ADD_ACCESSORY;
extern const std::string DEBUG_ADD_ITEM;
extern const std::string DEBUG_ADD_UNIT;
extern const std::string DEBUG_ADD_UNIT_PIECE;
extern const std::string DEBUG_ADD_STAMINA;
extern const std::string DEBUG_SEND_MESSAGE;
extern const std::string DEBUG_SET_LIVE_EVENT_TICKET;
extern const std::string DEBUG_SET_TUTORIAL_FLAG;
extern const std::string DEBUG_SET_YESTERDAY_LOGIN;
extern const std::string DEBUG_SET_CURRENCY;
extern const std::string DEBUG_SET_USER_FAN_COUNT;
extern const std::string DEBUG_SET_USER_EVENT_POINT;
extern const std::string DEBUG_SET_USER_LOGIN_DAY_COUNT;
extern const std::string DEBUG_SET_USER_OPEN_ALL_STAGE;
extern const std::string DEBUG_SET_OPEN_TARGET_STAGE;
extern const std::string DEBUG_SET_UNIT_EXP;
extern const std::string DEBUG_SET_ALL_UNIT_LEVEL_NUM;
extern const std::string DEBUG_UPDATE_SP_LB_GRANT_COUNT;
extern const std::string DEBUG_SET_USER_LOGIN_RECORD;
extern const std::string DEBUG_SET_FIRST_TIME_MATCH;
extern const std::string DEBUG_SET_BATTLE_COUNT;

}  // namespace API_NAME
