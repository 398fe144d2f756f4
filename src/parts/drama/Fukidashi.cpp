/*
 * Runs the talk window, which has two modes: a balloon with frame, tail and name plate that pops
 * in, and a narration whose bare centred text fades in. The mode, frame type and tail position are
 * kept as state and applied again on a change of mode, so a setting made during narration shows
 * once the balloon is back. One timeline plays both the appearing and the next-page animation; a
 * tap indicator asked for during the first is therefore held back until it ends. Message fades
 * share one action tag, which lets a new message or fade cancel an old one.
 */
#include "parts/drama/Fukidashi.h"

#include "base/app/GameApp.h"
#include "data/master/ConstData.h"
#include "data/master/records/TextRecords.h"
#include "parts/drama/ActionTags.h"
#include "ui/Ui.h"
#include "ui/text/RichText.h"

using namespace engine;

namespace nsCharaGeki {

namespace {

constexpr const char* NN_TEXT = "//pq_TalkText";
constexpr const char* NN_NAME_PLATE = "//CharaNameframe";
constexpr const char* NN_NAME = "//pq_CharaName";
constexpr const char* NN_NEXT_PAGE = "//pq_NextPage";
constexpr const char* NN_FRAMES[] = {"//BalloonSprite_Normal", "//BalloonSprite_Thorn"};
constexpr const char* NN_TAILS[][2] = {{"//pq_BlackPointSprite_L", "//pq_WhitePointSprite_L"},
                                       {"//pq_BlackPointSprite_C", "//pq_WhitePointSprite_C"},
                                       {"//pq_BlackPointSprite_R", "//pq_WhitePointSprite_R"}};

constexpr Rgba BALLOON_INK = Rgb::hex(0x2b2338);
constexpr float NARRATION_FADE_SECONDS = 0.25f;

float anchorX(HAlign alignment)
{
    return alignment == HAlign::Center ? 0.5f : 0;
}

}  // namespace

// Defined here because the header just declares RichText, and destroying the unique_ptr needs the
// full type.
Fukidashi::Fukidashi() = default;
Fukidashi::~Fukidashi() = default;

bool Fukidashi::init()
{
    if (!Layer::init())
        return false;
    _layout = ui::load(CSB_FILE_NAME, this);
    _layout.setPosition(ui::designOrigin());
    if (Timeline* timeline = _layout.getTimeline()) {
        timeline->setOnEnd(ANIMATION_APPEAR, [this] {
            // Applied before the flag is cleared, since _applyTapIndicator reads the flag.
            _applyTapIndicator();
            _pendingTapIndicator = false;
        });
    }

    if (auto* text = _layout.find<Text>(NN_TEXT)) {
        _message = std::make_unique<RichText>(text);
        // Tall enough for any message, growing away from the edge that the layout aligns it to.
        const Size size = text->getContentSize();
        const float height = GameApp::getDesignSize().height;
        const float anchor = text->getAnchorPoint().y;
        const float y = text->getPositionY();
        // Each case keeps one line of the old box in place. With anchor 0.5, height 100 and a
        // design height of 700, Top moves the text down by 300: the top edge was at y + 50 and is
        // now at y - 300 + 350, the same place. Bottom moves it up by 300, and Center leaves it
        // where it is.
        switch (text->getVerticalAlignment()) {
        case VAlign::Top: text->setPositionY(y + (1 - anchor) * (size.height - height)); break;
        case VAlign::Center: text->setPositionY(y + (0.5f - anchor) * (size.height - height)); break;
        case VAlign::Bottom: text->setPositionY(y - anchor * (size.height - height)); break;
        }
        _textArea = {size.width + text->getFontSize() / 4, height};
        text->setTextAreaSize(_textArea);
    }
    // Comes after the text is set up, because setMode colours, aligns and empties it, and the
    // alignment needs _textArea.
    setMode(FukidashiMode::Balloon);
    setFrameType(FukidashiFrameType::Normal);
    return true;
}

Text* Fukidashi::getMessageText() const
{
    return _message ? _message->getText() : nullptr;
}

void Fukidashi::setMode(FukidashiMode mode)
{
    // Stored first, because the frame, name and tail methods called below all test _mode.
    _mode = mode;
    if (mode == FukidashiMode::Balloon) {
        if (_message)
            _message->setDefaultColor(BALLOON_INK);
        // Brings back the frame that narration hid; hideFrame leaves _frameType alone.
        setFrameType(_frameType);
        _setAlignment(Alignment::Left);
    } else {
        if (_message)
            _message->setDefaultColor(colors::white);
        hideFrame();
        _setAlignment(Alignment::Center);
        showTalkerName("");
    }
    if (_message)
        _message->setRichString("");
    showTsunoPosition(_tsuno);
}

void Fukidashi::_setAlignment(Alignment alignment)
{
    Text* text = getMessageText();
    if (!text)
        return;
    const HAlign wanted = alignment == Alignment::Center ? HAlign::Center : HAlign::Left;
    // Moves the text by as much as its anchor moves, so that the box stays put. With a width of
    // 400, going from left to centre changes the anchor by 0.5 and x by 200. Asking for the same
    // alignment again changes nothing.
    const float change = anchorX(wanted) - text->getAnchorPoint().x;
    text->setPositionX(text->getPositionX() + _textArea.width * change);
    text->setAnchorPoint({anchorX(wanted), text->getAnchorPoint().y});
    text->setAlignment(wanted);
}

void Fukidashi::setFrameType(FukidashiFrameType type)
{
    // Remembered even during narration, where no frame may show.
    _frameType = type;
    if (_mode != FukidashiMode::Balloon)
        return;
    _layout[NN_FRAMES[0]].setVisible(type == FukidashiFrameType::Normal);
    _layout[NN_FRAMES[1]].setVisible(type == FukidashiFrameType::Exclaim);
}

void Fukidashi::hideFrame()
{
    for (const char* frame : NN_FRAMES)
        _layout[frame].hide();
}

void Fukidashi::showTsunoPosition(FukidashiTsunoPosition position)
{
    _tsuno = position;
    // The position is stored in any case, but a tail shows just when tails are enabled and the
    // balloon is in use; otherwise all three pairs are hidden.
    const bool shown = _tsunoEnabled && _mode == FukidashiMode::Balloon;
    for (int32_t i = 0; i < 3; ++i) {
        const bool visible = shown && i == static_cast<int32_t>(position);
        for (const char* pointer : NN_TAILS[i])
            _layout[pointer].setVisible(visible);
    }
}

void Fukidashi::setTsunoVisible(bool enabled)
{
    _tsunoEnabled = enabled;
    showTsunoPosition(_tsuno);
}

void Fukidashi::showTalkerName(const std::string& name)
{
    _layout[NN_NAME_PLATE].setVisible(!name.empty() && _mode == FukidashiMode::Balloon);
    const ui::Element label = _layout[NN_NAME];
    if (auto* text = label.as<Text>()) {
        const ConstData* data = ConstData::getInstance();
        // A size of 0, from a missing table or lookup, keeps the font size the label has.
        if (const int32_t size = data ? data->getTextSizeFromString(eTextSizeVariableScreenId::DramaTalker, name) : 0)
            text->setFontSize(static_cast<float>(size));
    }
    label.setText(name);
}

void Fukidashi::showMessage(const std::string& message, const std::string& name)
{
    Text* text = getMessageText();
    if (text) {
        // A fade left from before would go on changing the new message, and text already faded to
        // 0 would stay invisible in a balloon.
        text->stopActionByTag(TAG_MOVE);
        text->setOpacity(255);
    }
    _layout.show();
    if (_message)
        _message->setRichString(message);
    showTalkerName(name);

    Timeline* timeline = _layout.getTimeline();
    if (_mode == FukidashiMode::Balloon) {
        if (timeline)
            timeline->play(ANIMATION_APPEAR);
        return;
    }
    // Narration skips the pop-in and puts the layout straight into its final pose; then just the
    // text fades in.
    if (timeline)
        timeline->pauseAtEnd(ANIMATION_APPEAR);
    if (text) {
        text->setOpacity(0);
        text->runAction(act::tagged(TAG_MOVE, act::fadeTo(NARRATION_FADE_SECONDS, 255)));
    }
}

void Fukidashi::fadeMessage(float duration, uint8_t opacity)
{
    Text* text = getMessageText();
    if (!text)
        return;
    // Stopped before the comparison below, or a running fade would carry the text past an opacity
    // it happens to have right now.
    text->stopActionByTag(TAG_MOVE);
    if (text->getOpacity() == opacity)
        return;
    if (duration <= 0)
        return text->setOpacity(opacity);
    text->runAction(act::tagged(TAG_MOVE, act::fadeTo(duration, opacity)));
}

void Fukidashi::hideMessage(float duration)
{
    // Narration fades its text and leaves the layout shown. A balloon vanishes at once, whatever
    // the duration.
    if (_mode == FukidashiMode::Narration)
        return fadeMessage(duration, 0);
    _layout.hide();
}

bool Fukidashi::isMessageWindowAppearing() const
{
    const Timeline* timeline = _layout.getTimeline();
    return timeline && timeline->isPlaying(ANIMATION_APPEAR);
}

void Fukidashi::showTapIndicator(bool show)
{
    // While the balloon is popping in, just the wish is kept, and the end callback set in init
    // acts on it. Playing the page animation now would cut the pop-in short on the shared
    // timeline.
    _pendingTapIndicator = show;
    if (!isMessageWindowAppearing())
        _applyTapIndicator();
}

void Fukidashi::_applyTapIndicator()
{
    Timeline* timeline = _layout.getTimeline();
    // Stops a page animation that is still repeating, so that the opacity set below is not
    // overwritten.
    if (timeline)
        timeline->pause();
    if (_pendingTapIndicator && _mode == FukidashiMode::Balloon && timeline)
        timeline->play(ANIMATION_NEXT_PAGE, true);
    else
        _layout[NN_NEXT_PAGE].setOpacity(0);
}

}  // namespace nsCharaGeki
