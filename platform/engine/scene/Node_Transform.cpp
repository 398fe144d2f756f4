// Transforms and the conversions between spaces.

#include "engine/app/View.h"
#include "engine/graphics/DrawList.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

Mat4 planar(Vec2 xAxis, Vec2 yAxis)
{
    return {{xAxis.x, xAxis.y, 0, 0, yAxis.x, yAxis.y, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
}

/// Turns about the x axis and then about the y axis.
Mat4 tilting(Vec2 degrees)
{
    const Vec2 x = Vec2::fromAngle(toRadians(degrees.x));
    const Vec2 y = Vec2::fromAngle(toRadians(degrees.y));
    return Mat4{{y.x, 0, -y.y, 0, 0, 1, 0, 0, y.y, 0, y.x, 0, 0, 0, 0, 1}} *
           Mat4{{1, 0, 0, 0, 0, x.x, x.y, 0, 0, -x.y, x.x, 0, 0, 0, 0, 1}};
}

/// How much of each axis makes up the point; nothing when they lie on one line.
std::optional<Vec2> coordinatesOf(Vec2 point, Vec2 xAxis, Vec2 yAxis)
{
    const float area = xAxis.cross(yAxis);
    if (area == 0)
        return std::nullopt;
    return Vec2(point.cross(yAxis), xAxis.cross(point)) / area;
}

}  // namespace

void Node::setRotation3D(Vec3 degrees)
{
    _reshape(_tilt, {degrees.x, degrees.y});
    setRotation(degrees.z);
}

void Node::setExtraTransform(const std::optional<Mat4>& transform)
{
    _extraTransform = transform ? std::make_unique<Mat4>(*transform) : nullptr;
    _transformIsStale = true;
    _refreshShape();
}

namespace {

/// Parts of a node's shape beyond its scale.
struct Shape {
    Vec2 skew;
    Vec2 tilt;
    Vec2 rotationSkew;
    const Mat4* extraTransform;
};

/// The transform of a shape that is more than a scale, apart from the common case so that it needs none of its room.
[[gnu::noinline]] Mat4 shapedTransform(Vec3 scale, const Shape& shape, Vec2 anchorOffset, Vec3 position)
{
    Mat4 transform = Mat4::scaling(scale.x, scale.y, scale.z);
    if (shape.skew != Vec2())
        transform = transform * planar({1, std::tan(toRadians(shape.skew.y))}, {std::tan(toRadians(shape.skew.x)), 1});
    if (shape.tilt != Vec2())
        transform = tilting(shape.tilt) * transform;
    if (shape.rotationSkew != Vec2()) {
        transform = planar(Vec2::fromAngle(-toRadians(shape.rotationSkew.y)),
                           Vec2::fromAngle(-toRadians(shape.rotationSkew.x)).perpendicular()) *
                    transform;
    }

    const Vec3 pivot = transform.apply3(anchorOffset);
    transform.m[12] = position.x - pivot.x;
    transform.m[13] = position.y - pivot.y;
    transform.m[14] = position.z - pivot.z;
    return shape.extraTransform ? transform * *shape.extraTransform : transform;
}

}  // namespace

Mat4 Node::_plainTransform(Vec2 anchorOffset) const
{
    // Scale alone, the most common shape: the pivot is the anchor scaled, with no depth.
    const Vec2 position = _positionIgnoresAnchor ? _position + anchorOffset : _position;
    return {{_scale.x, 0, 0, 0, 0, _scale.y, 0, 0, 0, 0, _scale.z, 0, position.x - _scale.x * anchorOffset.x,
             position.y - _scale.y * anchorOffset.y, _positionZ, 1}};
}

const Mat4& Node::_refreshTransform(Vec2 anchorOffset) const
{
    _transformIsStale = false;
    if (_isPlainShape) {
        _transform = _plainTransform(anchorOffset);
        return _transform;
    }
    const Vec2 position = _positionIgnoresAnchor ? _position + anchorOffset : _position;
    _transform = shapedTransform(_scale, {_skew, _tilt, _rotationSkew, _extraTransform.get()}, anchorOffset,
                                 {position.x, position.y, _positionZ});
    return _transform;
}

void Node::_drawPlainPicture(DrawList& list, const Mat4& parentToWorld, bool parentIsIdentity)
{
    // What drawTree and draw would do for the picture; a node that sets one measures its content as Node does. A plain
    // shape's transform is made here and not kept, so that drawing reads and writes no more of the node than it must.
    const auto draw = [&](const Mat4& own) {
        if (parentIsIdentity)
            return list.addPlainQuad(*_plainPicture, own, _displayedColor);
        list.addPlainQuad(*_plainPicture, parentToWorld * own, _displayedColor);
    };
    if (!_transformIsStale)
        return draw(_transform);
    const Vec2 anchorOffset = _anchorPoint.scaled(_contentSize.toVec2());
    if (_isPlainShape)
        return draw(_plainTransform(anchorOffset));
    draw(_refreshTransform(anchorOffset));
}

Mat4 Node::getWorldTransform() const
{
    return _parent ? _parent->getWorldTransform() * getTransform() : getTransform();
}

Vec2 Node::toLocal(Vec2 world) const
{
    const auto m = getWorldTransform().m;
    return coordinatesOf(world - Vec2(m[12], m[13]), {m[0], m[1]}, {m[4], m[5]}).value_or(Vec2());
}

Vec2 Node::toScreen(Vec2 local) const
{
    return view().project(getWorldTransform().apply3(local));
}

std::optional<Vec2> Node::fromScreen(Vec2 point) const
{
    // Slide the node's axes and origin along the line of sight onto the screen; the rest is a flat problem.
    const Vec3 eye = view().getEye();
    const Vec2 slope = (point - Vec2(eye.x, eye.y)) / eye.z;
    const Mat4 toWorld = getWorldTransform();
    const auto flattened = [&](size_t column) {
        const float* axis = &toWorld.m[column * 4];
        return Vec2(axis[0], axis[1]) + slope * axis[2];
    };
    const std::optional<Vec2> local = coordinatesOf(point - flattened(3), flattened(0), flattened(1));
    const bool isInFrontOfEye = local && toWorld.apply3(*local).z < eye.z;
    return isInFrontOfEye ? local : std::nullopt;
}

Rect Node::getScreenBox(const Mat4& worldTransform) const
{
    const Size size = getContentSize();
    const auto corner = [&](Vec2 local) { return view().project(worldTransform.apply3(local)); };
    return Rect::enclosing({corner({}), corner({size.width, 0}), corner({0, size.height}), corner(size.toVec2())});
}

bool Node::containsScreenPoint(Vec2 point) const
{
    const Rect content({}, getContentSize());
    const std::optional<Vec2> local = content.isEmpty() ? std::nullopt : fromScreen(point);
    return local && content.contains(*local);
}

}  // namespace engine
