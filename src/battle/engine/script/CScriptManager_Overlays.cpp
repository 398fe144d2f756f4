/*
 * Makes the sprites and effects that scripts lay over the battle and decides when they show. The
 * manager holds the nodes in _overlays but does not attach them itself: putOn and takeOff send a
 * command event that carries the node, and a node's parent tells whether it is on the screen.
 * _createOverlays has to run first, as the guard, cover, fade and filter functions do nothing
 * without their sprites. Touches on the guard and the end of a fade go back to the scripts as
 * triggers.
 */
#include "battle/engine/script/CScriptManager.h"

#include "base/app/GameApp.h"
#include "engine/Engine.h"

#include <algorithm>

using engine::Rect;
using engine::Sprite;

namespace {

constexpr float W = DESIGN_WIDTH;
constexpr float H = DESIGN_HEIGHT;

enum Tag : int32_t { FadeTag, InputGuardTag, CoverTag, FirstFilterTag = 10 };
constexpr uint8_t FILTER_OPACITY = 127;
/// How far the cover and the fade reach past the screen, so that a quake shows no edge.
constexpr float BLEED = 20;

/// The middle dancer's booth, where a touch has a trigger of its own.
constexpr float WINDOW_WIDTH = 160;
constexpr float WINDOW_HEIGHT = 120;

CScriptManager::LayoutBuilder layoutBuilder = nullptr;

/// Dims everything but a window that is centred from left to right.
std::vector<Rect> around(float width, float bottom, float top)
{
    // The window may be as wide as the design area, which makes side 0 and leaves just the bands
    // above and below. At most four rectangles come out, one for each filter sprite.
    const float side = (W - width) / 2;
    std::vector<Rect> dimmed{{0, top, W, H - top}};
    if (bottom > 0)
        dimmed.emplace_back(0, 0, W, bottom);
    if (side > 0)
        dimmed.insert(dimmed.end(), {{0, bottom, side, top - bottom}, {W - side, bottom, side, top - bottom}});
    return dimmed;
}

/// What each filter type dims.
const std::array<std::vector<Rect>, 8> FILTERS{{
    {},
    {{0, 0, W, H}},
    around(WINDOW_WIDTH, 0, WINDOW_HEIGHT),
    {{0, 1085, W, H - 1085}, {0, 330, W, 710}, {0, 0, W, 280}},
    around(W, 260, 300),
    {},
    around(140, 208, 272),
    around(200, 0, 270),
}};

void place(Sprite* sprite, const Rect& area)
{
    sprite->setTextureRect({{}, area.size});
    sprite->setPosition(area.origin);
}

Sprite* createOverlay(const char* name, int32_t tag, const Rect& area, engine::Rgb color, uint8_t opacity)
{
    Sprite* sprite = Sprite::createPlain(area.size, color);
    sprite->setName(name);
    sprite->setTag(tag);
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(area.origin);
    sprite->setOpacity(opacity);
    return sprite;
}

void putOn(engine::Node* node, eScriptDrawLayer layer)
{
    CScriptManager::sendScriptCommand(SCRIPT_CMD_DISP_GRAPHIC, 0, static_cast<int32_t>(layer), {}, node);
}

void takeOff(engine::Node* node)
{
    CScriptManager::sendScriptCommand(SCRIPT_CMD_HIDE_GRAPHIC, 0, 0, {}, node);
}

void takeOffIfShown(engine::Node* node)
{
    if (node->getParent())
        takeOff(node);
}

// A path such as ui/a.png gives a.png, but a.png alone gives an empty string. displaySprite then
// falls back to the full name, while hideSprite has no fallback.
std::string baseNameOf(const std::string& file)
{
    const size_t separator = file.find_last_of("/\\");
    return separator == std::string::npos ? std::string() : file.substr(separator + 1);
}

}  // namespace

void CScriptManager::setLayoutBuilder(LayoutBuilder builder)
{
    layoutBuilder = builder;
}

void CScriptManager::_createOverlays()
{
    const Rect design{0, 0, W, H};
    const engine::Size visible = engine::visibleSize();
    // Centred on the design area: with a view 100 wider than W, x is -50 - 20 = -70 and the width
    // W + 140, so both sides reach 20 past the view.
    const Rect screen{(W - visible.width) / 2 - BLEED, (H - visible.height) / 2 - BLEED, visible.width + 2 * BLEED,
                      visible.height + 2 * BLEED};

    _overlays.inputGuard = createOverlay("sprite_input", InputGuardTag, design, {255, 0, 0}, 0);
    _overlays.cover = createOverlay("sprite_hide", CoverTag, screen, engine::colors::black, 255);
    _overlays.fade = createOverlay("sprite_fade", FadeTag, screen, engine::colors::black, 0);
    int32_t tag = FirstFilterTag;
    for (engine::Ref<Sprite>& filter : _overlays.filters) {
        filter = createOverlay("sprite_filter", tag++, design, engine::colors::black, FILTER_OPACITY);
        filter->setVisible(false);
    }

    auto* listener = engine::make<engine::TouchListener>();
    listener->swallows = true;
    // Claims the touch apart from swallows: with NeverBlock, a running script still gets its touch
    // triggers while the touch is not held back from the rest.
    listener->onBegan = [this](const engine::Touch&) {
        return isScriptActive() || _inputFilter == eGameInputFilter::AlwaysBlock;
    };
    listener->onEnded = [this](const engine::Touch& touch) { _onGuardTouchEnded(touch); };
    _overlays.touchListener = listener;
}

void CScriptManager::_updateInputGuard()
{
    if (_overlays.touchListener)
        _overlays.touchListener->swallows = _inputFilter == eGameInputFilter::AlwaysBlock ||
                                            (_inputFilter != eGameInputFilter::NeverBlock && isScriptActive());
}

void CScriptManager::_connectInputGuard()
{
    // Any trigger sets wantsConnection, and it stays set until the overlays are reset; the
    // connection itself keeps this to one time.
    if (!_overlays.wantsConnection || _overlays.connection || !_overlays.inputGuard)
        return;
    putOn(_overlays.inputGuard, eScriptDrawLayer::InputGuard);
    engine::events().add(_overlays.touchListener, _overlays.inputGuard);
    _overlays.connection = engine::Subscription(_overlays.touchListener);
}

void CScriptManager::_onGuardTouchEnded(const engine::Touch& touch)
{
    onTrigger(SCRIPT_TRIGGER_TOUCH);
    const engine::Size visible = engine::visibleSize();
    const float fromMiddle = touch.location.x - visible.width / 2;
    // Shifts from the view to the design area, which lies centred in it: if the view is 100 higher
    // than H, a touch at 60 counts as y 10.
    const float y = touch.location.y - (visible.height - H) / 2;
    if (std::abs(fromMiddle) <= WINDOW_WIDTH / 2 && y >= 0 && y < WINDOW_HEIGHT)
        onTrigger(SCRIPT_TRIGGER_TOUCH_WINDOW);
}

bool CScriptManager::hideGame(bool covers, int32_t white)
{
    Sprite* cover = _overlays.cover;
    if (!cover)
        return false;
    cover->setColor(white != 0 ? engine::colors::white : engine::colors::black);
    if (!covers)
        takeOffIfShown(cover);
    else if (!cover->getParent())
        putOn(cover, eScriptDrawLayer::Cover);
    return true;
}

bool CScriptManager::startFade(eScriptFadeType type, int32_t sender, eScriptFadeColor color, eScriptDrawLayer layer,
                               int32_t milliseconds)
{
    Sprite* sprite = _overlays.fade;
    if (type == eScriptFadeType::None || !sprite)
        return false;
    // In clears the screen, from opacity 255 to 0; Out covers it and stays. Without a duration the
    // end state is set at once, no FADE_END is sent, and the false answer tells the caller not to
    // wait. A running fade thus has a duration of at least 1, which _updateFade divides by.
    const bool isIn = type == eScriptFadeType::In;
    const bool isInstant = milliseconds < 1;
    _fade = {type, milliseconds, 0, sender};
    if (isInstant)
        _fade.type = isIn ? eScriptFadeType::None : eScriptFadeType::Held;

    sprite->setColor(color == eScriptFadeColor::White ? engine::colors::white : engine::colors::black);
    sprite->setOpacity(isIn || isInstant ? 255 : 0);
    sprite->setVisible(_fade.type != eScriptFadeType::None);
    // Taken off first, as the new fade may belong on another layer.
    takeOffIfShown(sprite);
    if (sprite->isVisible())
        putOn(sprite, isInstant && layer == eScriptDrawLayer::Base ? eScriptDrawLayer::Fade : layer);
    return !isInstant;
}

void CScriptManager::_updateFade(int32_t milliseconds)
{
    const bool isIn = _fade.type == eScriptFadeType::In;
    if (!_overlays.fade || (!isIn && _fade.type != eScriptFadeType::Out))
        return;
    // Never runs past the duration: at 480 of 500 ms, a frame of 33 adds 20. With 125 of 500 gone,
    // In has alpha 0.75 and opacity 191.
    _fade.elapsed += std::min(milliseconds, _fade.duration - _fade.elapsed);
    const float alpha =
        static_cast<float>(isIn ? _fade.duration - _fade.elapsed : _fade.elapsed) / static_cast<float>(_fade.duration);
    _overlays.fade->setOpacity(static_cast<uint8_t>(alpha * 255));
    if (_fade.elapsed < _fade.duration)
        return;
    if (isIn)
        return endFade();
    // Set before the trigger, so that a fade which a script starts in answer is not marked as
    // held.
    _fade.type = eScriptFadeType::Held;
    onTrigger(SCRIPT_TRIGGER_FADE_END, std::vector{0, _fade.sender});
}

void CScriptManager::endFade()
{
    if (Sprite* sprite = _overlays.fade) {
        sprite->setVisible(false);
        takeOffIfShown(sprite);
    }
    onTrigger(SCRIPT_TRIGGER_FADE_END, std::vector{0, _fade.sender});
    _fade.type = eScriptFadeType::None;
}

void CScriptManager::setFilterDisplayType(int32_t type)
{
    // The cast turns a negative type into a huge number, so one comparison refuses both ends.
    if (static_cast<size_t>(type) >= FILTERS.size() || !_overlays.filters.front())
        return;
    _filterType = type;
    // Type 3 has three bands, which leave 280 to 330 and 1040 to 1085 clear, and the fourth sprite
    // is hidden. An empty entry hides all four, though they are not taken off.
    const std::vector<Rect>& dimmed = FILTERS[static_cast<size_t>(type)];
    for (size_t i = 0; i < _overlays.filters.size(); ++i) {
        Sprite* filter = _overlays.filters[i];
        if (!filter->getParent())
            putOn(filter, eScriptDrawLayer::Cover);
        filter->setVisible(i < dimmed.size());
        if (i < dimmed.size())
            place(filter, dimmed[i]);
    }
}

bool CScriptManager::displaySprite(const std::string& file, eScriptDrawLayer layer)
{
    if (layer <= eScriptDrawLayer::Base || layer > eScriptDrawLayer::Back)
        return false;
    Sprite* picture = Sprite::create(file);
    if (!picture)
        return false;
    const std::string name = baseNameOf(file);
    picture->setName(name.empty() ? file : name);
    picture->setPosition(W / 2, H / 2);
    // This reference lets hideSprite find the picture by name. The same file shown twice makes two
    // entries, and hideSprite removes the older one first.
    _overlays.pictures.emplace_back(picture);
    putOn(picture, layer);
    return true;
}

bool CScriptManager::hideSprite(const std::string& file)
{
    const auto picture = std::ranges::find(_overlays.pictures, baseNameOf(file),
                                           [](const engine::Ref<Sprite>& shown) { return shown->getName(); });
    if (picture == _overlays.pictures.end())
        return false;
    // Comes before the erase, which drops the reference that keeps the picture alive for the
    // command.
    takeOff(*picture);
    _overlays.pictures.erase(picture);
    return true;
}

bool CScriptManager::displayMessageSprite(const std::string& file)
{
    hideMessageSprite();
    _overlays.messagePicture = Sprite::create(file);
    if (!_overlays.messagePicture)
        return false;
    putOn(_overlays.messagePicture, eScriptDrawLayer::Speech);
    return true;
}

bool CScriptManager::hideMessageSprite()
{
    if (!_overlays.messagePicture)
        return false;
    takeOff(_overlays.messagePicture);
    _overlays.messagePicture.reset();
    return true;
}

engine::Node* CScriptManager::_searchEffect(const std::string& name) const
{
    const auto effect = std::ranges::find(_overlays.effects, name, &EffectInfo::name);
    return effect == _overlays.effects.end() ? nullptr : effect->node.get();
}

// Effects are kept by file name, so a second call answers the same node until endEffect forgets
// it.
engine::Node* CScriptManager::_searchOrCreateEffect(const std::string& name)
{
    if (engine::Node* known = _searchEffect(name))
        return known;
    engine::Node* node = name.empty() || !layoutBuilder ? nullptr : layoutBuilder(name);
    if (node)
        _overlays.effects.push_back({name, node});
    return node;
}

bool CScriptManager::startEffect(CCommandUnit* unit)
{
    engine::Node* node = unit ? _searchOrCreateEffect(unit->getCommandString()) : nullptr;
    if (!node)
        return false;
    // Set before the copy below, which has to carry the node. The copy's text becomes the
    // animation name, while the unit keeps the layout's file name.
    unit->setNode(node);
    ScriptCommandData command = unit->getData();
    command.text = unit->getAnimationName();
    return sendScriptCommand(&command);
}

bool CScriptManager::endEffect(const std::string& name)
{
    engine::Node* node = _searchEffect(name);
    if (!node)
        return false;
    sendScriptCommand(SCRIPT_CMD_EFFECT_OFF, 0, 0, {}, node);
    std::erase_if(_overlays.effects, [&](const EffectInfo& effect) { return effect.name == name; });
    return true;
}

bool CScriptManager::changeEffectTextMessage(const std::string& name, int32_t messageId, int32_t subId)
{
    // Builds the layout if need be, so the text can be changed before the effect is started.
    const engine::Node* effect = _searchOrCreateEffect(name);
    std::vector<const CScriptMessage*> lines;
    getMatchMessage(messageId, lines);
    const auto line = std::ranges::find(lines, subId, &CScriptMessage::sub_id);
    auto* text = effect && line != lines.end() ? effect->find<engine::Text>("text") : nullptr;
    if (!text)
        return false;
    text->setString((*line)->message);
    return true;
}
