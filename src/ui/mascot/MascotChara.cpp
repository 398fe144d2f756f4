/*
 * Shows a mascot expression by painting its layout into a texture each frame and letting the
 * texture's sprite appear in the scene. `setup` replaces the layout and the canvas together and
 * schedules `update`, which does the painting. Between paintings the layout waits far outside the
 * screen, since it is a child of this node and would otherwise be drawn a second time, directly.
 */
#include "ui/mascot/MascotChara.h"

#include "base/app/GameApp.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/RenderTarget.h"
#include "ui/nodes/LayoutCache.h"

#include <array>

using namespace engine;

namespace {

constexpr const char* LAYOUT_NAME = "MASCOT";
constexpr const char* CANVAS_NAME = "MASCOT_RENDER";
constexpr int32_t CACHE_PRIORITY = 1234;
constexpr float CANVAS_SIDE = 512;
constexpr float USUAL_OPACITY = 0.8f;
/// Out of sight, where the layout waits between paintings.
constexpr float AWAY = 9999;

/// By status.
constexpr std::array<const char*, 11> LAYOUTS{
    "menu/00_common/Navichara_angry.csb",    "menu/00_common/Navichara_happiness.csb",
    "menu/00_common/Navichara_joy.csb",      "menu/00_common/Navichara_normal.csb",
    "menu/00_common/Navichara_sad.csb",      "menu/00_common/Navichara_surprised.csb",
    "menu/00_common/Navichara_trouble1.csb", "menu/00_common/Navichara_trouble2.csb",
    "menu/00_common/Navichara_left.csb",     "menu/00_common/Navichara_right.csb",
    "menu/00_common/Navichara_back.csb",
};

Vec2 awayPosition()
{
    const Size design = GameApp::getDesignSize();
    return {design.width + AWAY, design.height + AWAY};
}

}  // namespace

void MascotChara::setup(eMascotStatus status, bool play)
{
    // The status is an index into `LAYOUTS`, so one outside the table must stop here.
    if (status == _status || status < 0 || status >= static_cast<int32_t>(LAYOUTS.size()))
        return;
    _status = status;

    if (Node* old = getChildByName(LAYOUT_NAME))
        old->runAction(act::removeSelf());
    if (auto* old = dynamic_cast<RenderTarget*>(getChildByName(CANVAS_NAME))) {
        old->paint([](DrawList&) {});
        old->setName("");  // it goes at the frame's end; the new one takes the name now
        old->removeFromParent();
    }
    // Stopped before the new layout is loaded, so that a failed load leaves no update running; it
    // is scheduled again only once the canvas exists.
    unscheduleUpdate();

    Node* layout = LayoutCache::createNodeAndTimeline(LAYOUTS[static_cast<size_t>(status)], CACHE_PRIORITY);
    _layout = layout;
    _canvas = nullptr;
    if (!layout)
        return;
    addChild(layout);
    layout->setPosition(awayPosition());
    layout->setName(LAYOUT_NAME);

    _canvas = RenderTarget::create({CANVAS_SIDE, CANVAS_SIDE});
    addChild(_canvas, 0, CANVAS_NAME);
    // Every change of expression goes back to the usual opacity, so a caller that wants another
    // must set it after `setup`.
    setMascotOpacity(USUAL_OPACITY);
    scheduleUpdate();
    if (play)
        playAnime(1.0f);
}

void MascotChara::playAnime(float speed)
{
    if (Timeline* timeline = _layout.getTimeline()) {
        timeline->setSpeed(speed);
        timeline->play(ui::OPENING_ANIMATION, true);
    }
}

void MascotChara::stopAnime()
{
    if (Timeline* timeline = _layout.getTimeline())
        timeline->pause();
}

void MascotChara::setMascotOpacity(float opacity)
{
    // Applies to the canvas's sprite, hence to the finished picture, and overlapping parts do not
    // show through each other. 0.8 becomes 204.
    if (_canvas)
        _canvas->getSprite()->setOpacity(static_cast<uint8_t>(static_cast<int32_t>(opacity * 255)));
}

void MascotChara::update(float)
{
    if (!_canvas || !_canvas->isRunning() || !_renderEnabled || !_layout)
        return;
    // The layout is moved to the middle of the canvas, {256, 256}, just for the painting and sent
    // away again in the same call.
    _layout.setPosition({CANVAS_SIDE / 2, CANVAS_SIDE / 2});
    _canvas->paint(_layout.get());
    _layout.setPosition(awayPosition());
}
