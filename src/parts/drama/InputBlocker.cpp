/*
 * Covers the screen with black panels that swallow touches and can leave a rectangular hole.
 * Without a hole one panel covers everything; with one, four panels surround it, a transparent
 * fifth lies over it and a corner picture frames it. Setting the position or size leads through
 * _updateHole to openHole or closeHole, which animate the panels' sizes. Coordinates start from
 * the middle of the screen. The shade's opacity is stored, so that panels made later match those
 * already there.
 */
#include "parts/drama/InputBlocker.h"

#include "engine/Engine.h"
#include "engine/widgets/Panel.h"
#include "parts/drama/ActionTags.h"

using namespace engine;

namespace nsCharaGeki {

namespace {

constexpr int32_t Z_COVERS = 100;
constexpr Insets CORNER_INSETS{16, 16, 16, 16};

void setFillOpacity(Panel* piece, uint8_t opacity)
{
    // Changes the alpha alone and keeps the fill's colour.
    piece->setFill({piece->getFill().rgb(), opacity});
}

Size lerp(Size from, Size to, float t)
{
    return {from.width + (to.width - from.width) * t, from.height + (to.height - from.height) * t};
}

/// Sizes a node from one size to another, in place of a sizing under way, and then runs `then`.
void resize(Node* node, Size from, Size to, std::function<void()> then = {})
{
    // This also drops the `then` of the earlier sizing. Reopening a hole while it closes relies on
    // that: the step that would hide the pieces at the end no longer runs.
    node->stopActionByTag(TAG_MOVE);
    // Applied at once, so that no frame shows the old size before the tween begins.
    node->setContentSize(from);
    Action* sizing = act::tween(InputBlocker::HOLE_SECONDS, 0, 1,
                                [node, from, to](float t) { node->setContentSize(lerp(from, to, t)); });
    node->runAction(act::tagged(TAG_MOVE, then ? act::sequence(sizing, std::move(then)) : sizing));
}

// The anchor is the edge or point that stays fixed while the piece grows or shrinks from `from` to
// `to`.
struct PiecePlace {
    Vec2 anchor;
    Vec2 position;
    Size from;
    Size to;
};

}  // namespace

bool InputBlocker::init()
{
    _pieces[BELOW] = _makePiece(this, visibleSize(), _opacity);
    return true;
}

Panel* InputBlocker::_makePiece(Node* parent, Size size, uint8_t opacity)
{
    Panel* piece = Panel::create(size);
    piece->setAnchorPoint({0.5f, 0.5f});
    piece->setFill({colors::black, opacity});
    piece->setTouchEnabled(true);
    piece->setSwallowTouches(true);
    piece->setPropagateTouches(false);
    // _onTap is looked up when the touch ends, so it may be set or replaced after the pieces are
    // made. A cancelled touch counts as a tap too.
    piece->setOnTouch([this](TouchPhase phase) {
        if ((phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) && _onTap)
            _onTap();
    });
    parent->addChild(piece);
    return piece;
}

void InputBlocker::animateOpacity(float duration, uint8_t opacity)
{
    // Kept for the pieces that openHole makes later.
    _opacity = opacity;
    const auto fade = [duration, opacity](Node* node, uint8_t current, std::function<void(uint8_t)> apply) {
        node->stopActionByTag(TAG_SHADE);
        if (duration <= 0)
            return apply(opacity);
        node->runAction(act::tagged(TAG_SHADE, act::tween(duration, current, opacity, [apply](float value) {
                                        apply(static_cast<uint8_t>(value));
                                    })));
    };
    // The piece over the hole and the covers are left out, as they must stay transparent. Before
    // the first hole just BELOW exists, hence the null check.
    for (Panel* piece : {_pieces[BELOW], _pieces[ABOVE], _pieces[LEFT], _pieces[RIGHT]}) {
        if (piece)
            fade(piece, piece->getFill().a, [piece](uint8_t value) { setFillOpacity(piece, value); });
    }
    if (NineSlice* corner = _corner)
        fade(corner, corner->getOpacity(), [corner](uint8_t value) { corner->setOpacity(value); });
}

void InputBlocker::setHolePosition(float x, float y)
{
    _holeCentre = {x, y};
    _updateHole();
}

void InputBlocker::setHoleSize(float width, float height)
{
    _holeSize = {width, height};
    _updateHole();
}

void InputBlocker::_updateHole()
{
    // Both sides must be positive, so a position given before a size opens nothing yet. With a
    // hole already open, a new position or size runs the opening again from its start.
    if (_holeSize.width > 0 && _holeSize.height > 0)
        openHole();
    else
        closeHole();
}

void InputBlocker::setHoleTouchBlcok(bool blocks)
{
    // Also read by openHole, in case the hole's piece does not exist yet.
    _holeBlocks = blocks;
    if (_pieces[HOLE])
        _pieces[HOLE]->setTouchEnabled(blocks);
}

void InputBlocker::openHole()
{
    _holeOpen = true;
    // The pieces are made at the first opening and reused afterwards; ABOVE stands for the whole
    // set.
    if (!_pieces[ABOVE]) {
        for (Piece piece : {ABOVE, LEFT, RIGHT})
            _pieces[piece] = _makePiece(this, {}, _opacity);
        _pieces[HOLE] = _makePiece(this, {}, 0);
        _pieces[HOLE]->setTouchEnabled(_holeBlocks);
        _corner = NineSlice::create(CORNER_PICTURE, CORNER_INSETS);
        _corner->setColor(colors::black);
        _corner->setOpacity(_opacity);
        addChild(_corner);
    }

    const Size v = visibleSize();
    const auto [x, y] = _holeCentre;
    const auto [w, h] = _holeSize;
    // Rows are in the order of Piece, which indexes them. On a 1000 by 600 screen with a 200 by
    // 100 hole at (100, 50), BELOW shrinks from 350 to 300 high, ABOVE from 250 to 200, and LEFT
    // narrows from 600 to 500, RIGHT from 400 to 300, while both grow from 0 to 100 high. At the
    // start BELOW and ABOVE meet at y = 50 and cover the screen between them.
    const PiecePlace places[PIECES] = {
        {{0.5f, 0}, {0, -v.height / 2}, {v.width, y + v.height / 2}, {v.width, y - h / 2 + v.height / 2}},
        {{0.5f, 1}, {0, v.height / 2}, {v.width, v.height / 2 - y}, {v.width, v.height / 2 - y - h / 2}},
        {{0, 0.5f}, {-v.width / 2, y}, {x + v.width / 2, 0}, {x - w / 2 + v.width / 2, h}},
        {{1, 0.5f}, {v.width / 2, y}, {v.width / 2 - x, 0}, {v.width / 2 - x - w / 2, h}},
        {{0.5f, 0.5f}, {x, y}, {0, 0}, {w, h}},
    };
    for (size_t i = 0; i < PIECES; ++i) {
        Panel* piece = _pieces[i];
        piece->setAnchorPoint(places[i].anchor);
        piece->setPosition(places[i].position);
        piece->setVisible(true);
        piece->setEnabled(true);
        resize(piece, places[i].from, places[i].to);
    }
    _corner->setPosition({x, y});
    _corner->setVisible(true);
    resize(_corner, {}, {w, h});
}

void InputBlocker::closeHole()
{
    // _updateHole also calls this when no hole was ever opened, and then the pieces used below do
    // not exist.
    if (!_holeOpen)
        return;
    _holeOpen = false;

    // The pieces shrink back towards the hole's edges, which is where they started from.
    const Size v = visibleSize();
    const auto [x, y] = _holeCentre;
    const Size firstSizes[] = {
        {v.width, y + v.height / 2}, {v.width, v.height / 2 - y}, {x + v.width / 2, 0}, {v.width / 2 - x, 0}};
    // Starts from the present size, so closing in the middle of an opening does not jump.
    for (size_t i = BELOW; i <= RIGHT; ++i)
        resize(_pieces[i], _pieces[i]->getContentSize(), firstSizes[i]);

    // The tidying waits for the end of the animation. By then BELOW and ABOVE cover the screen
    // again, so BELOW can take over alone without a visible change.
    resize(_pieces[HOLE], _pieces[HOLE]->getContentSize(), {}, [this] {
        for (size_t i = ABOVE; i <= HOLE; ++i) {
            _pieces[i]->setEnabled(false);
            _pieces[i]->setVisible(false);
        }
        _corner->setVisible(false);
        _resetFirstPiece();
    });
    resize(_corner, _holeSize, {});
    // Cleared after the corner's sizing has read it. From now on a new position alone does not
    // open the hole; it needs a new size as well.
    _holeSize = {};
    // Covers belong to one hole and go at once, without waiting for the animation.
    if (_covers) {
        _covers->removeFromParent();
        _covers = nullptr;
    }
}

void InputBlocker::_resetFirstPiece()
{
    Panel* piece = _pieces[BELOW];
    // The piece's own sizing may not have finished when the hole's does, and would overwrite the
    // full size set here.
    piece->stopActionByTag(TAG_MOVE);
    piece->setAnchorPoint({0.5f, 0.5f});
    piece->setContentSize(visibleSize());
    piece->setPosition({});
}

// Adds an invisible patch that takes touches, for blocking part of a hole that otherwise lets them
// through. Covers lie above the other pieces, add up from call to call and report taps through
// _onTap as well.
void InputBlocker::addHoleCover(float x, float y, float width, float height)
{
    if (!_covers) {
        _covers = Node::create();
        addChild(_covers, Z_COVERS);
    }
    _makePiece(_covers, {width, height}, 0)->setPosition({x, y});
}

}  // namespace nsCharaGeki
