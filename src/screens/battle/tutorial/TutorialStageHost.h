#pragma once

struct st_enemy_action;
struct SkillDataBase;
class StageUnitData;

/// What the tutorial's script asks of the battle layer that holds its draw node.
class TutorialStageHost {
public:
    virtual ~TutorialStageHost() = default;
    virtual void tutorialSetupBG(bool rebuild, bool fadeIn) = 0;
    virtual void tutorialPushPlayerSkill(StageUnitData* unit, const SkillDataBase* skill) = 0;
    virtual void tutorialPushEnemySkill(const st_enemy_action& action) = 0;
};
