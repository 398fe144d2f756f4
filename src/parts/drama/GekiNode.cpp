/*
 * Implements the objects a script can put on the stage. Moving and scaling work on the node
 * itself, while fading goes through fadeNode to the child that holds the picture or text. A
 * duration of zero or less applies a change at once, and a new change first stops the tagged
 * action of the old one. The child may be missing when a picture or the mascot could not be made;
 * the object then stays usable and shows nothing.
 */
#include "parts/drama/GekiNode.h"

#include "data/master/ConstData.h"
#include "data/master/records/UnitRecords.h"
#include "engine/text/FontSizes.h"
#include "parts/dancers/CharaSprite.h"
#include "parts/drama/ActionTags.h"
#include "ui/Ui.h"
#include "ui/mascot/MascotChara.h"
#include "ui/text/RichText.h"

using namespace engine;

namespace nsCharaGeki {

namespace {

/// How far below its middle a dancer's feet are, as a share of its picture's height.
constexpr float FEET_SHARE = 0.12727273f;
constexpr int32_t USUAL_KEY_FRAME_CHANCE = 50;
constexpr int32_t CERTAIN = 100;

/// The talk layout's animations, by AnimeType.
constexpr const char* TALK_ANIMATIONS[] = {nullptr, "talk", "junp_s", "junp_b", "scale"};

// The numbers are cast to MascotChara::eMascotStatus, so they have to agree with that enum.
constexpr std::pair<const char*, int32_t> MASCOT_PATTERNS[] = {
    {"怒", 0},  {"楽", 1},  {"喜", 2},     {"ノーマル", 3}, {"哀", 4},    {"驚", 5},
    {"困A", 6}, {"困B", 7}, {"左向き", 8}, {"右向き", 9},   {"背面", 10},
};

}  // namespace

void GekiNode::changePosition(float duration, Vec2 position)
{
    // Stopped even for an immediate change; otherwise the old move would pull the node away from
    // its new place on the next frame.
    stopActionByTag(TAG_MOVE);
    if (duration > 0)
        runAction(act::tagged(TAG_MOVE, act::moveTo(duration, position)));
    else
        setPosition(position);
}

void GekiNode::changeScale(float duration, float scale)
{
    stopActionByTag(TAG_SCALE);
    if (duration > 0)
        runAction(act::tagged(TAG_SCALE, act::scaleTo(duration, scale)));
    else
        setScale(scale);
}

void GekiNode::fadeNode(Node* node, float duration, uint8_t opacity)
{
    // Lets callers pass a child that was never made.
    if (!node)
        return;
    node->stopActionByTag(TAG_FADE);
    if (duration > 0)
        node->runAction(act::tagged(TAG_FADE, act::fadeTo(duration, opacity)));
    else
        node->setOpacity(opacity);
}

// A dancer

bool GekiChara::init()
{
    _layout = ui::load(CSB_FILE_NAME, this);
    return true;
}

void GekiChara::setup(int32_t unitId)
{
    _unitId = unitId;
    _sprite = CharaSprite::create();
    _sprite->setup(unitId);
    if (const Sprite* picture = _sprite->getCharaSprite()) {
        // Cancels the picture's own scale: at 0.5 the sprite gets 2, so the picture appears at 1.
        // A scale of 0 is left alone to avoid dividing by it.
        if (picture->getScale() != 0)
            _sprite->setScale(1 / picture->getScale());
        // A picture 550 high gives an offset of about -70.
        _offset = {0, -FEET_SHARE * picture->getContentSize().height};
    }
    setPosition(_offset);
    _sprite->playAnime("wait", true, 1);
    // fade acts on the sprite node, and its opacity has to reach the picture below it.
    _sprite->setCascadeOpacity(true);
    // If the layout has no such node, the sprite hangs directly on this object.
    const ui::Element holder = _layout.optional("//CharaNode");
    (holder ? holder : ui::Element(this)).addChild(_sprite);
}

void GekiChara::changePosition(float duration, Vec2 position)
{
    // Script positions do not include the offset, so it is added here; with an offset of -70, (0,
    // 0) puts the node at (0, -70). Calling setPosition directly would lose it.
    GekiNode::changePosition(duration, position + _offset);
}

void GekiChara::animate(AnimeType type, bool loop)
{
    Timeline* timeline = _layout.getTimeline();
    if (!timeline)
        return;
    // Rewinds to the first frame, so a new animation starts from the rest pose and None simply
    // stays there.
    timeline->pauseAt(0);
    if (type == AnimeType::None)
        return;
    // A big hop combines two animations: the layout's timeline and the sprite's own jump.
    if (type == AnimeType::BigHop && _sprite)
        _sprite->playAnime("jump_2", true, 1);
    // The enum value is the index, so Hop (2) plays "junp_s". None has returned above and does not
    // reach the null entry.
    timeline->play(TALK_ANIMATIONS[static_cast<int32_t>(type)], loop);
}

void GekiChara::changePattern(const std::string& name)
{
    if (!_sprite)
        return;
    // Undoes the certain rate that the closed-eyes pattern sets. An unknown name gets this far
    // too, but starts no other animation.
    _sprite->setFrameChangeRate(USUAL_KEY_FRAME_CHANCE);
    if (name == "ノーマル") {
        _sprite->playAnime("wait", true, 1);
    } else if (name == "ジャンプ") {
        _sprite->playAnime("jump_2", true, 1);
    } else if (name == "目つぶり") {
        _sprite->setFrameChangeRate(CERTAIN);
        _sprite->playAnime("wait_eyeclose", false, 1);
    }
}

void GekiChara::fade(float duration, uint8_t opacity)
{
    fadeNode(_sprite, duration, opacity);
}

SoundPlayer* GekiChara::playVoice(const std::string& cue)
{
    const ConstData* data = ConstData::getInstance();
    // The voice belongs to the unit's record; without the table or the record there is no player
    // to return.
    const UnitDataBase* unit = data ? data->getUnitBase(_unitId) : nullptr;
    return unit ? SoundUtils::playVoice(cue, unit->voice_id, 0) : nullptr;
}

// The mascot

bool GekiMascot::init()
{
    MascotChara* mascot = MascotChara::create();
    // Still a success: the object exists without a mascot, and changePattern checks for that.
    if (!mascot)
        return true;
    mascot->setup(MascotChara::STATUS_NORMAL, true);
    mascot->setRenderEnabled(true);
    addChild(mascot);
    mascot->playAnime(1);
    _mascot = mascot;
    return true;
}

int32_t GekiMascot::statusOfPattern(const std::string& name)
{
    for (const auto& [pattern, status] : MASCOT_PATTERNS) {
        if (name == pattern)
            return status;
    }
    return -1;
}

void GekiMascot::changePattern(const std::string& name)
{
    const int32_t status = statusOfPattern(name);
    // Unknown names keep the present expression.
    if (status < 0 || !_mascot)
        return;
    _mascot->setup(static_cast<MascotChara::eMascotStatus>(status), true);
}

SoundPlayer* GekiMascot::playVoice(const std::string& cue)
{
    return SoundUtils::playVoice(cue, VOICE_OWNER, 0);
}

// A picture

void GekiImage::setup(const std::string& path)
{
    // Lets setup be called again with another picture. If the new one cannot be made, _sprite
    // becomes null, which fade accepts.
    if (_sprite)
        _sprite->removeFromParent();
    _sprite = Sprite::create(path);
    if (_sprite)
        addChild(_sprite);
}

void GekiImage::fade(float duration, uint8_t opacity)
{
    fadeNode(_sprite, duration, opacity);
}

// A text

GekiText::GekiText() = default;
// RichText is complete here, as the unique_ptr needs for its destruction.
GekiText::~GekiText() = default;

bool GekiText::init()
{
    _text = Text::create("", FONT, FONT_SIZE);
    addChild(_text);
    // Wraps the text node made above, so the node must exist first. The setters use both without a
    // check and rely on init having run.
    _rich = std::make_unique<RichText>(_text);
    return true;
}

void GekiText::setRichText(const std::string& text)
{
    _rich->setRichString(text);
}

void GekiText::fade(float duration, uint8_t opacity)
{
    fadeNode(_text, duration, opacity);
}

void GekiText::setFontSize(int32_t size)
{
    _text->setFontSize(static_cast<float>(size));
}

void GekiText::setOutline(Rgba color, int32_t width)
{
    _text->enableOutline(color, engine::shownOutlineSize(width));
}

}  // namespace nsCharaGeki
