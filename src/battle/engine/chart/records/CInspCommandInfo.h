#pragma once

#include "battle/engine/chart/records/ChartRecord.h"
#include "engine/base/Geometry.h"

#include <variant>

class CInspHeaderInfo;

enum class eInspirationCommand : int32_t { None, Action, SetInspiration, CallSkill };

enum class eInspirationActionType : int32_t {
    None,
    Appear,
    Disappear,
    Wait,
    Straight,
    Circle,
    Bezier,
    Spline,
    ToTouch,
    CircleSegments = 10,  ///< this and the next two: a curve that was cut into straight moves while it was read
    BezierSegments,
    SplineSegments,
    CallSkill,
};

/// One straight move, or the point where a target appears.
struct un_insp_move {
    engine::Vec2 offset;
    engine::Vec2 spread;  ///< the offset varies at random by up to this much either way
    float angle = 0;
    float length = 0;

    /// A move by the offset, with its direction and length worked out.
    static un_insp_move along(engine::Vec2 offset);
    engine::Vec2 drawSpread() const;
};

/// An arc that was kept whole for a receiver that draws curves itself.
struct st_insp_circle {
    float startAngle = 0;  ///< from the current point towards the centre, 0 to 2 pi
    float startRadius = 0;
    float sweep = 0;
    float endRadius = 0;
    engine::Vec2 scale{1, 1};
    engine::Vec2 centerMove;
};

struct st_insp_action {
    eInspirationActionType type = eInspirationActionType::None;
    int32_t wait = 0;
    float curve = 0;
    std::vector<un_insp_move> moves;
    std::vector<st_insp_circle> circles;
};

struct st_cmd_set_inspiration {
    std::optional<float> speed;
};

struct st_cmd_skill {
    int32_t delay = 0;
    int32_t flags = 0;
    std::string name;
};

/// The alternatives are in the order of `eInspirationCommand`.
using st_insp_command = std::variant<std::monostate, st_insp_action, st_cmd_set_inspiration, st_cmd_skill>;

/// One step of what a target does.
class CInspCommandInfo : public ChartRecord {
public:
    /// How far a target flies once it has aimed at the finger.
    static constexpr float TO_TOUCH_LENGTH = 1400;

    void init() { initByInfo({}, nullptr); }
    void term() { init(); }
    void copy(const CInspCommandInfo& other, CInspHeaderInfo* header) { initByInfo(other._command, header); }
    bool parse(const CTurnParser& parser, const tinyxml2::XMLElement* element, CInspHeaderInfo* header);

    void initByInfo(const st_insp_command& command, CInspHeaderInfo* header);
    /// An action with starting values for an editor. False for a type that a chart cannot name.
    bool initByAction(eInspirationActionType type, CInspHeaderInfo* header);
    /// Makes it an empty command of that kind.
    void setCommandType(eInspirationCommand type);
    /// Both are false unless the command calls a skill.
    bool setSkillDelay(int32_t delay);
    bool setSkillName(std::string_view name);

    eInspirationCommand getCommandType() const { return static_cast<eInspirationCommand>(_command.index()); }
    eInspirationActionType getActionType() const;
    /// Each is null for a command of another kind.
    const st_insp_action* getAction() const { return std::get_if<st_insp_action>(&_command); }
    const st_cmd_set_inspiration* getSetInspiration() const { return std::get_if<st_cmd_set_inspiration>(&_command); }
    const st_cmd_skill* getSkill() const { return std::get_if<st_cmd_skill>(&_command); }
    CInspHeaderInfo* getHeader() const { return _header; }

    /// The length of the action's path, without any random spread.
    float getActionDistance() const;

private:
    void _parseAction(const CTurnParser& parser, const tinyxml2::XMLElement* element);
    void parseCircle(const CTurnParser& parser, const tinyxml2::XMLElement* element);
    void parseCircleCenter(const CTurnParser& parser, const tinyxml2::XMLElement* element);
    void _parseCircleSub(const CTurnParser& parser, const tinyxml2::XMLElement* element, engine::Vec2 center);
    void _registTmpMoveAry(const CTurnParser& parser, const std::vector<un_insp_move>& moves);

    CInspHeaderInfo* _header = nullptr;
    st_insp_command _command;
};

namespace chart {

inline constexpr float PI_F = 3.1415927f;

/// The straight moves that follow a Bezier or spline action, whose moves are the offsets between its control points.
std::vector<un_insp_move> flattenCurve(const st_insp_action& action, engine::Vec2 start);

}  // namespace chart
