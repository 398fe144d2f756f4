// How a target's commands read themselves, cutting curves into straight moves on the way.
#include "battle/engine/chart/paths/CCircle.h"
#include "battle/engine/chart/reader/CTurnParser.h"
#include "battle/engine/chart/reader/ChartXml.h"
#include "battle/engine/chart/records/CInspHeaderInfo.h"

#include <cmath>

using namespace chart::xml;
using chart::PI_F;
using engine::Vec2;
using enum eInspirationActionType;

namespace {

// Used for arcs that stay arcs too, since their end point comes from the same calculation.
constexpr float CIRCLE_STEP_DEGREES = 5;

// CircleSegments, BezierSegments and SplineSegments have no name here, as the reader sets them
// itself when it cuts a curve.
constexpr NamedValue ACTION_TYPES[] = {
    named("APPEAR", Appear), named("DISAPPEAR", Disappear), named("WAIT", Wait),     named("STRAIGHT", Straight),
    named("CIRCLE", Circle), named("BEZIER", Bezier),       named("SPLINE", Spline), named("TO_TOUCH", ToTouch),
};

// A fraction is lost, because the attribute is read as an integer: "10.5" gives 10.
float wholeOf(const Element* element, const char* attribute)
{
    return static_cast<float>(intOf(element, attribute).value_or(0));
}

un_insp_move moveOf(const Element* element)
{
    const Vec2 point{floatOf(element, "ptx").value_or(0), floatOf(element, "pty").value_or(0)};
    return {.offset = withRates(element, "ptx_rate", "pty_rate", point),
            .spread = {floatOf(element, "rndx").value_or(0), floatOf(element, "rndy").value_or(0)}};
}

/// The arc as written, with its start angle measured from the centre towards the current point.
st_insp_circle arcOf(const Element* element, Vec2 center, float degrees)
{
    // Half a turn is the default: the current point lies left of the centre, the same as a
    // `center_deg` of 0.
    st_insp_circle arc{.startAngle = PI_F, .sweep = degrees * PI_F / 180};
    // A written start radius takes precedence over the centre. Otherwise both values follow from
    // the centre's offset: (30, 40) gives a radius of 50 and an angle of about -127 degrees,
    // pointing back from the centre.
    if (intOf(element, "r_start")) {
        arc.startRadius = wholeOf(element, "r_start");
        if (const auto towardsCenter = floatOf(element, "center_deg"))
            arc.startAngle = (*towardsCenter + 180) * PI_F / 180;
    } else if (center != Vec2{}) {
        arc.startRadius = center.length();
        arc.startAngle = std::atan2(-center.y, -center.x);
    }
    // Without an end radius the arc keeps its start radius; a different one makes it a spiral.
    arc.endRadius = floatOf(element, "r_end").value_or(arc.startRadius);
    arc.scale = {floatOf(element, "scalex").value_or(1), floatOf(element, "scaley").value_or(1)};
    arc.centerMove = {wholeOf(element, "movex"), wholeOf(element, "movey")};
    return arc;
}

}  // namespace

bool CInspCommandInfo::parse(const CTurnParser& parser, const Element* element, CInspHeaderInfo* header)
{
    // Comes first, because the action helpers below work on the header and on a command that
    // starts afresh.
    initByInfo({}, header);
    if (isNamed(element, "action"))
        _parseAction(parser, element);
    else if (isNamed(element, "set_inspiration"))
        _command = st_cmd_set_inspiration{floatOf(element, "speed")};
    else if (isNamed(element, "call_skill"))
        _command = st_cmd_skill{intOf(element, "skill_delay").value_or(0), intOf(element, "flgs").value_or(0),
                                nameOf(element, "name")};
    return getCommandType() != eInspirationCommand::None;
}

void CInspCommandInfo::_parseAction(const CTurnParser& parser, const Element* element)
{
    const auto type = static_cast<eInspirationActionType>(enumOf(element, "type", ACTION_TYPES, 0).value_or(0));
    // The action has to be in place before the children are read, since `_parseCircleSub` fetches
    // it from the variant and would throw otherwise.
    auto& action = _command.emplace<st_insp_action>();
    // Only the stored kind changes. The local `type` stays as written, and the tests for circle
    // children below depend on that.
    action.type = type == Circle && parser.getReceiver().treatCircleAsStraightAry() ? CircleSegments : type;
    action.wait = intOf(element, "wait").value_or(0);
    if (type == Spline)
        action.curve = floatOf(element, "curve").value_or(0.5f);
    // It gets one blank move and its children are not read. The header's last position stays where
    // it was, so later commands are planned from there.
    if (type == ToTouch)
        return action.moves.resize(1);

    // Arcs go into the action at once, but plain moves wait in this list, so in a circle command
    // they end up behind the arcs whatever their order in the document.
    std::vector<un_insp_move> moves;
    for (const Element* child : childrenOf(element)) {
        if (isNamed(child, "move"))
            moves.push_back(moveOf(child));
        else if (type == Circle && isNamed(child, "circle"))
            parseCircle(parser, child);
        else if (type == Circle && isNamed(child, "circle_center"))
            parseCircleCenter(parser, child);
    }
    _registTmpMoveAry(parser, moves);
}

// Appends the plain moves and carries the header's last position forward. An appearance sets the
// position, while straight moves and curves add to it: appearing at (320, 0) and moving by (10,
// 20) and (-5, 30) ends at (325, 50). The random spread is left out, so this is the planned
// position. Other kinds do not shift it here; arcs have already done so.
void CInspCommandInfo::_registTmpMoveAry(const CTurnParser& parser, const std::vector<un_insp_move>& moves)
{
    auto& action = std::get<st_insp_action>(_command);
    const Vec2 start = _header ? _header->_lastPosition : Vec2{};
    Vec2 end = start;
    for (const un_insp_move& move : moves) {
        action.moves.push_back(move);
        if (action.type == Appear)
            end = move.offset;
        else if (action.type == Straight || action.type == Bezier || action.type == Spline)
            end += move.offset;
    }
    if (_header)
        _header->_lastPosition = end;

    const ITurnReceiver& receiver = parser.getReceiver();
    // The curve is cut from `start`, since the header already holds its end. The kind is changed
    // after the cut, because `flattenCurve` is given the action and must still see which curve it
    // is.
    if ((action.type == Bezier && receiver.treatBezierAsStraightAry()) ||
        (action.type == Spline && receiver.treatSplineAsStraightAry())) {
        action.moves = chart::flattenCurve(action, start);
        action.type = action.type == Bezier ? BezierSegments : SplineSegments;
    }
}

// The centre is an offset from the current point here, and a missing coordinate counts as 0.
void CInspCommandInfo::parseCircle(const CTurnParser& parser, const Element* element)
{
    _parseCircleSub(parser, element, {wholeOf(element, "cx"), wholeOf(element, "cy")});
}

// The centre is a point in the same space as the last position, so both coordinates are required
// and the element is skipped without them. From a last position of (100, 200), a centre at (130,
// 240) becomes the offset (30, 40).
void CInspCommandInfo::parseCircleCenter(const CTurnParser& parser, const Element* element)
{
    if (!intOf(element, "cx") || !intOf(element, "cy"))
        return;
    const Vec2 center{wholeOf(element, "cx"), wholeOf(element, "cy")};
    _parseCircleSub(parser, element, _header ? center - _header->_lastPosition : center);
}

void CInspCommandInfo::_parseCircleSub(const CTurnParser& parser, const Element* element, Vec2 center)
{
    st_insp_circle arc = arcOf(element, center, floatOf(element, "rot_deg").value_or(0));
    CCircle circle;
    circle.setScale(arc.scale.x, arc.scale.y);
    circle.setCenterMove(arc.centerMove.x, arc.centerMove.y);
    circle.setDivideAngle(CIRCLE_STEP_DEGREES);
    // An arc that cannot be calculated is dropped whole: it adds no move and does not shift the
    // last position.
    if (!circle.calc(arc.startAngle, arc.sweep, arc.startRadius, arc.endRadius))
        return;
    // Done whether or not the arc is cut, since the next `circle_center` is measured from this
    // point.
    if (_header)
        _header->_lastPosition += Vec2{circle.getLastMoveX(), circle.getLastMoveY()};

    auto& action = std::get<st_insp_action>(_command);
    if (!parser.getReceiver().treatCircleAsStraightAry()) {
        // Turns the angle round to point from the current point towards the centre, within 0 to 2
        // pi. A `center_deg` of 90 became 270 above; the remainder is -90, and half a turn more
        // gives 90 again. This must follow `calc`, which takes the opposite direction.
        arc.startAngle = std::remainder(arc.startAngle, 2 * PI_F) + PI_F;
        return action.circles.push_back(arc);
    }
    // Each step becomes a straight move that already carries its angle and length, and no arc is
    // stored.
    for (const CCircle::Result& step : circle.getResults())
        action.moves.push_back({.offset = {step.dx, step.dy}, .angle = step.angle, .length = step.length});
}
