/*
 * Holds the rows from which battle scripts and their messages are built, with the code that passes
 * them through a JSON archive. Commands and messages come as a plain struct with the data and a
 * derived one that adds serialize and a sender id. That id packs a row's two numbers into one
 * through scriptSenderId, so that a report can name the row it belongs to.
 */
#pragma once

#include "battle/engine/script/ScriptTypes.h"
#include "data/json/Json.h"

/// Names a row of a script or a line of a message.
constexpr int32_t scriptSenderId(int32_t id, int32_t subId)
{
    // Row 2 of script 3 gives 3 * 65536 + 2 = 196610. The product is unsigned, so a large id wraps
    // round instead of overflowing a signed number; from 32768 on the result is negative. Ids stay
    // distinct while both parts lie between 0 and 65535: sub id 65536 of id 1 would equal sub id 0
    // of id 2.
    return static_cast<int32_t>(static_cast<uint32_t>(id) * 65536 + static_cast<uint32_t>(subId));
}

/// Says when a script starts.
struct CScriptTrigger {
    static constexpr int32_t ANY_STAGE = -1;
    // Free to mean any boss because real numbers start at 1.
    static constexpr int32_t ANY_BOSS = 0;

    int32_t stage_id = ANY_STAGE;
    int32_t boss_no = ANY_BOSS;  ///< from 1
    eScriptTriggerType trigger_type = SCRIPT_TRIGGER_NONE;
    int32_t trigger_val = 0;
    int32_t script_id = 0;
    int32_t reuse = 0;  ///< 0: once a battle
    int32_t parallel = 0;

    // Not passed to the archive below, so it is a mark of the running program and starts as false
    // in a new record.
    bool used = false;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, stage_id, boss_no, trigger_type, trigger_val, script_id, reuse);
        JSON_OPTIONAL(ar, parallel);
    }
};

struct st_script_command {
    int32_t script_id = 0;
    int32_t sub_id = 0;
    eScriptCommandType cmd_type = SCRIPT_CMD_NONE;
    int32_t cmd_value1 = 0;
    int32_t cmd_value2 = 0;
    std::string cmd_string1;
    std::string cmd_string2;
    int32_t wait_val = 0;  ///< milliseconds
};

// The sender id is worked out from the two key members at each call, so it cannot disagree with
// them.
struct CScriptCommand : st_script_command {
    int32_t getSenderId() const { return scriptSenderId(script_id, sub_id); }
    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, script_id, sub_id, cmd_type, cmd_value1, cmd_value2, cmd_string1, cmd_string2, wait_val);
    }
};

struct st_script_message {
    int32_t msg_id = 0;
    int32_t sub_id = 0;
    int32_t icon_id = 0;
    int32_t icon_bg_id = 0;
    std::string message;
    std::string img_name;  ///< only a marker: the picture is the one that the command names
    int32_t wait_flg = 0;
};

struct CScriptMessage : st_script_message {
    int32_t getSenderId() const { return scriptSenderId(msg_id, sub_id); }
    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, msg_id, sub_id, icon_id, icon_bg_id, message, img_name, wait_flg);
    }
};
