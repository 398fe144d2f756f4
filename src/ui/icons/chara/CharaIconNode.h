#pragma once

#include "ui/icons/ListIconNode.h"
#include "ui/icons/chara/CharaTypeIcon.h"
#include "ui/icons/chara/EffectiveIcon.h"
#include "ui/icons/chara/eSORT_CONDITIONS.h"

struct UnitData;
enum class eColorIndex : int32_t;

/// A character's square icon. `setup` gives the bare face; for one with its rarity and a value:
///
///     auto* icon = parent->add<CharaIconNode>();
///     icon->initSetup();
///     icon->setupAccountChara(unitId, SORT_LEVEL, true);
///
/// It may be filled again for another character.
class CharaIconNode : public TNodeObject<CharaIconNode, ListIconNode> {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/00_common/ui_00_charaIcon.csb";

    /// Builds the icon, with no character in it yet. In an edit target the button is left alone.
    bool initSetup();
    bool setup(int32_t unitId, engine::Node* editTarget = nullptr);

    /// From the player's own character; nothing when there is none.
    void setupAccountChara(int32_t unitId, eSORT_CONDITIONS shown, bool showsType);
    /// From anybody's character.
    void setupConstChara(const UnitData* unit, eSORT_CONDITIONS shown);
    void setupConstChara(int32_t, eSORT_CONDITIONS) {}

    int32_t getUnitId() const { return _unitId; }

    // Single parts

    /// The face, attribute and rarity; false for an unknown character. A colour other than None overrides the frame's.
    bool setupIconOnly(int32_t unitId);
    bool setupIconOnly(int32_t unitId, eColorIndex color);
    void setupParamaterOnly(const std::string& text, bool isLevel);
    void setupSkillNameOnly();
    void setupAbilityNameOnly();
    void setupConstCharaSkillNameOnly(const UnitData* unit);
    void setupConstCharaAbilityNameOnly(const UnitData* unit);
    void setupCharaTypeOnly(int32_t unitId);
    /// Lets the roles take turns.
    void showTypeIcon();
    /// The new mark and the team mark share a corner; each of these two hides the other.
    void setupNewIconOnly(bool isNew);
    void setupTeamSetIconOnly();
    void setupAwakingPossibleIconOnly(bool possible);
    void setupEffectiveIconOnly(eEffectiveIconEnableFlag events);
    void updateEffectiveIcon() { setupEffectiveIconOnly(_effectiveEvents); }

    // Which characters the player has seen

    void updateNewIcon() { setupNewIconOnly(getIsCharaNewIcon(_unitId)); }
    static bool getIsCharaNewIcon(int32_t unitId);
    /// Takes the new mark away for good.
    static void setIsCharaNewIcon(int32_t unitId);
    static void saveCharaIconLocalData();
    static void loadCharaIconLocalData() {}

    // Looks

    void setEnableColorIcon(bool colored);
    void setEnableChoiceMark(bool chosen);
    bool isChoiceMarkEnabled() const { return _isChosen; }
    void setEnableTeamIconMark(bool visible) { _teamMark.setVisible(visible); }
    void setOptionVisible(bool visible) { _options.setVisible(visible); }
    void setShadowVisible(bool visible) { _shadow.setVisible(visible); }
    void setLevelVisible(bool visible);
    void setRarityVisible(bool visible);
    void setSkillNameVisible(bool visible) { _showName(_skillLevel, _abilityLevel, visible); }
    void setAbilityNameVisible(bool visible) { _showName(_abilityLevel, _skillLevel, visible); }
    /// The skill's or the leader skill's name that the name line holds, cut as it shows.
    std::string getShownName() const;
    void setSupportIconVisible(bool visible) { _options["SupportIcon"].setVisible(visible); }
    void setFriendIconVisible(bool visible) { setSupportIconVisible(visible); }

    void update(float dt) override;

private:
    struct LevelLine {
        ui::Element node, number, caption;
    };

    void _findParts();
    void _showValue(const UnitData& unit, eSORT_CONDITIONS shown, int32_t accessorySlots);
    void _showName(const LevelLine& shown, const LevelLine& other, bool visible);
    void _fillSkillName();
    void _fillAbilityName();
    void _fillName(const std::string* name);

    ui::Element _base, _chara, _frame, _background, _shadow, _choiceMark;
    ui::Element _options, _attribute, _star, _rarity, _parameter, _bonusMark, _awakeningMark, _teamMark;
    ui::Element _levelInfo, _levelImage, _level;
    ui::Element _nameNode, _name, _skillIcon, _skillBackground, _nameFrame;
    LevelLine _skillLevel, _abilityLevel;
    EffectiveIcon* _effectiveIcon = nullptr;  // a child
    engine::Ref<CharaTypeIcon> _typeIcon;

    int32_t _ownedUnitId = -1;
    int32_t _unitId = -1;
    bool _isChosen = false;
    eEffectiveIconEnableFlag _effectiveEvents = EffectiveIconEnable_None;
};
