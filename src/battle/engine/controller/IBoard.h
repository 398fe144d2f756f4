#pragma once

#include "battle/engine/chart/TargetKinds.h"

#include <functional>

/// A target on the board as the rules see it: what it is, and what a skill may change of it.
class IBoardTarget {
public:
    virtual eInspirationType getInspirationType() const = 0;
    virtual eColorIndex getColorIndex() const = 0;
    /// How many hits it takes; more than one for a noise only.
    virtual int32_t getComboCount() const = 0;
    /// Whether it has left play and its last animation is over.
    virtual bool isActionFinished() const = 0;

    virtual void setInspirationType(eInspirationType type, bool redraw) = 0;
    virtual void setColorIndex(eColorIndex color, bool redraw) = 0;
    /// Shows the icon of the skill that changed it.
    virtual void setSkillIconChange(int32_t id) = 0;
    /// Draws it without its colour while a skill holds it so.
    virtual void setForceMonoFlag(bool on) = 0;

protected:
    ~IBoardTarget() = default;
};

/// The board as the rules see it: the targets that the scene has put there. The scene that owns the board hands it
/// to its controller, and takes it back before the board goes.
class IBoard {
public:
    /// Each target, in the order in which the scene put them on the board.
    virtual void forEachTarget(const std::function<void(const IBoardTarget&)>& visit) const = 0;

protected:
    ~IBoard() = default;
};
