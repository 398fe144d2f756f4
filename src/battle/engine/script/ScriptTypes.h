#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Node;
}

/// The custom events between the battle script and the screen.
namespace ScriptEvent {
inline constexpr const char* TRIGGER = "script_event_trigger";                    ///< ScriptTriggerData
inline constexpr const char* COMMAND = "script_event_command";                    ///< ScriptCommandData
inline constexpr const char* COMMAND_TO_LAYER = "script_event_command_to_layer";  ///< ScriptCommandData
}  // namespace ScriptEvent

/// What can start a script, or end one's wait. The comments give the values.
enum eScriptTriggerType : int32_t {
    SCRIPT_TRIGGER_NONE = 0,
    SCRIPT_TRIGGER_STAGE_START = 1,  ///< stage id
    SCRIPT_TRIGGER_PART_START = 3,   ///< part index
    SCRIPT_TRIGGER_SETTING_END = 4,
    SCRIPT_TRIGGER_TOUCH = 7,
    SCRIPT_TRIGGER_BOSS_MSG_END = 8,
    SCRIPT_TRIGGER_FADE_END = 13,     ///< 0, sender
    SCRIPT_TRIGGER_COMMAND_END = 14,  ///< command type, sender
    SCRIPT_TRIGGER_TOUCH_WINDOW = 15,
    SCRIPT_TRIGGER_TURN_START = 21,  ///< the turn's number, from here to BEFORE_TURN_END; fevers count themselves
    SCRIPT_TRIGGER_FEVER_START = 22,
    SCRIPT_TRIGGER_ATTACK_START = 23,
    SCRIPT_TRIGGER_ENEMY_START = 24,
    SCRIPT_TRIGGER_BEFORE_TURN = 31,
    SCRIPT_TRIGGER_BEFORE_FEVER = 32,
    SCRIPT_TRIGGER_BEFORE_ATTACK = 33,
    SCRIPT_TRIGGER_BEFORE_ENEMY = 34,
    SCRIPT_TRIGGER_BEFORE_TURN_END = 35,
    SCRIPT_TRIGGER_OPENING_END = 36,
    SCRIPT_TRIGGER_TUTORIAL_STEP = 41,  ///< step, sender, whether it reported the step's beginning, success
};

/// docs/battle-scripts.md has the parameters of each.
enum eScriptCommandType : int32_t {
    SCRIPT_CMD_NONE = 0,
    SCRIPT_CMD_WAIT = 1,
    SCRIPT_CMD_MOVE_HOME = 3,
    SCRIPT_CMD_HIDE_GAME = 7,
    SCRIPT_CMD_INPUT_FILTER = 8,
    SCRIPT_CMD_FEVER_LOCK = 9,
    SCRIPT_CMD_FADE_IN = 11,
    SCRIPT_CMD_FADE_OUT = 12,
    SCRIPT_CMD_DISP_GRAPHIC = 13,
    SCRIPT_CMD_HIDE_GRAPHIC = 14,
    SCRIPT_CMD_DISP_MSG_GRAPHIC = 15,
    SCRIPT_CMD_HIDE_MSG_GRAPHIC = 16,
    SCRIPT_CMD_FILTER = 17,
    SCRIPT_CMD_BOSS_MSG = 21,
    SCRIPT_CMD_TUTORIAL_MSG = 22,
    SCRIPT_CMD_TUTORIAL_MSG_OFF = 23,
    SCRIPT_CMD_CENTER_MSG = 24,
    SCRIPT_CMD_CENTER_MSG_OFF = 25,
    SCRIPT_CMD_EFFECT_TEXT = 26,
    SCRIPT_CMD_CHANGE_BOSS_MSG = 28,
    SCRIPT_CMD_EFFECT = 31,
    SCRIPT_CMD_EFFECT_OFF = 32,
    SCRIPT_CMD_QUAKE = 33,
    SCRIPT_CMD_PLAYER_EXIT = 34,
    SCRIPT_CMD_TURN_START_DIRECTION = 35,
    SCRIPT_CMD_SETUP_BG = 36,
    SCRIPT_CMD_SET_FEVER_GAUGE = 44,
    SCRIPT_CMD_CALL_SKILL_PLAYER = 45,
    SCRIPT_CMD_CALL_SKILL_ENEMY = 46,
    SCRIPT_CMD_SET_TURN_TIME = 47,
    SCRIPT_CMD_REMOVE_INSPIRATION = 48,
    SCRIPT_CMD_SET_SKILL_GAUGE = 49,
    SCRIPT_CMD_SOUND = 51,
    SCRIPT_CMD_SET_MUSIC_LEVEL = 52,
    SCRIPT_CMD_SET_VOLUME = 53,
    SCRIPT_CMD_SET_MUSIC_BLOCK = 54,
    SCRIPT_CMD_PLAY_VOICE = 55,
    SCRIPT_CMD_PLAY_SYS_BGM = 56,
    SCRIPT_CMD_SET_ENEMY_PARAM = 61,
    SCRIPT_CMD_SET_PLAYER_PARAM = 62,
    SCRIPT_CMD_TUTORIAL_STEP = 71,
};

/// From the front: Dialog, Fade, Speech, InputGuard, Cover, Base, Back.
enum class eScriptDrawLayer : int32_t { Base, Dialog, Fade, Speech, InputGuard, Cover, Back };

/// `Held` is the full colour that a fade out leaves.
enum class eScriptFadeType : int32_t { None, In, Out, Held };
enum class eScriptFadeColor : int32_t { Black, White };
enum class eScriptSetParamId : int32_t { Hp = 1, Attack, Defence, Heal, NoLeaderSkill = 11 };

struct ScriptCommandData {
    /// 0 when there is no such value.
    int32_t getValue(size_t index) const { return index < values.size() ? values[index] : 0; }

    eScriptCommandType type = SCRIPT_CMD_NONE;
    int32_t senderId = 0;  ///< the row that the command came from; the trigger of its end carries it back
    std::vector<int32_t> values;
    std::string text;
    engine::Node* node = nullptr;
};

struct ScriptTriggerData {
    eScriptTriggerType type = SCRIPT_TRIGGER_NONE;
    std::vector<int32_t> values;
    std::string text;
    void* data = nullptr;
};
