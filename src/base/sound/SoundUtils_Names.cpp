/*
 * Turns the indices of music, effects and voices into cue names and back. One constant table holds
 * the names of all three kinds in a row, and three views cut it into groups, so that an index
 * counts from the start of its own group. The public methods only pick the group and convert the
 * enum, while nameAt and indexOf do the lookup. Nothing here changes at run time, so the calls
 * need no order and no SoundManager.
 */
#include "base/sound/SoundUtils.h"

#include <algorithm>
#include <span>

namespace {

// Null entries mark where a group begins or ends.
// clang-format off
constexpr const char* CUE_NAMES[] = {
    // music
    nullptr, nullptr, "bgm_menu", "bgm_title", "bgm_map", "bgm_result", "bgm_gacha", "bgm_event", "bgm_scene_03",
    "bgm_scene_05", "bgm_scene_10", "bgm_scene_10b", "bgm_scene_01", "bgm_scene_03b", nullptr, nullptr, "bgm_stg",
    "se_line", nullptr, nullptr, "bgm_movie", nullptr, nullptr,
    // effects
    nullptr, nullptr, "SE_SYS_CANSEL", "SE_SYS_OK", "SE_SYS_START", "SE_SYS_KIRIKAE", "SE_SYS_POPUP",
    "SE_SYS_TAP_SELECT", "SE_SYS_MENU_OPEN", "SE_SYS_MENU_CLOSE", "SE_SYS_BSY_POPUP", "SE_SYS_SRC_TAP",
    "SE_SYS_DISC_TAP", "SE_SYS_SYUTUZIN", "SE_SYS_BSY_SELECT", "SE_SYS_BSY_DECIDE", "SE_SYS_GOHAN", "SE_SYS_KOBAN",
    "SE_SYS_SOBI_DECIDE", "SE_SYS_ACC_STUP", "SE_SYS_ACC_EVOL", "SE_SYS_ACC_SELL", "SE_SYS_AMAP_OPEN",
    "SE_SYS_AREA_SELE", "SE_SYS_AREA_DECIDE", "SE_SYS_STG_WALK_LP", "SE_SYS_STG_DECIDE", "SE_SYS_KOBAN_FALL",
    "SE_SYS_GCHA_1ST", "SE_SYS_GCHA_SMOKE", "SE_SYS_GCHA_CHEER", "SE_SYS_GCHA_HANDSUP", "SE_SYS_GCHA_JUMP",
    "SE_SYS_GCHA_CUTIN", "SE_SYS_GCHA_SOUL", "SE_SYS_GCHA_N", "SE_SYS_GCHA_R", "SE_SYS_GCHA_SR", "SE_SYS_RES_STAR",
    "SE_SYS_RES_STAMP", "SE_SYS_RES_GUP", "SE_SYS_RES_LVUP", "SE_SYS_RES_UEXP", "SE_SYS_RES_TRES", "JNG_STUP",
    "JNG_LVUP", "JNG_MISSION_GET", "JNG_MISSION_COMP", "JNG_RANKUP", "JNG_CLEAR_STG", "JNG_CLEAR_AREA",
    "SE_SYS_GCHA_ZAWAWA", "SE_SYS_NEWSTAGE", "SE_SYS_NEWSTAGE_10", "SE_SYS_NEWAREA", "SE_SYS_AREASTAMP", "SE_SYS_STAMP",
    "JNG_LUCKUP", "JNG_AWAKE", "SE_SYS_MENU_ADD", "SE_SYS_GCHA_OUT", "SE_SYS_GCHA_TAP", "JNG_CLEAR_STG3",
    "SE_SYS_GEKI_BOMB_LP", "SE_SYS_GEKI_TITLE", "SE_SYS_GEKI_MES", "JNG_AWAKE_SKIP", "JNG_LUCKUP_SKIP",
    "SE_SYS_GEKI_HOWLING", "SE_SYS_GEKI_IMAPCT", "SE_SYS_GEKI_KIRA", "SE_SYS_GEKI_COIN", "SE_SYS_CHEER_S",
    "SE_SYS_CHEER_M", "SE_SYS_GAYA", "SE_SYS_FADE", "SE_SYS_TUTO_DISPLAY", "SE_SYS_HOSOU", "SE_SYS_BINGO_SUC",
    "SE_SYS_BINGO_COMP", "SE_SYS_BINGO_NEW", nullptr, nullptr, "SE_GAME_BURST", "SE_GAME_FEVER", "SE_GAME_JUMP",
    "SE_GAME_LINE", "SE_GAME_TIP", "SE_GAME_TOUCH", "SE_GAME_TRFEV", "SE_GAME_EXP", "SE_GAME_SKL_BOMB",
    "SE_GAME_SKL_CHANGE", "SE_GAME_SKL_CANSEL", "SE_GAME_SKL_STOP", "SE_GAME_NTOUCH", "SE_GAME_CDOWN", "SE_GAME_LOSE",
    "SE_GAME_EATK_FIN", "SE_GAME_EDMG", "SE_GAME_NBURST", "SE_GAME_PDMG", "SE_GAME_SKL_RDY", "SE_GAME_LINE_CHAIN",
    "SE_GAME_SKL_PWUP", "SE_GAME_SKL_PWDWN", "SE_GAME_SKL_ATK", "SE_GAME_SKL_VNSH", "SE_GAME_SKL_HEAL",
    "SE_GAME_SKL_POISON", "SE_GAME_EATK_NOIS", "SE_GAME_EATK_SCR", "SE_GAME_EATK_POI", "SE_GAME_EATK_ABS",
    "SE_GAME_EATK_NOEF", "SE_GAME_EATK_FDWN", "SE_GAME_CHAIN_MOV", "SE_GAME_CHAIN_ADD", "SE_GAME_DROP_N",
    "SE_GAME_DROP_R", "SE_GAME_NCANSEL", "SE_GAME_NBURST_M", "SE_GAME_NBURST_P", "SE_GAME_FOPEN_N", "SE_GAME_FOPEN_S",
    "SE_GAME_SEAT", "SE_GAME_ESCAPE", "SE_GAME_BOMB_S", "SE_GAME_BOMB_M", "SE_GAME_BOMB_BS", "SE_GAME_CHEER_S",
    "SE_GAME_CHEER_M", "SE_GAME_CHEER_L", "SE_GAME_REHP", "SE_GAME_COUNT", "SE_GAME_DOPEN", "SE_GAME_BCARD",
    "SE_GAME_MES", "SE_GAME_EATK", "SE_GAME_STAMP_OPEN", "SE_GAME_STAMP_SEND", "SE_GAME_STAMP_RCV", "SE_GAME_MISS",
    "SE_GAME_CHAIN_BRAVO", "SE_GAME_CHAIN_BRAVO2", "SE_GAME_SKLFX_ATK", "SE_GAME_CHAIN_BRAVO7", "SE_GAME_ENCORE_A",
    "SE_GAME_ENCORE_B", "SE_GAME_ENCORE_CHEER", "SE_GAME_SHOOT", "SE_GAME_SKLFX_PWUP", "SE_GAME_SKLFX_PWDWN",
    "SE_GAME_SKLFX_BOMB", "SE_GAME_SKLFX_CHANGE", "SE_GAME_SKLFX_HEAL", "SE_GAME_SKLFX_POISON", "SE_GAME_MOJI",
    "SE_GAME_ZANGEKI", nullptr, nullptr,
    // voices
    nullptr, nullptr, "vc_sys_get", "vc_sys_home", "vc_sys_title", "vc_sys_wake_l", "vc_sys_wake_h", "vc_sys_play_ang",
    "vc_sys_play_down", "vc_sys_play_ques", "vc_sys_play_res", "vc_sys_play_up", "vc_sys_home_a", "vc_sys_home_b",
    "vc_sys_home_c", nullptr, nullptr, "vc_src_mail", "vc_src_event", "vc_src_touch", "vc_src_mission",
    "vc_src_mission_comp", "vc_src_reward", "vc_src_area_clear", "vc_src_stg_clear", "vc_src_play_up",
    "vc_sys_play_down", "vc_sys_play_ang", "vc_sys_play_res", "vc_sys_play_ques", "vc_src_release", "vc_src_gch_cutin",
    "vc_sys_play_res2", "vc_sys_play_up", "vc_sys_play_up_a", "vc_sys_play_up_b", "vc_sys_play_up_c",
    "vc_sys_play_down_a", "vc_sys_play_down_b", nullptr, nullptr, "vc_stg_youlose", "vc_stg_youwin", "vc_stg_nextstg",
    "vc_stg_ready", "vc_stg_go", "vc_stg_go_turn", "vc_stg_soremade", nullptr, nullptr, "vc_stg_attack",
    "vc_stg_damage", "vc_stg_defeat", "vc_stg_fever", "vc_stg_finish", "vc_stg_lose", "vc_stg_skill", "vc_stg_skillcrg",
    "vc_stg_start", "vc_stg_attack_chain", "vc_stg_damage_hp", "vc_stg_skill_hp", "vc_stg_start_a", "vc_stg_start_b",
    "vc_stg_start_c", "vc_stg_skill_a", "vc_stg_skill_b", nullptr, nullptr,
};
// clang-format on

using Names = std::span<const char* const>;
// The gaps count too: bgm_movie is at 20 and the two nulls behind it fill 21 and 22. A name added
// to the music must raise this number, or the groups behind it are cut in the wrong place.
constexpr Names BGM_NAMES = Names(CUE_NAMES).first(23);
// Entries 23 to 183 of the table. Index 2 of this group is therefore entry 25, SE_SYS_CANSEL.
constexpr Names SE_NAMES = Names(CUE_NAMES).subspan(BGM_NAMES.size(), 161);
// Takes whatever is left, so voices added at the end need no size changed.
constexpr Names VOICE_NAMES = Names(CUE_NAMES).subspan(BGM_NAMES.size() + SE_NAMES.size());
// Compares one late name of each group with its enum value. A name inserted ahead of one of them,
// without a matching enum value and group size, shifts it and stops the build. Two names swapped
// earlier in a group still compile.
static_assert(std::string_view(BGM_NAMES[BGM_MOVIE]) == "bgm_movie" &&
              std::string_view(SE_NAMES[SE_GAME_ZANGEKI]) == "SE_GAME_ZANGEKI" &&
              std::string_view(VOICE_NAMES[VC_STG_SKILL_B]) == "vc_stg_skill_b");

// Null stands both for an index outside the group and for a gap inside it, so callers need a
// single test. Any other result is a string literal, which stays valid for the whole run.
const char* nameAt(Names names, int32_t index)
{
    return index >= 0 && index < std::ssize(names) ? names[index] : nullptr;
}

// Searches from the front and respects case. 0 is free to mean "not found" because each group
// begins with a null entry, which can never match.
int32_t indexOf(Names names, std::string_view name)
{
    // The null test has to come first, since comparing a null pointer with a string_view would
    // read through it.
    const auto found = std::ranges::find_if(names, [name](const char* each) { return each && each == name; });
    return found == names.end() ? 0 : static_cast<int32_t>(found - names.begin());
}

}  // namespace

const char* SoundUtils::BGM_INDEX2NAME(eBGM_INDEX index)
{
    return nameAt(BGM_NAMES, index);
}

// The cue se_line is listed with the music, at 17, so it is found here, while SE_NAME2INDEX gives
// 0 for it.
eBGM_INDEX SoundUtils::BGM_NAME2INDEX(std::string_view name)
{
    return static_cast<eBGM_INDEX>(indexOf(BGM_NAMES, name));
}

const char* SoundUtils::SE_INDEX2NAME(eSE_INDEX index)
{
    return nameAt(SE_NAMES, index);
}

eSE_INDEX SoundUtils::SE_NAME2INDEX(std::string_view name)
{
    return static_cast<eSE_INDEX>(indexOf(SE_NAMES, name));
}

const char* SoundUtils::VOICE_INDEX2NAME(eVOICE_INDEX index)
{
    return nameAt(VOICE_NAMES, index);
}

// Some voices are listed twice, and the first place wins: vc_sys_play_ang is at 7 and 27, so index
// 27 turned into a name and back becomes 7. _playVoice picks the sheet by the index, so the two
// may lead to different sheets.
eVOICE_INDEX SoundUtils::VOICE_NAME2INDEX(std::string_view name)
{
    return static_cast<eVOICE_INDEX>(indexOf(VOICE_NAMES, name));
}
