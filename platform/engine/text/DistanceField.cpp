/*
 * Makes a signed distance map of a glyph by running one transform twice over a padded copy: on the
 * coverage for the distances outside, and on its complement for those inside. Each transform seeds
 * its cells from their own coverage and sweeps until none improves, all within its constructor, so
 * that distances are final once it exists. The difference of the two is then scaled to bytes
 * around the edge level.
 */
#include "engine/text/DistanceField.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr double UNREACHED = 1e6;
// A gain must be larger than this to count; otherwise rounding could keep the sweeps going.
constexpr double LEAST_GAIN = 1e-3;
constexpr double EDGE_LEVEL = 128;
constexpr double LEVELS_PER_PIXEL = 16;

struct Direction {
    double x = 0;
    double y = 0;
};

/// The distance from a pixel's centre to a straight edge of that direction which leaves the pixel so much covered.
double distanceToEdge(Direction direction, double coverage)
{
    // Also takes the zero direction, which would divide by zero below. The result is negative when
    // the centre is covered: a coverage of 0.75 gives -0.25.
    if (direction.x == 0 || direction.y == 0)
        return 0.5 - coverage;

    const double length = std::hypot(direction.x, direction.y);
    const double major = std::max(std::abs(direction.x), std::abs(direction.y)) / length;
    const double minor = std::min(std::abs(direction.x), std::abs(direction.y)) / length;
    // The coverage at which a slanted edge reaches the pixel's next corner. Below it the covered
    // part is a triangle, whose area grows with the square of its depth, hence the root. On a
    // diagonal it is 0.5, and a coverage of 0.125 gives about 0.707 - 0.354 = 0.354.
    const double corner = 0.5 * minor / major;
    if (coverage < corner)
        return 0.5 * (major + minor) - std::sqrt(2 * major * minor * coverage);
    if (coverage < 1 - corner)
        return (0.5 - coverage) * major;
    // The mirror image of the first case, with the uncovered triangle measured instead.
    return -0.5 * (major + minor) + std::sqrt(2 * major * minor * (1 - coverage));
}

/// Gustavson and Strand's anti-aliased Euclidean distance transform: every pixel learns from its neighbours which
/// covered pixel is nearest, until nothing improves.
class DistanceTransform {
public:
    DistanceTransform(const std::vector<double>& coverage, int width, int height)
        : _coverage(coverage), _width(width), _height(height), _cells(coverage.size())
    {
        for (int y = 0; y < _height; ++y) {
            for (int x = 0; x < _width; ++x)
                _seed(x, y);
        }
        // The single | runs both sweeps in each round; || would skip the second whenever the first
        // changed something.
        while (_sweep(1) | _sweep(-1)) {
        }
    }

    // A pixel more than half covered can be seeded below zero. It counts as 0 here, and the
    // transform of the complement supplies its distance.
    double distance(size_t index) const { return std::max(0.0, _cells[index].distance); }

private:
    struct Cell {
        int nearestX = 0;
        int nearestY = 0;
        double distance = 0;
    };

    double _at(int x, int y) const { return _coverage[y * _width + x]; }

    Direction _gradient(int x, int y) const
    {
        // Border pixels lack some of the eight neighbours; their zero direction makes
        // distanceToEdge treat the edge as upright or level.
        if (x == 0 || y == 0 || x == _width - 1 || y == _height - 1)
            return {};
        using std::numbers::sqrt2;
        const double rising = _at(x + 1, y - 1) - _at(x - 1, y + 1);
        const double falling = _at(x + 1, y + 1) - _at(x - 1, y - 1);
        return {falling + rising + sqrt2 * (_at(x + 1, y) - _at(x - 1, y)),
                falling - rising + sqrt2 * (_at(x, y + 1) - _at(x, y - 1))};
    }

    void _seed(int x, int y)
    {
        const double coverage = _at(x, y);
        const double distance = coverage <= 0  ? UNREACHED
                                : coverage < 1 ? distanceToEdge(_gradient(x, y), coverage)
                                               : 0;
        _cells[y * _width + x] = {x, y, distance};
    }

    bool _learn(int x, int y, int fromX, int fromY)
    {
        if (fromX < 0 || fromY < 0 || fromX >= _width || fromY >= _height)
            return false;
        Cell& cell = _cells[y * _width + x];
        const Cell& neighbour = _cells[fromY * _width + fromX];
        // The covered pixel that the neighbour points to, not the neighbour itself. A neighbour
        // that has learnt nothing yet points to itself, and without coverage it has nothing to
        // pass on.
        const double coverage = _at(neighbour.nearestX, neighbour.nearestY);
        if (cell.distance <= 0 || coverage <= 0)
            return false;

        const Direction offset{double(x - neighbour.nearestX), double(y - neighbour.nearestY)};
        const double length = std::hypot(offset.x, offset.y);
        // Away from the covered pixel, the line to it stands in for the edge's direction. A fully
        // covered pixel two columns away gives 2 + (0.5 - 1) = 1.5.
        const double distance = length + distanceToEdge(length == 0 ? _gradient(x, y) : offset, coverage);
        if (distance >= cell.distance - LEAST_GAIN)
            return false;
        cell = {neighbour.nearestX, neighbour.nearestY, distance};
        return true;
    }

    /// Runs down (step 1) or up (step -1) the rows, each row there and back.
    bool _sweep(int step)
    {
        bool changed = false;
        for (int row = 0; row < _height; ++row) {
            const int y = step > 0 ? row : _height - 1 - row;
            for (int x = 0; x < _width; ++x) {
                changed |= _learn(x, y, x - 1, y);
                // The three neighbours in the row that this sweep has just finished; for the first
                // row they lie outside and _learn refuses them.
                for (int side = -1; side <= 1; ++side)
                    changed |= _learn(x, y, x + side, y - step);
            }
            for (int x = _width - 1; x >= 0; --x)
                changed |= _learn(x, y, x + 1, y);
        }
        return changed;
    }

    // Read only during construction, but not copied, so it must stay alive and unchanged until
    // then.
    const std::vector<double>& _coverage;
    int _width;
    int _height;
    std::vector<Cell> _cells;
};

}  // namespace

GlyphBitmap makeDistanceField(const GlyphBitmap& glyph)
{
    constexpr int spread = DISTANCE_FIELD_SPREAD;
    // Top counts upwards, so it grows by the spread while left shrinks; the advance stays, as the
    // padding is no part of the text's spacing.
    GlyphBitmap field{glyph.width + 2 * spread, glyph.height + 2 * spread, glyph.left - spread, glyph.top + spread,
                      glyph.advance};

    std::vector<double> covered(field.width * field.height, 0.0);
    for (int y = 0; y < glyph.height; ++y) {
        for (int x = 0; x < glyph.width; ++x)
            covered[(y + spread) * field.width + x + spread] = glyph.pixels[y * glyph.width + x] / 255.0;
    }
    std::vector<double> uncovered(covered.size());
    std::ranges::transform(covered, uncovered.begin(), [](double coverage) { return 1 - coverage; });

    const DistanceTransform outside(covered, field.width, field.height);
    const DistanceTransform inside(uncovered, field.width, field.height);
    field.pixels.resize(covered.size());
    for (size_t i = 0; i < covered.size(); ++i) {
        // Two pixels outside gives 128 - 32 = 96; from 8 pixels inside the level would pass 255
        // and is clamped.
        const double level = EDGE_LEVEL - (outside.distance(i) - inside.distance(i)) * LEVELS_PER_PIXEL;
        field.pixels[i] = static_cast<uint8_t>(std::clamp(level, 0.0, 255.0));
    }
    return field;
}

}  // namespace engine
