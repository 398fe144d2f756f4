// The scroll windows that dialogs build on the base: a frame that the layout nests, a frame built round the content,
// and the title screen's windows.

#include "ui/dialogs/DialogBase.h"

#include "ui/Ui.h"
#include "ui/dialogs/ScrollWindow.h"

using namespace engine;

namespace {

constexpr int32_t PAPER_LAYOUT_PRIORITY = 1234;

}  // namespace

void DialogBase::setupFrame(const std::string& file, const std::string& frameName, const std::string& title,
                            Callback onClose)
{
    _layout.remove();
    _layout = ui::load(file, this);
    _shade = _layout["fade"];
    if (auto* shade = _shade.as<Widget>())
        shade->setTouchEnabled(true);

    _frame = ui::buildScrollWindow(*this, {.layout = _layout,
                                           .frame = frameName,
                                           .title = title,
                                           .lock = getTouchManager(),
                                           .onClose = std::move(onClose)})
                 .frame;
    _paper = _frame->getJointNode();
    setVisible(false);
}

void DialogBase::_unroll()
{
    const Ref<DialogBase> held = this;
    beginOpening();
    for (Node* child : _layout->getChildren())
        child->setVisible(child == _frame->getRoot() || child == _shade || _showsWhileUnrolling(child));

    _frame->playAnim([this] {
        for (Node* child : _layout->getChildren())
            child->setVisible(true);
        if (_status == STATUS_OPENING)
            finishOpening();
        else if (!getTouchAction())
            touchButtonEnd();  // a forced close leaves the buttons disabled
    });
}

void DialogBase::setupScrollWindow(ScrollFrameParts::eFRAME_SIZE size, const std::string& placeholderName,
                                   const std::string& shadeName, const std::string& title, bool hasCloseButton,
                                   bool hasShade, const std::string& movedNodeName)
{
    _dropStandIn(placeholderName);
    _dropStandIn(shadeName);
    const Callback close = [this] { closeScrollDialog(); };
    const ui::ScrollWindow window = ui::buildScrollWindow(
        *this, {.size = size,
                .title = title,
                .lock = getTouchManager(),
                .onClose = hasCloseButton ? close : nullptr,
                .shade = hasShade ? ui::HALF_SHADE : uint8_t{0},
                .outside = movedNodeName.empty() ? nullptr : _content.optional(movedNodeName).get(),
                .content = _content});
    _frame = window.frame;
    if (window.shade)
        _closeOnShade(window.shade, hasCloseButton && !movedNodeName.empty());

    onBackKey(
        [this] {
            SoundUtils::playSe(_backKeySound);
            closeScrollDialog();
        },
        {.sound = SE_NONE, .ownVisibility = true, .when = [this] { return _backKeyEnabled; }});
    setVisible(false);
}

void DialogBase::_closeOnShade(Panel* shade, bool closesOnTap)
{
    _shade = shade;
    if (!closesOnTap)
        return;
    shade->setOnClick([this] {
        SoundUtils::playSe(SE_SYS_CANSEL);
        closeScrollDialog();
    });
}

/// It stays for this frame, in which the derived dialog may still look into it.
void DialogBase::_dropStandIn(const std::string& name)
{
    if (!name.empty())
        _content.optional(name).hide().runAction(act::removeSelf());
}

void DialogBase::openScrollDialog()
{
    setVisible(true);
    if (!_frame || !_frame->getTimeline())
        return;
    if (!_unrollingCover) {
        _unrollingCover = NodeUtils::createTouchLayout();
        addChild(_unrollingCover);
    }
    _frame->playAnim([this] { std::exchange(_unrollingCover, {}).remove(); }, [this] { notify(_onAnimationEnd); });
}

void DialogBase::openScrolled(Callback afterOpened, Callback beforeBegin)
{
    const Ref<DialogBase> held = this;
    closeDialog(true);
    _status = STATUS_OPENING;
    if (beforeBegin)
        beforeBegin();
    openBeginFunc();
    setAnimationEndCallback([this, afterOpened = std::move(afterOpened)] {
        _status = STATUS_OPENED;
        openedFunc();
        if (afterOpened)
            afterOpened();
    });
    openScrollDialog();
}

void DialogBase::closeScrollDialog()
{
    const Ref<Node> held = this;
    setVisible(false);
    notify(_onClosing);
    closedFunc();
}

void DialogBase::setupCommonButton(const std::string& path, Callback action)
{
    Button* button = _content.find<Button>(path);
    if (!button)
        return;
    const auto onTouch = [this, action = std::move(action)](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended)
            notify(action);
        return true;
    };
    NodeUtils::setCommonDesignButtonScalingAnimationAndAddTouchEvent3(button, button->getParent(), nullptr, onTouch);
}

void DialogBase::setupButton(const std::string& path, Callback action)
{
    if (Button* button = _content.find<Button>(path))
        button->setOnClick([this, action = std::move(action)] { notify(action); });
}

void DialogBase::setupTitleWindow(const ui::Element& body, ScrollFrameParts::eFRAME_SIZE size, const std::string& title,
                                  bool hasCloseButton, bool hearsBackKey, Node* extra)
{
    useOwnTouchManager();
    const Callback close = [this] { closeDialog(false); };
    const ui::ScrollWindow window = ui::buildScrollWindow(*this, {.size = size,
                                                                  .title = title,
                                                                  .lock = getTouchManager(),
                                                                  .onClose = hasCloseButton ? close : nullptr,
                                                                  .shade = ui::HALF_SHADE,
                                                                  .outside = extra,
                                                                  .content = body});
    _frame = window.frame;
    if (hasCloseButton)
        window.shade->setOnClick(close);
    _frame->playAnimCovered(this, ScrollFrameParts::Cover::UntilOpened);
    if (hearsBackKey)
        onBackKey(close);
}

void DialogBase::wireSilentButton(const ui::Element& button, Callback callback)
{
    _buttons.wire(button, [this, callback = std::move(callback)] { notify(callback); }, {SE_NONE});
}

Node* DialogBase::setupPaperWindow(const std::string& file, const std::string& title)
{
    LayoutCache::loadData(file, PAPER_LAYOUT_PRIORITY);
    Node* layout = LayoutCache::createNodeAndTimeline(file);
    _frame = ui::buildScrollWindow(*this, {.size = ScrollFrameParts::FRAME_M,
                                           .title = title,
                                           .lock = getTouchManager(),
                                           .shade = ui::HALF_SHADE,
                                           .content = layout})
                 .frame;
    setVisible(false);
    return layout;
}

void DialogBase::cancelOnBackKey()
{
    onBackKey(
        [this] {
            if (_onCanceled)
                _onCanceled();
            closeDialog(false);
        },
        {.soundAfter = true, .ownVisibility = true});
}
