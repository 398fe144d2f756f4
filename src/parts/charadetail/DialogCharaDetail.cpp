/*
 * Runs a paged detail dialog as step machines that `update` drives once a frame. The `setArg`
 * methods store the list to show, `setup` builds the nodes once, and the opening is noticed in
 * `update`, which then seeds the pager from the stored start index. Touch handlers mostly record a
 * direction, a flag or a requested step, and `update` acts on it. `_main` handles opening,
 * sub-dialogs and closing, while `_slide` moves the frame from page to page. Clearing
 * `_headerShown` and `_tabShown` or setting `_reloadUnit` marks page content as stale.
 */
#include "parts/charadetail/DialogCharaDetail.h"

#include "base/app/GameApp.h"
#include "data/account/AccountData.h"
#include "data/master/ConstData.h"
#include "data/master/records/UnitRecords.h"
#include "engine/layout/Timeline.h"
#include "engine/widgets/ScrollView.h"
#include "net/call/ServerAPICall.h"
#include "net/requests/UnitRequests.h"
#include "parts/equipment/DialogCharaEquipment.h"
#include "shell/intents/AccessoryIntent.h"
#include "ui/Ui.h"
#include "ui/dialogs/DialogAccessoryDetail2.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/dialogs/ScrollWindow.h"
#include "ui/pemo/touch/TouchCovers.h"

#include <cmath>

using namespace engine;

namespace {

constexpr float FLICK_THRESHOLD = 15;
constexpr float WATCHER_TOLERANCE = 10;
// Speed is in units per 1/60 second, and the damping is applied once per step. At 60 frames a
// second the steps run 120, 114, 108.3 and so on, which over 60 steps adds up to about 2289 units.
constexpr float SLIDE_SPEED = 120;
constexpr float SLIDE_DAMPING = 0.95f;
constexpr int32_t SLIDE_FRAMES = 60;
constexpr int32_t EQUIP_CALLBACK = 0;
constexpr int32_t RELOAD_CALLBACK = 1;
constexpr int32_t SUB_DIALOG_Z = 10;  // over the layout, the voice window included
// One above the sub-dialogs, so that what the server call shows during an equipping lies over the
// equipment dialog that started it.
constexpr int32_t CALL_Z = SUB_DIALOG_Z + 1;

float visibleWidth()
{
    return GameApp::getVisibleSize().width;
}

// The toolkit opens the detail through its interface.
[[maybe_unused]] const bool registered = [] {
    // Registration is a side effect of initialising the constant, so no code has to call it; the
    // value itself is not read, hence `maybe_unused`.
    CharaDetailDialogInterface::registerMaker(
        []() -> CharaDetailDialogInterface* { return DialogCharaDetail::create(); });
    return true;
}();
}  // namespace

DialogCharaDetail::DialogCharaDetail() = default;
DialogCharaDetail::~DialogCharaDetail() = default;

bool DialogCharaDetail::init()
{
    return DialogBase::init();
}

// One call closes only the topmost thing: with the voice window open, the window goes and the
// dialog stays. The dialog itself leaves through the main steps, where Closing calls the base's
// version.
void DialogCharaDetail::closeDialog(bool /*force*/)
{
    closeSomething();
}

// Arguments

void DialogCharaDetail::_setArg(int32_t kind, ServerAPICall* call, const std::vector<bool>& ownFlags, int32_t pageCount,
                                int32_t startIndex, bool isReadOnly)
{
    _isArgSet = true;
    // The start index is read only when `update` sees the dialog open, so the argument has to be
    // set before the opening to choose the first page.
    _startIndex = startIndex;
    _arg.kind = kind;
    _arg.pageCount = pageCount;
    _arg._ownFlags = ownFlags;
    _serverApiCall = call;
    _isReadOnly = isReadOnly;
    _reloadUnit = true;
}

void DialogCharaDetail::setArgByUnitIdList(ServerAPICall* call, const std::vector<int32_t>& unitIds,
                                           const std::vector<bool>& ownFlags, int32_t startIndex, bool isReadOnly)
{
    // Lists of the other kinds keep their old contents; `kind` tells which one belongs to the
    // current argument. The accessories are cleared because they would otherwise stay from an
    // earlier showing.
    _arg._unitIdList = unitIds;
    _arg._accessoryDataList.clear();
    _setArg(Arg::KIND_UNIT_IDS, call, ownFlags, static_cast<int32_t>(unitIds.size()), startIndex, isReadOnly);
}

void DialogCharaDetail::setArgByUnitBaseIdList(ServerAPICall* call, const std::vector<int32_t>& unitBaseIds,
                                               const std::vector<bool>& ownFlags, int32_t startIndex, bool isReadOnly)
{
    _arg._unitBaseIdList = unitBaseIds;
    _arg._accessoryDataList.clear();
    _setArg(Arg::KIND_UNIT_BASE_IDS, call, ownFlags, static_cast<int32_t>(unitBaseIds.size()), startIndex, isReadOnly);
}

void DialogCharaDetail::setArgByUnitDataListWithAccessory(ServerAPICall* call, const std::vector<UnitData>& units,
                                                          const std::vector<bool>& ownFlags,
                                                          const std::vector<AccessoryData>* accessories,
                                                          int32_t startIndex, bool isReadOnly)
{
    _arg._unitDataList = units;
    // A null pointer means that no accessories came with the units, and drops those of an earlier
    // argument.
    if (accessories)
        _arg._accessoryDataList = *accessories;
    else
        _arg._accessoryDataList.clear();
    _setArg(Arg::KIND_UNIT_DATA, call, ownFlags, static_cast<int32_t>(units.size()), startIndex, isReadOnly);
}

void DialogCharaDetail::setArgByUnitDataList(ServerAPICall* call, const std::vector<UnitData>& units,
                                             const std::vector<bool>& ownFlags, int32_t startIndex, bool isReadOnly)
{
    setArgByUnitDataListWithAccessory(call, units, ownFlags, nullptr, startIndex, isReadOnly);
}

void DialogCharaDetail::setArg(const std::vector<int32_t>& unitIds, int32_t startIndex)
{
    setArgByUnitIdList(nullptr, unitIds, {}, startIndex, false);
}

void DialogCharaDetail::setArg(const std::vector<UnitData>& units, int32_t startIndex)
{
    setArgByUnitDataList(nullptr, units, {}, startIndex, false);
}

// Set-up

void DialogCharaDetail::setup()
{
    setOpenedCallback([] { SoundUtils::playSe(SE_SYS_POPUP); });
    _root = Node::create();
    _root->setName("namelessNode");
    addChild(_root);
    _layout = ui::load(CSB_FILE_NAME, _root);
    _scrollView = _layout.find<ScrollView>("//pq_ScrollView");
    if (_scrollView)
        _scrollView->setDirection(ScrollView::Direction::Horizontal);
    _backButton = _layout["//pq_BackButton"];
    _nextButton = _layout["//pq_NextButton"];
    _backButtonAnim = _layout["//pq_BackButton_anim"];
    _nextButtonAnim = _layout["//pq_NextButton_anim"];
    _voiceButton = _layout["//pq_VoiceButton"];
    _accessoryInfo = _layout.optional("//pq_AccessoryInfo");
    _accessoryInfo.hide();
    _buildVoiceWindow();

    _frame = _layout["pq_ScrollFrame_XL"];
    // The frame's resting x. The page slide adds its offset to this value, so it must be read
    // before anything moves the frame.
    if (_frame)
        _frameBaseX = _frame->getPositionX();
    // The window's close control passes a null sender to `_onCloseTouched`, which hands it on, so
    // an `_onClose` callback must cope with a sender that is null.
    _frameParts = ui::buildScrollWindow(*this, {.layout = _layout,
                                                .frame = "pq_ScrollFrame_XL",
                                                .siblings = ui::FrameSiblings::Stay,
                                                .title = messageText(MESSAGE_TITLE),
                                                .lock = getTouchManager(),
                                                .onClose = [this] { _onCloseTouched(nullptr, TouchPhase::Ended); }})
                      .frame;
    if (auto* fade = _layout.find<Widget>("fade")) {
        fade->setOnTouch([this](Widget* sender, TouchPhase phase) {
            if (phase == TouchPhase::Ended)
                _onCloseTouched(sender, phase);
        });
    }
    // The layout stays hidden until the slide machine's Show step starts the opening animation.
    _layout.hide();

    _clipPagesToPaper();

    // The inherited `_content` gets an empty node at scale 0. The real layout hangs under `_root`,
    // whose visibility the main machine and the touch guards use.
    auto* scaled = Node::create();
    scaled->setName("namelessNode");
    scaled->setScale(0);
    addChild(scaled);
    _content = scaled;
    setName("DialogCharaDetail");
    _root.hide();
    scheduleUpdate();

    _setupPager();

    _touchproof = Pemo::Touchproof::create();
    _touchproof->setup();
    addChild(_touchproof);

    // This copy of the mark is never seen. It loops while hidden so that its timeline can lead the
    // conductor, giving the marks that follow it a common rhythm.
    _newMarkLayout = ui::load(CSB_FILE_NAME_NEW_MARK, this);
    _newMarkLayout.hide();
    _newMarkLayout["Node"].loop("loop");
    _newMarkConductor.setLeader(_newMarkLayout["Node"].getTimeline());
    _beat.addNodesByRoot(this);
}

// The pages are clipped to the paper, between the shadow under the title and the insert point.
void DialogCharaDetail::_clipPagesToPaper()
{
    // The clip height is the difference of the two y positions, which only makes sense when both
    // nodes share a parent. With the shadow at y 900 and the insert point at y 100, the clip is
    // 800 high and starts at 100. If a node is missing or the parents differ, `_pageContainer`
    // stays unset.
    ui::Element shadow = _layout["ScrollShadowWindowImage"], insert = _layout["InsertNode"];
    if (!shadow || !insert || shadow.getParent().get() != insert.getParent().get())
        return;
    auto* clip = Panel::create();
    clip->setName("GeneratedLayout");
    clip->setClippingEnabled(true);
    clip->setContentSize({GameApp::getDesignSize().width, shadow->getPosition().y - insert->getPosition().y});
    // The paper's node already stands at the design area's corner, on a screen of any width.
    clip->setPosition({0, insert->getPosition().y});
    _pageContainer = Node::create();
    _pageContainer->setName("namelessNode");
    clip->addChild(_pageContainer);
    // Hung inside the frame, the pages travel with it: the slide moves only the frame's x.
    _frame["Panel/Node"].addChild(clip);
}

// The pager turns the pages by flicks and by the two arrows; the watcher notices a finger held still on a slot.
void DialogCharaDetail::_setupPager()
{
    _pager.setUiParts(_scrollView, _backButton.as<Widget>(), _nextButton.as<Widget>());
    // With looping on, the selected value may run past either end of the list; `_runPageSlide`
    // wraps it back into range.
    _pager.loop = true;
    _pager.paging = true;
    _pager.pagingThreshold = FLICK_THRESHOLD;
    _pager.tapRadius = WATCHER_TOLERANCE;
    if (_scrollView) {
        // The scroll view's own touch handling is off, so that it doesn't scroll by itself while
        // the pager turns the pages.
        _scrollView->setBarEnabled(false);
        _scrollView->setTouchEnabled(false);
    }
    _pager.blocked = [this] { return !_root.isVisible() || (_scrollView && !_scrollView->isVisible()); };
    // The three callbacks only record a direction. `update` reads it once the selected page has
    // really changed. Positive means that the old page leaves to the right, so the left arrow
    // gives 1.
    _pager.onFlick = [this](Vec2 velocity) { _flickVelocity = velocity; };
    _pager.onLeft = [this] { _buttonDirection = 1; };
    _pager.onRight = [this] { _buttonDirection = -1; };

    _watcher.setEventListner(nullptr);
    _watcher.stillRadius = WATCHER_TOLERANCE;
    _watcher.blocked = [this] { return !_root.isVisible(); };
}

// Made at the first showing, since they read the account and the saved choices, which a toolkit that only prepares
// its dialogs may not have yet.
void DialogCharaDetail::_createSubDialogs()
{
    // Both sub-dialogs are made together, so the equipment pointer stands for the pair, and later
    // showings reuse them.
    if (_equipment)
        return;
    _equipment = ui::addDialog<DialogCharaEquipment>({_root, SUB_DIALOG_Z}, &_subTouchManager);
    _equipment->setTitleText(messageText(MESSAGE_EQUIPMENT_TITLE));
    _accessoryDetail = ui::addDialog<DialogAccessoryDetail2>({_root, SUB_DIALOG_Z}, &_subTouchManager);
    // The AccessoryDetailOpen step waits for this flag to drop.
    _accessoryDetail->setFinishedFunc([this] { _isAccessoryDetailOpen = false; });
}

void DialogCharaDetail::_onCloseTouched(Widget* sender, TouchPhase phase)
{
    // Touches count only at Idle, so a tap during the opening, under a sub-dialog or on the way
    // out does nothing. `_onClose` runs before the step changes, which leaves Close as the last
    // step set.
    if (_main.state() != MainStep::Idle)
        return;
    if (_onClose)
        _onClose(sender, phase);
    SoundUtils::playSe(SE_SYS_CANSEL);
    _main.set(MainStep::Close);
}

// Returns true when the key was used up, and false only when nothing is open, so that the host can
// then use it for itself.
bool DialogCharaDetail::closeSomething()
{
    // While the equipment dialog shows, the key is its own: it closes what lies on top of it first.
    if (_equipment && _equipment->isVisible()) {
        _equipment->execBackButtonFuncProcAndIsDialogCloseComplete();
        return true;
    }
    if (_accessoryDetail && _accessoryDetail->closeSomething())
        return true;
    if (isVoiceWindowBusy()) {
        // Only a request is left here; the voice window's own machine acts on it in `update`.
        _voiceRequest = VoiceWindow::REQUEST_CLOSE;
        return true;
    }
    if (!_root || !_root.isVisible())
        return false;
    // Relies on the numeric order of `MainStep`: steps below SceneChange may still be turned to
    // Close, while from SceneChange on the dialog is already leaving and the key is merely
    // swallowed. A new step has to be numbered on the right side of that line.
    if (_main.state() < MainStep::SceneChange)
        _main.set(MainStep::Close);
    return true;
}

// Per frame

void DialogCharaDetail::update(float dt)
{
    _beat.update(dt);
    _runVoiceWindow(dt);

    _main.tick(dt);
    // Steps requested by touch handlers are applied here, before `_runMainState`, so they take
    // effect in this frame. A request from `_runAccessoryLongPress`, which comes later, waits for
    // the next one.
    if (const std::optional<MainStep> requested = _main.requested()) {
        _main.dropRequest();
        _main.set(*requested);
    }
    _runMainState(dt);
    _runAccessoryLongPress();

    // Closed from outside, it closes in its own steps unless it is already on its way out.
    const bool justOpened = _main.follow(
        *this, _root.get(), MainStep::Build, MainStep::Close,
        {MainStep::SceneChange, MainStep::WaitSceneChange, MainStep::Close, MainStep::Closing, MainStep::Closed});
    if (justOpened) {
        // Clears what the previous showing left, or the host could read an old result.
        _isClosing = false;
        _resultKind = RESULT_NONE;
        if (_isArgSet && _scrollView) {
            const float width = _scrollView->getContentSize().width;
            _pager.stepSize = width;
            // The inner width holds three pages more than the list: 5 pages of width 640 give 8 *
            // 640 = 5120.
            _scrollView->setInnerSize(
                {static_cast<float>(_arg.pageCount + 3) * width, _scrollView->getInnerSize().height});
            _pager.setSelectedValue(_startIndex);
            _pageIndex = _startIndex;
            _lastSelected = _startIndex;
        }
        // Goes straight to showing the start page, without a slide.
        _slide.set(SlideStep::TakeOver);
    }

    _watcher.update(dt);
    _pager.update(dt);
    // Once a long press has fired, a drag by the same finger must not turn the page under the
    // accessory detail, so the pager is put back.
    if (_longPressFired && _pager.getSelectedValue(true) != _lastSelected)
        _pager.setSelectedValue(_lastSelected);
    if (const int32_t selected = _pager.getSelectedValue(true); selected != _lastSelected || justOpened) {
        _lastSelected = selected;
        // An arrow takes precedence over the last flick. The exchange resets it to 0, or the next
        // flick would be taken for the same arrow. A flick velocity of exactly 0 counts as
        // rightward.
        if (_buttonDirection != 0) {
            SoundUtils::playSe(SE_SYS_KIRIKAE);
            _slideDirection = std::exchange(_buttonDirection, 0);
        } else {
            _slideDirection = _flickVelocity.x < 0 ? -1 : 1;
        }
    }

    _runPageSlide(dt);
    if (_touchproof)
        _touchproof->setActivated(_root.isVisible() && (_isClosing || !_frameSequence.isEndSequence()));
    if (!_slide.is(SlideStep::Hidden))
        _runPage();
    _updateButtons();
}

void DialogCharaDetail::_runMainState(float /*dt*/)
{
    // The switch reads the step once, and finished steps fall through to the next, so a chain
    // passes in a single frame: Build ends at Idle, and a scene change without a host callback
    // runs on to Closed.
    switch (_main.state()) {
    case MainStep::Build:
        _createSubDialogs();
        _buildPage();
        _installEquipCallbacks();
        _main.set(MainStep::Appear);
        [[fallthrough]];
    case MainStep::Appear: _main.set(MainStep::Idle); break;
    case MainStep::EquipmentOpen:
        // The time check skips the frame in which the step is entered, so a dialog that is not
        // visible yet isn't taken for one that has closed.
        if (_main.time() > 0 && _equipment && !_equipment->isVisible())
            _main.set(MainStep::AfterEquipment);
        else
            break;
        [[fallthrough]];
    case MainStep::AfterEquipment:
        // Accessories affect the header and their own tab, so both are filled again and the unit
        // is reloaded. The skill and profile tabs keep their contents.
        _headerShown = false;
        _tabShown[TAB_ACCESSORY] = false;
        _reloadUnit = true;
        _main.set(MainStep::Idle);
        break;
    case MainStep::AccessoryDetailOpen:
        if (_main.time() > 0 && !_isAccessoryDetailOpen)
            _main.set(MainStep::AfterAccessoryDetail);
        else
            break;
        [[fallthrough]];
    case MainStep::AfterAccessoryDetail: {
        _headerShown = false;
        _tabShown[TAB_ACCESSORY] = false;
        const DialogAccessoryDetail2::Result result = _accessoryDetail->getResult();
        if (result.result == DialogAccessoryDetail2::RESULT_STRENGTHEN ||
            result.result == DialogAccessoryDetail2::RESULT_EVOLVE) {
            // The result and the intent are written before SceneChange runs, because the host
            // reads them from its callback.
            _resultKind = RESULT_ACCESSORY_SCENE;
            AccessoryIntent{.mode = result.result, .targetAccessoryId = result.accessoryId}.writeTo(_resultIntent);
            _main.set(MainStep::SceneChange);
        } else {
            _main.set(MainStep::Idle);
            break;
        }
        [[fallthrough]];
    }
    case MainStep::SceneChange:
        // With a callback, the dialog stays visible but blocked and leaves the rest to the host.
        // Without one, the request turns into a plain close.
        if (_onSceneChangeRequest) {
            _onSceneChangeRequest();
            _slide.set(SlideStep::Stopped);
            _isClosing = true;
            _main.set(MainStep::WaitSceneChange);
            break;
        }
        _main.set(MainStep::Close);
        [[fallthrough]];
    case MainStep::Close:
        _slide.set(SlideStep::Stopped);
        _main.set(MainStep::Closing);
        [[fallthrough]];
    case MainStep::Closing:
        _frame.pauseAtStart();
        _layout.hide();
        // Names the base explicitly: the override would go to `closeSomething`, which at this step
        // only swallows the call, and the dialog would never close.
        DialogBase::closeDialog(false);
        _isClosing = true;
        _main.set(MainStep::Closed);
        break;
    case MainStep::Idle:
    case MainStep::WaitSceneChange:
    case MainStep::Closed: break;
    // None, the step before the first opening, has no case and lands here, so a dialog not yet
    // opened rests at Closed.
    default: _main.set(MainStep::Closed); break;
    }
}

// A page change runs Rest, Out, Enter, Swap, In and back to Rest: the frame slides off one side,
// the page index changes while it is out of sight, and the frame returns from the other side.
void DialogCharaDetail::_runPageSlide(float dt)
{
    if (!_frame)
        return;
    _isPageSettled = false;
    // Makes the distance independent of the frame rate: 1 at 60 frames a second, 2 at 30.
    const float scale = dt * 60;
    // Wraps the pager's value in both directions, since C++ keeps the sign in a remainder. With 5
    // pages, -1 gives -1 + 5 = 4, and 7 gives 2 + 5 = 7, then 2. An empty list gives 0 and avoids
    // dividing by zero.
    const int32_t selected =
        _arg.pageCount > 0 ? ((_lastSelected % _arg.pageCount) + _arg.pageCount) % _arg.pageCount : 0;
    _slide.run(dt, [&](SlideStep state) {
        switch (state) {
        case SlideStep::Enter: _slide.set(SlideStep::Swap); break;
        case SlideStep::TakeOver:
            _pageIndex = selected;
            _headerShown = false;
            std::fill(std::begin(_tabShown), std::end(_tabShown), false);
            return _slide.go(SlideStep::Show);
        case SlideStep::Show:
            _frameSequence.play(_frame, ui::OPENING_ANIMATION);
            _layout.show();
            _slidePosition = {0, 0};
            return _slide.go(SlideStep::Rest);
        case SlideStep::Rest:
            if (_pageIndex == selected) {
                // Set nowhere but at rest, so the arrows and the voice button disappear during a
                // slide.
                _isPageSettled = true;
                break;
            }
            _slideVelocity = {_slideDirection < 0 ? -SLIDE_SPEED : SLIDE_SPEED, 0};
            _slideFrames = 0;
            _slide.set(SlideStep::Out);
            break;
        case SlideStep::Out:
            // The frame limit ends a slide that never gets past the edge. `_leftSide` then stays
            // 0, and In starts from wherever the frame stands.
            if (_slideFrames >= SLIDE_FRAMES) {
                _slide.set(SlideStep::Enter);
            } else if (++_slideFrames, _slidePosition.x < -visibleWidth()) {
                _leftSide = -1;
                _slide.set(SlideStep::Enter);
            } else if (_slidePosition.x > visibleWidth()) {
                _leftSide = 1;
                _slide.set(SlideStep::Enter);
            } else {
                // At 60 frames a second and a visible width of 720, seven steps bring the frame to
                // about 724, and the eighth pass sees it outside and goes on to Enter.
                _slidePosition.x += _slideVelocity.x * scale;
                _slideVelocity = _slideVelocity * SLIDE_DAMPING;
            }
            break;
        case SlideStep::Swap:
            _pageIndex = selected;
            _headerShown = false;
            std::fill(std::begin(_tabShown), std::end(_tabShown), false);
            // A frame that left on the left comes back from the right, still moving left, so the
            // pages seem to lie side by side.
            if (_leftSide < 0) {
                _slidePosition.x = visibleWidth();
                _slideVelocity = {-SLIDE_SPEED, 0};
            } else if (_leftSide > 0) {
                _slidePosition.x = -visibleWidth();
                _slideVelocity = {SLIDE_SPEED, 0};
            }
            _leftSide = 0;
            _slideFrames = 0;
            _slide.set(SlideStep::In);
            break;
        case SlideStep::In: {
            const float distance = std::abs(_slidePosition.x);
            const float step = std::abs(_slideVelocity.x) * scale;
            // A step that would reach or pass the centre snaps to it, so the frame doesn't
            // overshoot. From 720, six steps cover about 636; the seventh would be 88 with only 84
            // left, and lands exactly. The direction comes from the position, which also suits a
            // frame that never left the screen.
            if (_slideFrames < SLIDE_FRAMES && step < distance) {
                ++_slideFrames;
                _slidePosition.x += _slidePosition.x > 0 ? -step : step;
                _slideVelocity = _slideVelocity * SLIDE_DAMPING;
            } else {
                _slidePosition = {0, 0};
                _slideVelocity = {0, 0};
                _slide.set(SlideStep::Rest);
            }
            break;
        }
        case SlideStep::Hidden:
        case SlideStep::Stopped: break;
        default: _slide.set(SlideStep::Hidden); break;
        }
    });
    _frame->setPositionX(_frameBaseX + _slidePosition.x);
}

void DialogCharaDetail::_updateButtons()
{
    // The arrows need at least two pages, or turning would lead back to the same dancer.
    const bool paged = _isPageSettled && _arg.pageCount > 1;
    for (const ui::Element& button : {_backButton, _nextButton, _backButtonAnim, _nextButtonAnim})
        button.setVisible(paged);
    const bool isCollabo = _unitBase && _unitBase->is_collabo;
    // The voice button is for the player's own dancers outside collaborations, at rest, with
    // touches free and the window not already shown.
    _voiceButton.setVisible(_isPageSettled && !(_touchproof && _touchproof->isActivated()) && !_voiceShown && _unit &&
                            !isCollabo && _isOwnPage);
}

// Equipping

void DialogCharaDetail::_installEquipCallbacks()
{
    if (!_equipment)
        return;
    _equipment->setEquipChangeFunc(
        [this](int32_t unitId, int32_t slot, int32_t accessoryId) { _sendEquip(unitId, slot, accessoryId); });
    _equipment->setEquipRequestFunc(
        [this](int32_t unitId, const std::vector<int32_t>& accessoryIds) { _sendEquipList(unitId, accessoryIds); });
}

void DialogCharaDetail::_sendEquip(int32_t unitId, int32_t slot, int32_t accessoryId)
{
    // Without a call object, or while one is connecting, the request is dropped and not queued.
    if (!_serverApiCall || _serverApiCall->isConnecting())
        return;
    PostDataKVS_equipAccessory request;
    request.m_unit_id = unitId;
    request.user_accessory_id = accessoryId;
    request.slot_no = slot;
    _lendCallForEquip();
    _serverApiCall->request(
        request,
        [this, alive = Weak<DialogCharaDetail>(this)](auto*, auto* response) {
            // The answer may arrive after the dialog is gone, so the weak handle is checked before
            // any member is touched.
            if (!alive)
                return;
            if (!response)
                return _equipLoan.giveBack();
            // The loan goes on after a success, because the reload uses the same call;
            // `_reloadAfterEquip` ends it.
            _reloadAfterEquip(false);
        },
        EQUIP_CALLBACK);
}

void DialogCharaDetail::_sendEquipList(int32_t unitId, const std::vector<int32_t>& accessoryIds)
{
    if (!_serverApiCall || _serverApiCall->isConnecting())
        return;
    PostDataKVS_equipAccessoryVariable request;
    request.m_unit_id = unitId;
    for (size_t index = 0; index < accessoryIds.size(); ++index) {
        // The slot number is the list position plus one, and -1 leaves a slot out. For {101, -1,
        // 205} the request carries ids {101, 205} and slots {1, 3}, two lists that must stay
        // parallel.
        if (accessoryIds[index] == -1)
            continue;
        request.user_accessory_id.push_back(accessoryIds[index]);
        request.slot_no.push_back(static_cast<int32_t>(index) + 1);
    }
    _lendCallForEquip();
    _serverApiCall->request(
        request,
        [this, alive = Weak<DialogCharaDetail>(this)](auto*, auto* response) {
            if (!alive)
                return;
            if (!response)
                return _equipLoan.giveBack();
            _reloadAfterEquip(true);
        },
        EQUIP_CALLBACK);
}

void DialogCharaDetail::_lendCallForEquip()
{
    // The host's call shows its loading and its connection errors on the host, which this dialog covers: a lost
    // answer would ask its question out of sight, and surface later about a request long since answered.
    _equipLoan.lend(_serverApiCall, this, CALL_Z);
}

void DialogCharaDetail::_reloadAfterEquip(bool isList)
{
    _serverApiCall->request(
        PostDataKVS_getUserUnitList(),
        [this, isList, alive = Weak<DialogCharaDetail>(this)](auto*, auto* response) {
            if (!alive)
                return;
            // The loan ends before the answer is checked, so that a failed reload returns the call
            // too. In that case nothing is refreshed and the equipment dialog gets no
            // post-process.
            _equipLoan.giveBack();
            if (!response)
                return;
            // Own pages that hold copies show the account's records from now on: the dancer just dressed, and any
            // other that lost an accessory to it. Borrowed dancers keep their own.
            if (_arg.kind == Arg::KIND_UNIT_DATA) {
                for (size_t page = 0; page < _arg._unitDataList.size(); ++page) {
                    // A page without a flag counts as borrowed, so with an empty flag list no copy
                    // is touched.
                    if (page >= _arg._ownFlags.size() || !_arg._ownFlags[page])
                        continue;
                    UnitData& copy = _arg._unitDataList[page];
                    if (const UnitData* own = AccountData::getInstance()->getUnitDataFromUBID(copy.m_unit_id))
                        copy = *own;
                }
            }
            _reloadUnit = true;
            // The post-process has to match the kind of request that started the reload, one slot
            // or a whole list.
            if (isList)
                _equipment->equipAccessoryRequestPostProcess();
            else
                _equipment->equipAccessoryChangePostProcess();
        },
        RELOAD_CALLBACK);
}

// Accessory slots

void DialogCharaDetail::_onSlotTouch(int32_t slot, TouchPhase phase)
{
    // Slots react only on the player's own, editable pages.
    if (!_isOwnPage || _isReadOnly || !_unit)
        return;
    const auto checkLongPress = [this] {
        // Turns a press held long enough into a flag that `_runAccessoryLongPress` consumes in the
        // next update; the fired flag keeps one press from counting twice.
        if (_watcher.wasKeptStilling() && !_longPressFired) {
            _longPressFlag = true;
            _watcher.clear();
            _watcher.tellInvoked();
        }
    };
    switch (phase) {
    case TouchPhase::Began:
        // Only an open slot that holds an accessory arms the long press. An empty open slot can
        // still be tapped to equip something.
        if (slot < _openSlotCount() && _accessoryOfSlot(slot)) {
            _slotHeld = true;
            _slotIndex = slot;
        }
        break;
    case TouchPhase::Moved: checkLongPress(); break;
    case TouchPhase::Ended:
        checkLongPress();
        // A tap counts only if the finger stayed still, no long press came of it and the slot is
        // open: with 3 open slots, index 3 is ignored.
        if (_longPressFlag || _longPressFired || !_watcher.wasStilling() || slot >= _openSlotCount())
            break;
        _watcher.tellInvoked();
        // Unit, slot and call are handed over before the opening, so the equipment dialog starts
        // with the touched slot.
        _equipment->setUnit(_unit->m_unit_id);
        _equipment->setAccessorySlot(slot);
        _equipment->setServerAPICall(_serverApiCall);
        _equipment->openDialog();
        _main.request(MainStep::EquipmentOpen);
        break;
    default: break;
    }
}

void DialogCharaDetail::_runAccessoryLongPress()
{
    if (!_watcher.isStilling()) {
        _slotHeld = false;
        // A finger held quite still may send no Moved event, so the hold is checked every frame as
        // well.
        _longPressFired = false;
    } else if (_watcher.wasKeptStilling() && !_longPressFired && _slotHeld) {
        _longPressFlag = true;
    }
    if (!_longPressFlag)
        return;
    _longPressFlag = false;
    _longPressFired = true;
    _watcher.clear();
    _watcher.tellInvoked();
    // The press is used up even when it opens nothing, as on an empty slot.
    if (!_slotHeld || !_unit)
        return;
    const int32_t accessoryId = _unit->equipment_item[static_cast<size_t>(_slotIndex)];
    _accessoryDetail->setArg_byAccId(_serverApiCall, accessoryId);
    _accessoryDetail->openDialog();
    // Set before the step is requested; otherwise AccessoryDetailOpen could find the flag down and
    // take the detail for finished.
    _isAccessoryDetailOpen = true;
    _main.request(MainStep::AccessoryDetailOpen);
}
