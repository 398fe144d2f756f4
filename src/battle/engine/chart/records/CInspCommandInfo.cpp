/*
 * Holds one step of an inspiration as a variant and measures the path of an action. Bezier and
 * spline actions store offsets between control points, so they are sampled into points and turned
 * into short straight moves before their length is known. Arcs are measured by `CCircle` instead.
 * The getters and setters for one kind of command report null or false when the variant holds
 * another.
 */
#include "battle/engine/chart/records/CInspCommandInfo.h"

#include "battle/engine/chart/paths/CBezier.h"
#include "battle/engine/chart/paths/CCircle.h"
#include "battle/engine/chart/paths/CSpline.h"
#include "engine/services/Random.h"

#include <cmath>

using engine::Vec2;
using enum eInspirationActionType;

namespace {

// A curve of three moves is therefore calculated with 30 steps.
constexpr int32_t POINTS_PER_CURVE_MOVE = 10;

// Moves are relative and the curves want positions, so the offsets are added up from the start.
// The start is a control point too: three moves enter four points.
template <class Curve>
void enterControlPoints(Curve& curve, const st_insp_action& action, Vec2 point)
{
    curve.entryPoint(point.x, point.y);
    for (const un_insp_move& move : action.moves) {
        point += move.offset;
        curve.entryPoint(point.x, point.y);
    }
}

std::vector<Vec2> sampleCurve(const st_insp_action& action, Vec2 start)
{
    const int32_t moveCount = chart::countOf(action.moves);
    if (action.type == Bezier) {
        CBezier bezier;
        // One more than the moves, for the starting point that `enterControlPoints` adds.
        bezier.init(moveCount + 1);
        enterControlPoints(bezier, action, start);
        bezier.calc(moveCount * POINTS_PER_CURVE_MOVE, true);
        return bezier.getResults();
    }
    CSpline spline;
    enterControlPoints(spline, action, start);
    spline.calc(moveCount * POINTS_PER_CURVE_MOVE, action.curve);
    return spline.getResults();
}

// Adds up the lengths of the steps into which `CCircle` divides the arc.
float lengthOf(const st_insp_circle& arc)
{
    CCircle circle;
    circle.setScale(arc.scale.x, arc.scale.y);
    circle.setCenterMove(arc.centerMove.x, arc.centerMove.y);
    // The stored angle points from the current point to the centre; taking off pi turns it round,
    // to point from the centre to the current point.
    circle.calc(arc.startAngle - chart::PI_F, arc.sweep, arc.startRadius, arc.endRadius);
    float length = 0;
    for (const CCircle::Result& step : circle.getResults())
        length += step.length;
    return length;
}

}  // namespace

un_insp_move un_insp_move::along(Vec2 offset)
{
    return {.offset = offset, .angle = std::atan2(offset.y, offset.x), .length = offset.length()};
}

// Draws x before y in separate statements, and makes both draws even when the spread is zero, so
// each call takes the same number of draws in the same order.
Vec2 un_insp_move::drawSpread() const
{
    const float x = engine::Random::shared().real(-spread.x, spread.x);
    return {x, engine::Random::shared().real(-spread.y, spread.y)};
}

// Each move joins two neighbouring points, so 31 points give 30 moves, and fewer than two give
// none.
std::vector<un_insp_move> chart::flattenCurve(const st_insp_action& action, Vec2 start)
{
    const std::vector<Vec2> points = sampleCurve(action, start);
    std::vector<un_insp_move> moves;
    for (size_t i = 1; i < points.size(); ++i)
        moves.push_back(un_insp_move::along(points[i] - points[i - 1]));
    return moves;
}

// The header is kept as a plain pointer that this record does not own, so it must outlive its use
// here.
void CInspCommandInfo::initByInfo(const st_insp_command& command, CInspHeaderInfo* header)
{
    _command = command;
    _header = header;
}

// A type without starting values returns false before anything is stored, so the old command and
// header remain.
bool CInspCommandInfo::initByAction(eInspirationActionType type, CInspHeaderInfo* header)
{
    st_insp_action action{.type = type};
    switch (type) {
    case Appear:
    case Disappear: action.moves.resize(1); break;
    case Wait: action.wait = 16; break;
    case Straight: action.moves.push_back({.offset = {0, 100}}); break;
    case Circle: action.circles.push_back({.startRadius = 100, .sweep = chart::PI_F / 2, .endRadius = 100}); break;
    // The three moves are all zero, which puts the four control points on one spot until they are
    // edited.
    case Bezier: action.moves.resize(3); break;
    case Spline:
        action.moves.resize(4);
        action.curve = 0.5f;
        break;
    case ToTouch: action.moves.push_back({.offset = {0, -TO_TOUCH_LENGTH}}); break;
    default: return false;
    }
    initByInfo(action, header);
    return true;
}

void CInspCommandInfo::setCommandType(eInspirationCommand type)
{
    switch (type) {
    case eInspirationCommand::None: _command = std::monostate{}; break;
    case eInspirationCommand::Action: _command = st_insp_action{}; break;
    case eInspirationCommand::SetInspiration: _command = st_cmd_set_inspiration{}; break;
    case eInspirationCommand::CallSkill: _command = st_cmd_skill{}; break;
    }
}

bool CInspCommandInfo::setSkillDelay(int32_t delay)
{
    auto* skill = std::get_if<st_cmd_skill>(&_command);
    if (skill)
        skill->delay = delay;
    return skill != nullptr;
}

bool CInspCommandInfo::setSkillName(std::string_view name)
{
    auto* skill = std::get_if<st_cmd_skill>(&_command);
    return skill && _assignName(skill->name, name);
}

// A command that sets inspiration values has no action type and gives None, as an empty command
// does.
eInspirationActionType CInspCommandInfo::getActionType() const
{
    if (const st_insp_action* action = getAction())
        return action->type;
    return getSkill() ? CallSkill : None;
}

float CInspCommandInfo::getActionDistance() const
{
    const st_insp_action* action = getAction();
    // The move of an Appear action is a place, not a way travelled.
    if (!action || action->type == Appear)
        return 0;
    const bool isCurve = action->type == Bezier || action->type == Spline;
    float distance = 0;
    // The start can be zero because only differences between points are added. Other actions use
    // their moves as they are: a Straight one fresh from `initByAction` measures 100.
    for (const un_insp_move& move : isCurve ? chart::flattenCurve(*action, {}) : action->moves)
        distance += move.offset.length();
    for (const st_insp_circle& arc : action->circles)
        distance += lengthOf(arc);
    return distance;
}
