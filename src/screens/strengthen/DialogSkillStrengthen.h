#pragma once

#include "ui/dialogs/DialogBase.h"
#include "ui/nodes/TNodeObject.h"
#include "ui/pemo/beat/Beat.h"

#include <functional>
#include <map>
#include <string>

class HolizontalLoopPageController;
class ItemIconNode;
enum class eEnhanceApiType : int32_t;

namespace engine {
class Text;
}

/// One page of the skill confirm: the level now and after, what the tickets cost against those held, Yes and No, or
/// only OK when they fall short, and the arrows to the other page.
class DialogSkillStrengthenConfirmBase : public DialogBase {
public:
    DialogSkillStrengthenConfirmBase() : DialogBase({.buttonsJoinLock = false, .dropsLockOnExit = true}) {}
    using Decided = std::function<void(int32_t itemId, int32_t count)>;
    using Page = std::function<void(bool left)>;

    static const std::string NODE_NAME_NODE_SCROLL_FRAME;
    static const std::string NODE_NAME_NODE_FADE;
    static const std::string NODE_NAME_TAP_SWALLOW;
    static const std::string NODE_NAME_TEXT_INROFMATION;
    static const std::string NODE_NAME_NODE_OWN_ITEM_ICON_PARENT;
    static const std::string NODE_NAME_NODE_PAY_ITEM_ICON_PARENT;
    static const std::string NODE_NAME_TEXT_OWN_ITEM_COUNT;
    static const std::string NODE_NAME_TEXT_PAY_ITEM_COUNT;
    static const std::string NODE_NAME_BUTTON_LEFT_PAGE;
    static const std::string NODE_NAME_BUTTON_RIGHT_PAGE;
    static const std::string NODE_NAME_NODE_LEFT_PAGE_BUTTON;
    static const std::string NODE_NAME_NODE_RIGHT_PAGE_BUTTON;
    static const std::string NODE_NAME_NODE_YES_BUTTON;
    static const std::string NODE_NAME_NODE_NO_BUTTON;
    static const std::string NODE_NAME_NODE_OK_BUTTON;
    static const std::string NODE_NAME_BUTTON_YES;
    static const std::string NODE_NAME_BUTTON_NO;
    static const std::string NODE_NAME_BUTTON_OK;
    static const std::string NODE_NAME_TEXT_SKILL_LEVEL;
    static const std::string NODE_NAME_TEXT_SKILL_LEVEL_MAX;
    static const std::string NODE_NAME_NODE_SKILL_LEVEL_BALLOON;
    static const std::string NODE_NAME_TEXT_SKILL_LEVEL_BALLOON;
    static const std::string ACTION_NAME_MAXIMUM_TEXT_BLINK;

    virtual void renew(int32_t, bool) {}
    void renew(int32_t level, int32_t step, int32_t maxLevel, int32_t have, int32_t need, int32_t itemId,
               bool showPageButtons);
    /// Shows `to` in the colour of the change and, when it differs, blinks it against `from` with its balloon.
    static void runMaximumTextBlinkAction(const ui::Element& text, const ui::Element& balloon, int32_t from,
                                          int32_t to);
    void updateBeat(float dt) { _beat.update(dt); }

protected:
    void setup(const std::string& layout, const std::string& levelRoot, Decided decided, Page page);

    ui::Element _info, _level, _levelMax, _levelBalloon, _levelBalloonText, _ownCount, _payCount;
    ui::Element _yes, _no, _ok, _left, _right;
    ItemIconNode* _ownIcon = nullptr;  // owned by the layout
    ItemIconNode* _payIcon = nullptr;
    int32_t _itemId = 0;
    int32_t _need = 0;
    engine::Vec2 _levelAt;
    Pemo::AnimationIntoBeat _beat;
};

class DialogActiveSkillStrengthenConfirm
    : public TNodeObject<DialogActiveSkillStrengthenConfirm, DialogSkillStrengthenConfirmBase> {
public:
    static const std::string CSB_FILE_NAME;
    static const std::string NODE_NAME_TEXT_SKILL_NAME;
    static const std::string NODE_NAME_TEXT_SKILL_LEVEL;
    static const std::string NODE_NAME_TEXT_SKILL_LEVEL_MAX;
    static const std::string NODE_NAME_TEXT_SKILL_CHARGE;
    static const std::string NODE_NAME_TEXT_SKILL_DESCRIPTION;
    static const std::string NODE_NAME_SPRITE_INSPIRATION;
    static const std::string NODE_NAME_SPRITE_SKILL_ICON;
    static const std::string NODE_NAME_NODE_ACTIVE_SKILL_LEVEL_BALLOON;
    static const std::string NODE_NAME_TEXT_ACTIVE_SKILL_LEVEL_BALLOON;
    static const std::string NODE_NAME_NODE_ACTIVE_SKILL_CHARGE_BALLOON;
    static const std::string NODE_NAME_TEXT_ACTIVE_SKILL_CHARGE_BALLOON;
    static const std::string NODE_NAME_SKILL_LEVEL_ROOT;

    void setup(Decided decided, Page page)
    {
        DialogSkillStrengthenConfirmBase::setup(CSB_FILE_NAME, NODE_NAME_SKILL_LEVEL_ROOT, std::move(decided),
                                                std::move(page));
    }
    void renew(int32_t unitId, bool showPageButtons) override;
};

class DialogPassiveSkillStrengthenConfirm
    : public TNodeObject<DialogPassiveSkillStrengthenConfirm, DialogSkillStrengthenConfirmBase> {
public:
    static const std::string CSB_FILE_NAME;
    static const std::string NODE_NAME_TEXT_SKILL_NAME;
    static const std::string NODE_NAME_TEXT_SKILL_LEVEL;
    static const std::string NODE_NAME_TEXT_SKILL_LEVEL_MAX;
    static const std::string NODE_NAME_TEXT_SKILL_DESCRIPTION;
    static const std::string NODE_NAME_SPRITE_SKILL_ICON;
    static const std::string NODE_NAME_NODE_PASSIVE_SKILL_LEVEL_BALLOON;
    static const std::string NODE_NAME_TEXT_PASSIVE_SKILL_LEVEL_BALLOON;
    static const std::string NODE_NAME_SKILL_LEVEL_ROOT;

    void setup(Decided decided, Page page)
    {
        DialogSkillStrengthenConfirmBase::setup(CSB_FILE_NAME, NODE_NAME_SKILL_LEVEL_ROOT, std::move(decided),
                                                std::move(page));
    }
    void renew(int32_t unitId, bool showPageButtons) override;
};

/// The skill confirm: a page for each skill the dancer has, the skill first, paged by the arrows. Closing a page
/// closes the whole node.
class DialogSkillStrengthenConfirm : public TNodeObject<DialogSkillStrengthenConfirm> {
public:
    enum ePageType : int32_t { PAGE_SKILL = 0, PAGE_LEADER_SKILL = 1 };
    struct PageData {
        engine::Node* anchor = nullptr;  // owned by the pager
        bool added = false;
        DialogSkillStrengthenConfirmBase* dialog = nullptr;  // a child of this node
        void updatePosition();
    };

    void setup(std::function<void(int32_t itemId, int32_t count, eEnhanceApiType type)> decided);
    void renew(int32_t unitId);
    void openDialog();
    void closeDialog();
    void scrollPage(bool left);
    void update(float dt) override;
    bool isOpen() const { return _pager != nullptr; }

private:
    void renewAndAddPage(ePageType type, int32_t unitId, bool showPageButtons);

    std::map<ePageType, PageData> _pages;
    HolizontalLoopPageController* _pager = nullptr;  // a child of the fade layer
    engine::Node* _fade = nullptr;
};

/// The level that a skill or a leader skill reached, in the colour of the change, with its text at the new level.
class DialogSkillStrengthenResult : public TNodeObject<DialogSkillStrengthenResult, DialogBase> {
public:
    DialogSkillStrengthenResult() : TNodeObject({.buttonsJoinLock = false, .dropsLockOnExit = true}) {}
    /// Which of the dancer's skills: each has a layout of its own, whose nodes differ by their prefix.
    enum class Kind : int32_t { Skill, LeaderSkill };

    static const std::string CSB_FILE_TEXT_ANIMATION;
    static const std::string CSB_FILE_EFFECT_ANIMATION;
    static const std::string NODE_NAME_NODE_FADE;
    static const std::string NODE_NAME_NODE_TEXT_ANIMATION;
    static const std::string NODE_NAME_NODE_EFFECT_ANIMATION;
    static const std::string NODE_NAME_BUTTON_OK;
    static const std::string ANIMATION_NAME_TEXT_PLAY;
    static const std::string ANIMATION_NAME_EFFECT_PLAY;

    void setup(Kind kind);
    void renew(int32_t unitId, int32_t previousLevel);
    void openScrollDialog() override;

private:
    /// Shows the level in both of its places, and the most it can reach.
    void _showLevel(int32_t level, int32_t previousLevel, int32_t maxLevel);

    Kind _kind = Kind::Skill;
    std::vector<engine::Ref<engine::Timeline>> _animations;
};
