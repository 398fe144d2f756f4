/*
 * Declares a pull-down filter in two forms, one for active skills and one for leader skills. The
 * shared class holds the layout names, the two fixed rows and the wiring of taps, while a subclass
 * supplies its element type and reads its own categories. Callers run the subclass's setup with a
 * notification, then open, close and query the list through DropDownListNode. Renewing an element
 * passes through three levels: the id is stored, the fixed rows are handled, and the subclass
 * fills in a category.
 */
#pragma once

#include "ui/widgets/dropdown/DropDownListNode.h"

/// The filter by kind of skill in the character sort dialogs. It is 520 x 64 about its origin, and unrolls downwards.
class SkillDropDownListNode : public TNodeObject<SkillDropDownListNode, DropDownListNode> {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/00_common/ui_00_SortCharacter_Skill.csb";
    static constexpr const char* NODE_NAME_SCROLL_VIEW_LIST = "SkillNode/PulldownNode/ScrollView";
    static constexpr const char* NODE_NAME_BUTTON_DROP_DOWN = "SkillNode/PulldownButton/Button";
    static constexpr const char* NODE_NAME_NODE_TOP_ELEMENT = "SkillNode/SkillTypeNameNode";
    static constexpr const char* NODE_NAME_TEXT_TITLE = "SkillNode/pq_Status_text";
    static constexpr const char* ANIMATION_NAME_OPEN = "open";
    static constexpr const char* ANIMATION_NAME_CLOSE = "close";

    /// The two elements that come before the categories.
    static constexpr int32_t ANY_SKILL = -1;
    // Also the limit for lookups: only ids above it are searched for among the categories.
    static constexpr int32_t NO_SKILL = 0;

    class SkillElementNode : public TNodeObject<SkillElementNode, ElementNode> {
    public:
        static constexpr const char* CSB_FILE_NAME = "menu/00_common/ui_00_SkillTypeName.csb";
        static constexpr const char* NODE_NAME_BUTTON_ELEMENT = "SkillTypeNameNode/Button";
        static constexpr const char* NODE_NAME_SPRITE_ICON = "SkillTypeNameNode/pq_SkillIcon";
        static constexpr const char* NODE_NAME_NODE_BACKGROUND = "SkillTypeNameNode/SkillIconBg";
        static constexpr const char* NODE_NAME_TEXT_NAME = "SkillTypeNameNode/Text_1";

        bool setup(int32_t id, Selection onSelect);
        // The subclasses extend this and call it first; for a category it leaves the text and icon
        // to them.
        void renew(int32_t id) override;

    protected:
        ui::Element _icon;
        ui::Element _text;

    private:
        ui::Element _background;
        // Where the text rests when the background is visible; renew measures its shift from here.
        float _textX = 0;
    };

    void setup(ElementInitailizeData data, const std::string& title, Notification notification);
    void addElementData(Elements* elements, SkillElementNode* element, int32_t id);
    void setupElementData(SkillElementNode* element, int32_t id);
    // The top element's tap toggles the list and ignores the id, so it never changes the choice.
    void setupElementDataForTop(SkillElementNode* element, int32_t id);

protected:
    /// Lists the categories after the two fixed elements, each as a new `Element`.
    template <class Element>
    void setupCategories(std::vector<int32_t> ids, const std::string& title, Notification notification);
};

class ActiveSkillDropDownListNode : public TNodeObject<ActiveSkillDropDownListNode, SkillDropDownListNode> {
public:
    class ActiveSkillElementNode : public SkillElementNode {
    public:
        void renew(int32_t id) override;
    };

    // Hides the inherited setup with three arguments, so callers pass only the notification.
    void setup(Notification notification);
};

/// The same for leader skills.
class PassiveSkillDropDownListNode : public TNodeObject<PassiveSkillDropDownListNode, SkillDropDownListNode> {
public:
    class PassiveSkillElementNode : public SkillElementNode {
    public:
        // One picture serves all the leader skill categories, which differ only in their text.
        static constexpr const char* LEADER_SKILL_ICON_PATH = "menu/00_common/ui_00_common/00_LeaderSkill_icon_.png";

        void renew(int32_t id) override;
    };

    void setup(Notification notification);
};
