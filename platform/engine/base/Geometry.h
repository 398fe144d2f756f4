/*
 * Defines the value types for positions, sizes, rectangles, edge distances and 4x4 transforms,
 * together with their arithmetic. Vec2 and Size take any mix of number types and store floats; a
 * Rect joins one of each and derives its far edges on demand, so changing the origin moves the
 * whole rectangle. Sizes are not forced to be positive, and isEmpty() is the test for that. A Mat4
 * carries points and rectangles of the plane z = 0 to their new places.
 */
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>

namespace engine {

inline constexpr float pi = std::numbers::pi_v<float>;

constexpr float toRadians(float degrees)
{
    // 90 degrees give about 1.5708.
    return degrees * (pi / 180);
}

constexpr float toDegrees(float radians)
{
    return radians * (180 / pi);
}

/// A point or a direction; y is up. Any kind of number converts, so `{column * 112, y}` needs no cast.
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    template <class X, class Y>
    requires std::is_arithmetic_v<X> && std::is_arithmetic_v<Y>
    constexpr Vec2(X x, Y y) : x(static_cast<float>(x)), y(static_cast<float>(y)) {}

    /// The unit vector at an angle, counter-clockwise from the x axis.
    static Vec2 fromAngle(float radians) { return {std::cos(radians), std::sin(radians)}; }

    // Compares exactly, without a tolerance, so two results that differ only by rounding are
    // unequal.
    constexpr bool operator==(const Vec2&) const = default;
    constexpr Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
    // The divisor must not be zero if the result is to stay finite; normalized() tests the length
    // for that reason.
    constexpr Vec2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    friend constexpr Vec2 operator*(float factor, Vec2 vector) { return vector * factor; }
    constexpr Vec2& operator+=(Vec2 other) { return *this = *this + other; }
    constexpr Vec2& operator-=(Vec2 other) { return *this = *this - other; }
    constexpr Vec2& operator*=(float factor) { return *this = *this * factor; }
    constexpr Vec2& operator/=(float divisor) { return *this = *this / divisor; }

    // Positive when the two point less than a quarter turn apart, zero at right angles, negative
    // beyond.
    constexpr float dot(Vec2 other) const { return x * other.x + y * other.y; }
    // Positive when the other vector lies counter-clockwise of this one: (1, 0) with (0, 1) gives
    // 1, and swapping them gives -1.
    constexpr float cross(Vec2 other) const { return x * other.y - y * other.x; }
    // Enough for comparing distances, and spares the square root.
    constexpr float lengthSquared() const { return dot(*this); }
    float length() const { return std::sqrt(lengthSquared()); }
    float distance(Vec2 other) const { return (*this - other).length(); }
    /// Radians, counter-clockwise from the x axis.
    float angle() const { return std::atan2(y, x); }
    /// The zero vector stays zero.
    Vec2 normalized() const { return lengthSquared() > 0 ? *this / length() : *this; }
    /// Turned a quarter counter-clockwise.
    constexpr Vec2 perpendicular() const { return {-y, x}; }
    // Mixes the vector with its own quarter turn, so positive angles go counter-clockwise: (1, 0)
    // turned by pi / 2 becomes about (0, 1).
    Vec2 rotated(float radians) const { return *this * std::cos(radians) + perpendicular() * std::sin(radians); }
    constexpr Vec2 scaled(Vec2 factors) const { return {x * factors.x, y * factors.y}; }
    // t is not clamped: from (0, 0) to (10, 0), 0.5 gives x = 5 and 1.5 runs past the end to x =
    // 15.
    constexpr Vec2 lerp(Vec2 to, float t) const { return *this + (to - *this) * t; }
};

/// Common anchor points.
namespace anchor {
// Fractions of a size, with y up, so the bottom is 0. Scaling the centre by a 200 x 100 size gives
// the point (100, 50).
inline constexpr Vec2 bottomLeft{0, 0}, bottom{0.5, 0}, bottomRight{1, 0};
inline constexpr Vec2 left{0, 0.5}, center{0.5, 0.5}, right{1, 0.5};
inline constexpr Vec2 topLeft{0, 1}, top{0.5, 1}, topRight{1, 1};
}  // namespace anchor

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr bool operator==(const Vec3&) const = default;
};

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    template <class W, class H>
    requires std::is_arithmetic_v<W> && std::is_arithmetic_v<H>
    constexpr Size(W width, H height) : width(static_cast<float>(width)), height(static_cast<float>(height)) {}

    constexpr bool operator==(const Size&) const = default;
    constexpr Size operator+(Size other) const { return {width + other.width, height + other.height}; }
    // Not clamped at zero: a larger subtrahend leaves a negative side, which isEmpty() reports as
    // empty.
    constexpr Size operator-(Size other) const { return {width - other.width, height - other.height}; }
    constexpr Size operator*(float factor) const { return {width * factor, height * factor}; }
    constexpr Size operator/(float divisor) const { return {width / divisor, height / divisor}; }
    constexpr Vec2 toVec2() const { return {width, height}; }
    constexpr Vec2 center() const { return {width / 2, height / 2}; }
    constexpr bool isEmpty() const { return width <= 0 || height <= 0; }
};

struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(Vec2 origin, Size size) : origin(origin), size(size) {}
    // Each argument may have its own number type; the Vec2 and Size constructors convert them to
    // float.
    constexpr Rect(auto x, auto y, auto width, auto height) : origin(x, y), size(width, height) {}

    constexpr bool operator==(const Rect&) const = default;
    constexpr float minX() const { return origin.x; }
    constexpr float minY() const { return origin.y; }
    // With a negative width this falls left of minX(), and contains() then holds for no point.
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float maxY() const { return origin.y + size.height; }
    constexpr Vec2 center() const { return origin + size.center(); }
    constexpr bool isEmpty() const { return size.isEmpty(); }

    /// Edges count as inside.
    constexpr bool contains(Vec2 point) const
    {
        return point.x >= minX() && point.x <= maxX() && point.y >= minY() && point.y <= maxY();
    }
    constexpr bool intersects(const Rect& other) const
    {
        // Touching counts as meeting: spans 0 to 10 and 10 to 20 intersect, although their
        // intersection() has width 0 and is empty.
        return maxX() >= other.minX() && other.maxX() >= minX() && maxY() >= other.minY() && other.maxY() >= minY();
    }
    /// Empty when the two do not meet.
    Rect intersection(const Rect& other) const;
    Rect united(const Rect& other) const;
    /// The smallest rectangle round one or more points.
    static Rect enclosing(std::initializer_list<Vec2> points);
};

/// Distances inward from the four edges of a rectangle.
struct Insets {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    constexpr bool operator==(const Insets&) const = default;
};

/// A 4x4 transform, column by column; the identity by default.
struct Mat4 {
    // The element at a row and column is m[column * 4 + row], so the offset of a translation sits
    // in m[12], m[13] and m[14].
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 translation(Vec2 offset, float z = 0);
    static Mat4 scaling(float x, float y, float z = 1);
    static Mat4 lookAt(Vec3 eye, Vec3 target, Vec3 up);

    bool operator==(const Mat4&) const = default;
    Mat4 operator*(const Mat4& other) const;
    // Needs a matrix that can be undone; a scaling with a factor of 0 has no inverse.
    Mat4 inverted() const;

    /// Where a point of the plane z = 0 goes.
    Vec3 apply3(Vec2 p) const
    {
        // With z = 0 the third column drops out. There is no division by w, which suits matrices
        // whose bottom row is 0, 0, 0, 1, such as translations and scalings.
        return {m[0] * p.x + m[4] * p.y + m[12], m[1] * p.x + m[5] * p.y + m[13], m[2] * p.x + m[6] * p.y + m[14]};
    }
    /// The same without its depth.
    Vec2 apply(Vec2 p) const { return {m[0] * p.x + m[4] * p.y + m[12], m[1] * p.x + m[5] * p.y + m[13]}; }
    /// The upright box round a transformed rectangle.
    Rect apply(const Rect& rect) const;
};

}  // namespace engine
