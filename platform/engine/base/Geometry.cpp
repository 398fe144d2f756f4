/*
 * Works out rectangles from their edges and stores them again as origin and size, and keeps
 * matrices as flat column-major arrays. Translation, scaling and products are written out by hand,
 * while the view matrix and the inverse go through glm and are copied back. Transforming a
 * rectangle joins the two halves: its corners pass through the matrix and are boxed again.
 */
#include "engine/base/Geometry.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace engine {

namespace {

Mat4 fromLibrary(const glm::mat4& matrix)
{
    Mat4 result;
    std::copy_n(glm::value_ptr(matrix), result.m.size(), result.m.begin());
    return result;
}

glm::vec3 toLibrary(Vec3 vector)
{
    return {vector.x, vector.y, vector.z};
}

}  // namespace

Rect Rect::intersection(const Rect& other) const
{
    const float left = std::max(minX(), other.minX());
    const float bottom = std::max(minY(), other.minY());
    // Clamped per axis, so spans that do not meet give 0 and not a negative size: 0 to 10 and 20
    // to 30 give left 20 and width max(0, 10 - 20) = 0.
    return {left, bottom, std::max(0.f, std::min(maxX(), other.maxX()) - left),
            std::max(0.f, std::min(maxY(), other.maxY()) - bottom)};
}

Rect Rect::united(const Rect& other) const
{
    // An empty rectangle is not skipped: uniting with a default Rect stretches the result to take
    // in (0, 0).
    const float left = std::min(minX(), other.minX());
    const float bottom = std::min(minY(), other.minY());
    return {left, bottom, std::max(maxX(), other.maxX()) - left, std::max(maxY(), other.maxY()) - bottom};
}

Rect Rect::enclosing(std::initializer_list<Vec2> points)
{
    const auto [left, right] = std::minmax(points, [](Vec2 a, Vec2 b) { return a.x < b.x; });
    const auto [bottom, top] = std::minmax(points, [](Vec2 a, Vec2 b) { return a.y < b.y; });
    return {left.x, bottom.y, right.x - left.x, top.y - bottom.y};
}

Mat4 Mat4::translation(Vec2 offset, float z)
{
    return {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, offset.x, offset.y, z, 1}};
}

Mat4 Mat4::scaling(float x, float y, float z)
{
    return {{x, 0, 0, 0, 0, y, 0, 0, 0, 0, z, 0, 0, 0, 0, 1}};
}

Mat4 Mat4::lookAt(Vec3 eye, Vec3 target, Vec3 up)
{
    return fromLibrary(glm::lookAt(toLibrary(eye), toLibrary(target), toLibrary(up)));
}

Mat4 Mat4::operator*(const Mat4& other) const
{
    Mat4 product;
    for (size_t column = 0; column < 16; column += 4) {
        const float* weights = &other.m[column];
        for (size_t row = 0; row < 4; ++row) {
            // The right-hand matrix acts first: translation * scaling scales a point and then
            // moves it.
            product.m[column + row] =
                m[row] * weights[0] + m[4 + row] * weights[1] + m[8 + row] * weights[2] + m[12 + row] * weights[3];
        }
    }
    return product;
}

Mat4 Mat4::inverted() const
{
    return fromLibrary(glm::inverse(glm::make_mat4(m.data())));
}

Rect Mat4::apply(const Rect& rect) const
{
    // All four corners are needed, since after a rotation any of them may be the outermost.
    return Rect::enclosing({apply(rect.origin), apply(Vec2(rect.maxX(), rect.minY())),
                            apply(Vec2(rect.minX(), rect.maxY())), apply(Vec2(rect.maxX(), rect.maxY()))});
}

}  // namespace engine
