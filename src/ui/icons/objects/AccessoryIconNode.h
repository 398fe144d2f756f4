#pragma once

#include "ui/icons/ListIconNode.h"
#include "ui/nodes/TNodeObject.h"

/// An accessory's square icon, with the face of whoever wears it in a corner.
class AccessoryIconNode : public TNodeObject<AccessoryIconNode, ListIconNode> {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/00_common/ui_00_AccessoryIcon.csb";
    /// For setupEquippedCharaIconOnly: whichever of the player's characters wears it.
    static constexpr int32_t FIND_WEARER = -1;

    /// The owned accessories that have lost their new mark since the game started.
    static inline std::vector<int32_t> checkedNewIconAccessoryIdList;

    /// Builds the icon, with no accessory in it yet.
    bool initSetup();
    /// The picture and rarity alone, by master id.
    bool setup(int32_t accessoryId);
    /// With its level, evolutions and new mark; nothing when the player has no such accessory.
    void setupAccountAccessory(int32_t userAccessoryId);
    void setupConstAccessory(int32_t) {}

    int32_t getUserAccessoryId() const { return _userAccessoryId; }

    // Single parts

    bool setupIconOnly(int32_t accessoryId);
    bool setupIconOnlyFromUserAccessory(int32_t userAccessoryId);
    void setupParamaterOnly(const std::string& text) { _parameter.setText(text); }
    void setupNewIconOnly(bool isNew) { _newMark.setVisible(isNew); }
    void setupEvolutionCountOnly(int32_t count);

    // The wearer

    /// Prepares the face; setDrawCharaIcon shows it, blinking.
    void setupEquippedCharaIconOnly(int32_t unitId);
    void setDrawCharaIcon(bool visible);
    void startEquippedCharaIconAnimation();
    static engine::Action* createCharaIconBlinkAction();

    // Which accessories the player has seen

    static bool getIsAccessoryNewIcon(int32_t userAccessoryId);
    static void setIsAccessoryNewIcon(int32_t userAccessoryId);
    void updateNewIcon() { setupNewIconOnly(getIsAccessoryNewIcon(_userAccessoryId)); }
    static void saveAccessoryIconLocalData() {}
    static void loadAccessoryIconLocalData() {}

    // Looks

    /// Greys everything else.
    void setDrawExclamationMark(bool visible);
    void switchIconGrayOut(bool gray);
    const ui::Element& getParameterText() const { return _parameter; }

private:
    int32_t _findWearer() const;

    ui::Element _picture, _background, _star, _rarity, _parameter, _wearer;
    ui::Element _selectMark, _saleMark, _exclamation, _evolutionBackground, _evolutionCount;
    int32_t _userAccessoryId = 0;
    int32_t _equippedUnitId = 0;
};
