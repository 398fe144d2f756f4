#pragma once

#include "ui/nodes/TNodeObject.h"

#include <string>

struct LoginBonusReward;

namespace engine {
class Sprite;
class Text;
class Texture;
class Timeline;
}  // namespace engine

/// One day of the login bonus card: what the day gives, and the stamp once it has been given.
class LogInBonusIcon : public TNodeObject<LogInBonusIcon> {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/31_loginbonus/ui_31_loginbonus_effect.csb";
    static constexpr const char* NODE_NAME_SPRITE_STAMP = "stamp";
    static constexpr const char* NODE_NAME_SPRITE_BACK_GROUND = "pq_icon/CharabaseNode/background";
    static constexpr const char* NODE_NAME_SPRITE_ITEM_ICON = "pq_icon/CharabaseNode/item";
    static constexpr const char* NODE_NAME_NODE_NEW_MARK = "pq_icon/OptionNode/New";
    static constexpr const char* NODE_NAME_NODE_PARAMETER = "pq_icon/OptionNode/ParaNum";
    static constexpr const char* NODE_NAME_BUTTON_ICON = "pq_icon/Button";
    static constexpr const char* NODE_NAME_NODE_ITEM_ICON_PARENT = "pq_icon/CharabaseNode";
    static constexpr const char* ANIMATION_NAME_FLASH = "flash";
    static constexpr const char* ANIMATION_NAME_STAMP = "stamp";
    static constexpr const char* SPRITE_NAME_BACKGROUND_FORMAT =
        "menu/00_common/ui_00_common/00_CompensationIconBG_%02d.png";

    /// The slot node belongs to the card's layout.
    void setup(engine::Node* slot, const LoginBonusReward* reward, bool stamped);
    /// Nothing changes without a reward.
    void renew(const LoginBonusReward* reward, bool stamped);
    /// The picture of an object by its server type, or null when it has none.
    static engine::Texture* getIconTexture(int32_t type, int32_t id);
    /// The file of that picture; empty when it has none.
    static std::string getIconPath(int32_t type, int32_t id);

    void playFlashAnimation();
    void playStampAnimation();
    bool isPlayingAnimation() const;
    void setIconVisible(bool visible);
    bool isStamped() const;

private:
    /// The icon widget of a unit, a character piece or an accessory.
    static engine::Node* _makeWidget(int32_t type, int32_t id);

    engine::Node* _slot = nullptr;
    engine::Sprite* _stamp = nullptr;
    engine::Sprite* _background = nullptr;
    engine::Text* _count = nullptr;
    engine::Sprite* _item = nullptr;
    engine::Node* _holder = nullptr;
    engine::Timeline* _timeline = nullptr;
};
