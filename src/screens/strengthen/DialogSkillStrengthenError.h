#pragma once

#include "ui/dialogs/DialogBase.h"
#include "ui/nodes/TNodeObject.h"

/// Says that neither the skill nor the leader skill of a dancer can rise any further, with both levels.
class DialogSkillStrengthenError : public TNodeObject<DialogSkillStrengthenError, DialogBase> {
public:
    DialogSkillStrengthenError() : TNodeObject({.buttonsJoinLock = false, .dropsLockOnExit = true}) {}
    static const std::string CSB_FILE_NAME;
    static const std::string NODE_NAME_NODE_SCROLL_FRAME;
    static const std::string NODE_NAME_NODE_FADE;
    static const std::string NODE_NAME_TEXT_ACTIVE_SKILL_LEVEL;
    static const std::string NODE_NAME_TEXT_PASSIVE_SKILL_LEVEL;
    static const std::string NODE_NAME_BUTTON_OK;
    static const std::string NODE_NAME_TEXT_DESCRIPTION;

    void setup();
    /// A dancer that the player does not own changes nothing.
    void renew(int32_t unitId);
};
