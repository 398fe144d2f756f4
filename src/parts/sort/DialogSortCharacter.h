#pragma once

#include "parts/sort/DialogSortCharacterBase.h"
#include "ui/icons/chara/EffectiveIcon.h"
#include "ui/icons/chara/eSORT_CONDITIONS.h"

#include <unordered_map>

/// The sort dialog of the strips of character icons. Its condition ids are the values that the icons show, and its
/// choice is kept under keys of its own.
class DialogSortCharacter : public TNodeObject<DialogSortCharacter, DialogSortCharacterBase> {
public:
    using eSORT_CONDITIONS = ::eSORT_CONDITIONS;

    static constexpr const char* CSB_FILE_NAME = "menu/07_chara/ui_07_DialogSortCharacter_2.csb";
    static constexpr const char* NODE_NAME_AWAKE = "pq_NarrowDownTab/ScrollView/KakuseiNode";
    static constexpr const char* NODE_NAME_AWAKE_FRAME = "pq_NarrowDownTab/ScrollView/KakuseiNode/BgFrame";
    static constexpr const char* NODE_NAME_GET_BUTTON = "pq_SortTab/ConditionsNode/pq_ScrollView/GetButton";

    /// Effective-event buttons by the bit of the allowed flags that keeps them.
    enum EffectiveEventBit : uint32_t { EVENT_ADVENT = 1, EVENT_LIVE = 2, EVENT_BATTLE = 4 };
    enum AwakeBit : uint32_t { AWAKE_POSSIBLE = 1, AWAKE_IMPOSSIBLE = 2 };

    void setup(eEffectiveIconEnableFlag flags, Callback func);
    void setClosedFunc(Callback func) { setClosedCallback(std::move(func)); }
    void openDialog() override { openScrollDialog(); }
    void closeDialog(bool /*force*/ = false) override { closeScrollDialog(); }

    uint32_t getNallowBitFlagRarity() const { return getNarrowFlag(NARROW_RARITY); }
    uint32_t getNallowBitFlagAttribute() const { return getNarrowFlag(NARROW_ATTRIBUTE); }
    uint32_t getNallowBitFlagRole() const { return getNarrowFlag(NARROW_ROLE); }
    uint32_t getNallowBitFlagEffectiveEvent() const { return getNarrowFlag(NARROW_EFFECTIVE_EVENT); }
    uint32_t getNallowBitFlagAwakeStatus() const { return getNarrowFlag(NARROW_AWAKE); }
    eSORT_CONDITIONS getChoiceSortCondition() const
    {
        return static_cast<eSORT_CONDITIONS>(getSortId(SORT_GROUP_CONDITION));
    }
    bool getIsOrderDesc() const { return getSortId(SORT_GROUP_ORDER) == ORDER_DESCENDING; }
    int32_t getChoiceSkillNallowId() const { return getSkillSelectId(LIST_SKILL); }
    int32_t getChoiceAbilityNarrowId() const { return getSkillSelectId(LIST_LEADER_SKILL); }

    void setGetOrderButtonDisplayOff();
    void setEnableAwakeStatusSelect(bool enabled);

private:
    engine::Node* _awakeNode = nullptr;  // all in the content layout
    engine::Size _scrollInnerSize;
    float _awakeFrameHeight = 0;
    std::unordered_map<std::string, engine::Vec2> _childPositions;
    engine::Node* _getOrderButtonNode = nullptr;
};

/// Erases the effective-event buttons that the flags, and the contents the player has opened, leave out.
void eraseClosedEffectiveEventButtons(DialogSortBase& dialog, uint32_t allowed);
