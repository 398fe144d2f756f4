#pragma once

#include "ui/nodes/TNodeObject.h"

#include <array>
#include <functional>

namespace engine {
class NineSlice;
class Panel;
}  // namespace engine

namespace nsCharaGeki {

/// Shades the screen and swallows every touch, except in a rectangular hole that it can open with an animation. It
/// lies at the middle of the visible area, and so do the coordinates that it is given.
class InputBlocker : public TNodeObject<InputBlocker> {
public:
    static constexpr const char* CORNER_PICTURE = "menu/00_common/characterplay/png/00_corner.png";
    static constexpr float HOLE_SECONDS = 0.15f;

    bool init() override;

    /// Runs when a touch that the shade or a cover took ends.
    void setTapCallback(std::function<void()> callback) { _onTap = std::move(callback); }
    /// From 0 to 255.
    void animateOpacity(float duration, uint8_t opacity);
    uint8_t getShadeOpacity() const { return _opacity; }

    /// A hole with a positive width and height opens; any other closes.
    void setHolePosition(float x, float y);
    void setHoleSize(float width, float height);
    /// Whether the hole also takes touches.
    void setHoleTouchBlcok(bool blocks);
    void openHole();
    void closeHole();
    bool isHoleOpen() const { return _holeOpen; }
    /// An invisible rectangle in the hole that takes touches, until the hole closes.
    void addHoleCover(float x, float y, float width, float height);

private:
    enum Piece : size_t { BELOW, ABOVE, LEFT, RIGHT, HOLE, PIECES };

    engine::Panel* _makePiece(engine::Node* parent, engine::Size size, uint8_t opacity);
    void _updateHole();
    void _resetFirstPiece();

    std::function<void()> _onTap;
    std::array<engine::Panel*, PIECES> _pieces{};  // children
    engine::NineSlice* _corner = nullptr;          // a child
    engine::Node* _covers = nullptr;               // a child
    engine::Vec2 _holeCentre;
    engine::Size _holeSize;
    uint8_t _opacity = 0;
    bool _holeOpen = false;
    bool _holeBlocks = false;
};

}  // namespace nsCharaGeki
