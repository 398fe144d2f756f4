#pragma once

#include "battle/engine/controller/StageController.h"

enum eScriptTriggerType : int32_t;

/// The opening tutorial: a fixed team, a script that may speak between any two phases, and first turns that are
/// played again until the player joins in.
class StageControllerTutorialZero : public StageController {
public:
    StageControllerTutorialZero() { setAutoBGMLevel(false); }

    bool isTutorialZero() const override { return true; }
    bool checkDirectionSkipIsEnableMode() const override { return false; }
    void setupPlayerTeam(int32_t luckItemId, bool fullSetup) override;
    bool _stepNextTurn() override;
    /// Whether the player has done anything in this turn.
    virtual bool _isPlayerActionEnable() const;

    /// Plays the first turn again.
    bool loopPlayTurnZero();
    /// Plays the current turn again from its snapshot.
    bool loopPlayTurnPrev();

private:
    /// Answers whether a script started.
    bool _trigger(eScriptTriggerType type, int32_t turnOffset = 0);
    void _endPlayerTurn();
    /// Each asks for the phase, or for the wait before it when the script has something to say.
    void _requestPlayerTurn();
    void _requestFeverTurn();
    void _requestAttack(bool updatesMusic);
    void _clearBoard();
};
