/*
 * Runs the event list as a step machine: pick a banner, bring it fully into view, then either hand
 * the event to the scene or open its stages, and there pick a stage, choose solo or co-op and hand
 * over. Taps and back presses only leave flags and indices, which the input steps consume on a
 * later frame. A restored selection passes through the same steps as automatic picks, without
 * waiting for animations. After a refused hand-over the machine returns to a list or to the
 * choice.
 */
#include "screens/events/EventListbox.h"

#include "base/sound/SoundUtils.h"
#include "base/text/SystemMessage.h"
#include "data/account/AccountData.h"
#include "data/master/ConstData.h"
#include "data/master/MasterTables.h"
#include "data/master/records/ScheduleRecords.h"
#include "data/saves/SaveParams.h"
#include "engine/widgets/ScrollView.h"
#include "net/connection/HttpContext.h"
#include "parts/events/DialogSelectSoloOrMulti.h"
#include "parts/setup/DialogSetup.h"
#include "parts/team/TeamSelectParts.h"
#include "ui/Ui.h"
#include "ui/dialogs/DialogResult.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/pemo/text/Names.h"
#include "ui/pemo/touch/TouchCovers.h"

using namespace engine;

namespace {

constexpr int32_t MESSAGE_NO_STAGES = 170007;
constexpr int32_t MESSAGE_RECOMMENDED_TEAM = 40003;
constexpr int32_t CONVERGE_FRAMES = 9;

// Returns null for an unknown id, which the scene's callback refuses. The whole table is scanned,
// so with duplicate ids the last row counts.
const EventDetailInfo* getEventDetailInfo(int32_t id)
{
    const EventDetailInfo* found = nullptr;
    for (const EventDetailInfo& event : ConstData::getInstance()->tables().events)
        if (event.id == id)
            found = &event;
    return found;
}

}  // namespace

// Builds the layout first, because the dialogs hang on its nodes, and the entries next, because
// restoring searches them. A null call leaves out the set-up dialog; later steps check for that.
void EventListbox::setup(int32_t mode, ServerAPICall* call, int32_t teamIndex, const ListValues* restore)
{
    _mode = mode;
    _call = call;
    _latestInfo.capture();
    _buildLayout();

    _message = ui::addMessage(_layout["pq_DialogNode"], &_lock, {});
    _touchproof = Pemo::Touchproof::create();
    _touchproof->setup();
    addChild(_touchproof);
    _touchproof->deactivate();

    _now = HttpContext::getInstance()->getServerTime();
    _entries = buildEntries(_now);
    // Enough placeholders follow the real entries to fill one view. Being last, they leave the
    // indices of the real entries unchanged, and _stepBannerInput() refuses to choose them.
    _placeholders = getVisibleBannerCountByCeil();
    for (int32_t n = 0; n < _placeholders; ++n)
        _entries.push_back({.kind = EventListKind_Placeholder, .bannerFile = PLACEHOLDER_BANNER});

    Node* holder = Node::create();
    _layout["pq_DialogNode"].addChild(holder);
    _choice = ui::addDialog<DialogSelectSoloOrMulti>(holder, &_lock);

    if (call) {
        _setupDialog = ui::addDialog<DialogSetup>(ui::DialogPlace::onceSetUp(_stageDetails), &_lock,
                                                  ui::setUpWith([this, teamIndex, call](DialogSetup& made) {
                                                      made.menuWindowHost = _layout.optional("pq_Menuwindow");
                                                      made.dialogHost = _layout.optional("pq_DialogNode");
                                                      made.setup(teamIndex, true);
                                                      made.setServerAPICall(call);
                                                  }));
        if (TeamSelectParts* pager = _setupDialog->getTeamPager()) {
            pager->recommendScrollEndCallback = [this] {
                _message->setString(Pemo::getNotifyDialogTitleText_mono(), messageText(MESSAGE_RECOMMENDED_TEAM),
                                    Pemo::getNotifyDialogOkButtonText());
                _message->setEnabledCloseButton(false);
                _message->setDecidedFunc([this] { _message->closeDialog(); });
                _message->openDialog();
            };
        }
    }
    _blinkPhase = 1;
    // This needs the finished entry list: a schedule that is no longer among the entries cannot be
    // restored.
    if (restore && mode == 1)
        _storeRestore(*restore);
    scheduleUpdate();
}

// Finds the schedule that both contains the saved stage and has an entry in the list now. If
// several fit, the last one found is kept.
void EventListbox::_storeRestore(const ListValues& values)
{
    const MasterTables& tables = ConstData::getInstance()->tables();
    int32_t kind = 0, targetId = 0;
    const auto consider = [&](const auto& rows, int32_t entryKind) {
        for (const auto& row : rows) {
            if (row.stage_id != values.stageId)
                continue;
            for (const EventBanners::EventData& entry : _entries)
                if (entry.kind == entryKind && entry.targetId == row.schedule_id) {
                    kind = entryKind;
                    targetId = row.schedule_id;
                }
        }
    };
    // The saved value is the entry kind plus one, as the hand-over steps write it into
    // lastSelection, so the comparison adds one too.
    if (values.searchIn == EventListKind_HiRate + 1)
        consider(tables.hiRateStages, EventListKind_HiRate);
    else if (values.searchIn == EventListKind_Multi + 1)
        consider(tables.multiStages, EventListKind_Multi);
    // Without a match _restore stays as it was, and the list opens with nothing preselected.
    if (kind == 0)
        return;
    // The record is used up in three places: the banner part in _stepBannerMode(), the stage part
    // in _stepStageMode() and the choice part in _openChoice(). Each flag is cleared there, so
    // nothing is restored twice.
    _restore = {.banner = true,
                .bannerSkip = true,
                .targetId = targetId,
                .bannersSelectedValue = values.bannersSelectedValue,
                .kind = kind,
                .stage = true,
                .stageSkip = true,
                .itemsSelectedValue = values.itemsSelectedValue,
                .stageId = values.stageId,
                .choice = true,
                .multi = values.isMulti};
}

// Counts a partly visible banner as well: a view 2.5 banners high gives 3. Without a view the
// answer is 0.
int32_t EventListbox::getVisibleBannerCountByCeil() const
{
    return _bannerView ? static_cast<int32_t>(std::ceil(_bannerView->getContentSize().height / BANNER_HEIGHT)) : 0;
}

// Counts whole banners only: a view 2.5 banners high gives 2, which _stepFocus() uses to tell
// whether a banner is fully in view.
int32_t EventListbox::getVisibleBannerCountByFloor() const
{
    return _bannerView ? static_cast<int32_t>(_bannerView->getContentSize().height / BANNER_HEIGHT) : 0;
}

// Closes one thing per call, with dialogs ahead of the stage list. False tells the caller that the
// press is still free to use, for instance to leave the scene.
bool EventListbox::closeSomething()
{
    if (_setupDialog && _setupDialog->isVisible()) {
        _setupDialog->closeDialog();
        return true;
    }
    if (_message && _message->isVisible()) {
        _message->closeDialog();
        return true;
    }
    if (_choice && _choice->closeSomething())
        return true;
    // The range test depends on the declared order of the steps. The request is only noted here; a
    // press during the opening animation waits until _stepStageInput() or _stepNoStages() takes
    // it.
    if (_steps.state() >= Step::OpenStages && _steps.state() <= Step::StageInput) {
        _backRequest = true;
        return true;
    }
    return false;
}

void EventListbox::update(float dt)
{
    // The choice dialog is made in setup(), so this holds back any update that comes before it.
    if (!_choice)
        return;
    _now = HttpContext::getInstance()->getServerTime();
    // Steps raise this flag afresh on each frame they want touches blocked; the cover then follows
    // it, so it drops by itself once no step asks.
    _blockThisFrame = false;
    _steps.run(dt, [this](Step step) { _runStep(step); });

    _touchproof->setActivated(_blockThisFrame);
    // A press that stayed still is a tap, even though the finger held the view.
    _bannerWasAtRest = !_bannerSelector.isScrolling() || _bannerSelector.isStilling();
    _stageWasAtRest = !_stageSelector.isScrolling() || _stageSelector.isStilling();
    // The selectors move only after the at-rest flags are taken, so those flags describe the view
    // as it was before this frame's movement.
    _bannerSelector.update(dt);
    _stageSelector.update(dt);
    _blinkTimer += dt;
    // The phase switches between 1 and 2 about once a second. The timer restarts from 0, so a long
    // frame causes one switch and no catching up.
    if (_blinkTimer >= 1) {
        _blinkTimer = 0;
        _blinkPhase = _blinkPhase == 1 ? 2 : 1;
    }
    updateItems();
    updateBanners();
    updateFloatBanners();
}

// Acts only on an entry still marked new. The row is redrawn, and the account's flag is changed by
// the setter that fits the entry's kind; kinds other than high-rate and co-op count as events.
void EventListbox::_clearEntryNewMark(EventBanners::EventData& entry, int32_t index)
{
    if (entry.clearState != EventListClearState_New)
        return;
    entry.clearState = EventListClearState_None;
    _refreshBannerRow(index);
    AccountData& account = *AccountData::getInstance();
    switch (entry.kind) {
    case EventListKind_HiRate: account.setNewFlagFromHirateID(entry.targetId, false, true); break;
    case EventListKind_Multi: account.setNewFlagFromMultiID(entry.targetId, false, true); break;
    default: account.setNewFlagFromEventID(entry.targetId, false, true); break;
    }
}

// Runs the current step once. Steps with a delay return without a transition and are called again
// on the next frame.
void EventListbox::_runStep(Step step)
{
    switch (step) {
    case Step::Start: return _steps.go(Step::BannerHeight);
    case Step::BannerHeight: return _stepBannerHeight();
    case Step::WaitFrame: return _steps.go(Step::BannerMode);
    case Step::BannerMode: return _stepBannerMode();
    case Step::BannerInput: return _stepBannerInput();
    case Step::Focus: return _stepFocus();
    case Step::FocusWait: return _stepFocusWait();
    case Step::Chosen: return _stepChosen();
    case Step::OpenStages: return _stepOpenStages();
    case Step::OpenStagesWait:
        // A restored selection does not wait for the animation to end.
        if (!_sequence.isEndSequence() && !_skipAnimation)
            return;
        return _steps.go(Step::StageMode);
    case Step::StageMode: return _stepStageMode();
    case Step::StageInput: return _stepStageInput();
    case Step::StageChosen: return _stepStageChosen();
    case Step::Choice: _openChoice(); return _steps.go(Step::ChoiceWait);
    case Step::ChoiceWait: return _stepChoiceWait();
    case Step::HandOver: return _stepHandOver();
    case Step::NotHanded: return _stepNotHanded();
    case Step::Back: return _stepBack();
    case Step::BackWait:
        if (_animating && !_skipAnimation)
            return;
        return _steps.go(Step::BannerMode);
    case Step::NoStages: return _stepNoStages();
    case Step::NoStagesWait:
        if (_message->getStatus() != DialogBase::STATUS_CLOSED)
            return;
        return _steps.go(Step::Back);
    case Step::Setup: return _stepSetup();
    case Step::SetupWait:
        // A positive time means that the step has outlasted the pass that entered it, so the
        // dialog's status is not trusted on that first pass. Closing the dialog counts as not
        // handed over and returns to the choice or the stages.
        if (_steps.time() <= 0 || (_setupDialog && _setupDialog->getStatus() != DialogBase::STATUS_CLOSED))
            return;
        return _steps.go(Step::NotHanded);
    case Step::Handed: return;
    default: return;
    }
}

void EventListbox::_stepBannerHeight()
{
    if (_bannerView) {
        // Placeholders do not add to the scroll range: 12 entries with 4 placeholders give 10 plus
        // 8 banner heights. The height never falls below the view's own.
        const float height = 10 + static_cast<float>(std::ssize(_entries) - _placeholders) * BANNER_HEIGHT;
        _bannerView->setInnerSize(
            {_bannerView->getContentSize().width, std::max(height, _bannerView->getContentSize().height)});
    }
    return _steps.set(Step::WaitFrame);
}

void EventListbox::_stepBannerMode()
{
    // This clears the pending banner, so it has to come before the restore code below sets one.
    _enterBannerMode();
    if (_restore.banner) {
        _restore.banner = false;
        const auto found = std::ranges::find_if(_entries, [this](const EventBanners::EventData& entry) {
            return entry.kind == _restore.kind && entry.targetId == _restore.targetId;
        });
        if (found != _entries.end()) {
            const auto index = static_cast<int32_t>(found - _entries.begin());
            _bannerSelector.setSelectedValue(_restore.bannersSelectedValue);
            // The skip lasts through the focus and the opening of the stages. _stepBannerInput()
            // clears it only after its first pass, and by then the automatic pick has moved on.
            _skipAnimation = _restore.bannerSkip;
            updateBanners();
            updateFloatBanners();
            // A schedule whose banner the restored value leaves off the list is brought to the top at once.
            if ((found->kind == EventListKind_HiRate || found->kind == EventListKind_Multi) && !found->hasRow) {
                _bannerSelector.setSelectedValue(index);
                updateBanners();
                updateFloatBanners();
            }
            _pendingBanner = index;
            _bannerAutoSelect = true;
        } else {
            // The saved banner is gone, so its stage and choice are dropped too; otherwise they
            // would be applied to whichever banner the player taps next.
            _restore.stage = _restore.choice = false;
        }
    }
    return _steps.go(Step::BannerInput);
}

void EventListbox::_stepBannerInput()
{
    if (_steps.time() > 0)
        _skipAnimation = false;
    // Both flags are taken before either is tested, so a tap counts once and cannot linger into a
    // later visit to this step.
    const bool tapped = std::exchange(_bannerTapped, false);
    const bool auto_ = std::exchange(_bannerAutoSelect, false);
    if (!tapped && !auto_)
        return;
    if (_pendingBanner < 0 || _pendingBanner >= std::ssize(_entries) ||
        _entries[_pendingBanner].kind == EventListKind_Placeholder)
        return;
    _chosenEntry = _pendingBanner;
    // An automatic pick makes no sound.
    if (tapped)
        SoundUtils::playSe(SE_SYS_OK);
    return _steps.go(Step::Focus);
}

// Scrolls just far enough to show the chosen banner whole. With the top at 2 and 3 visible,
// banners 2 to 4 are in view: choosing 1 scrolls to 1, and choosing 6 scrolls to 6 - 3 + 1 = 4,
// which shows 4 to 6.
void EventListbox::_stepFocus()
{
    const int32_t top = _bannerSelector.getSelectedValue();
    const int32_t visible = getVisibleBannerCountByFloor();
    if (_chosenEntry < top) {
        _bannerSelector.setConvergeBySelectedValue(_chosenEntry, CONVERGE_FRAMES);
        _steps.go(Step::FocusWait);
    } else if (_chosenEntry >= top + visible) {
        _bannerSelector.setConvergeBySelectedValue(_chosenEntry - visible + 1, CONVERGE_FRAMES);
        _steps.go(Step::FocusWait);
    } else {
        _steps.go(Step::Chosen);
    }
}

void EventListbox::_stepFocusWait()
{
    // Touches stay blocked while the view moves and on the pass that ends the wait, so no other
    // banner can be tapped in between.
    if (_bannerSelector.isScrolling() && !_skipAnimation) {
        _blockThisFrame = true;
        return;
    }
    _blockThisFrame = true;
    return _steps.go(Step::Chosen);
}

void EventListbox::_stepChosen()
{
    EventBanners::EventData& entry = _entries[_chosenEntry];
    _clearEntryNewMark(entry, _chosenEntry);
    _chosenKind = entry.kind;
    // Only high-rate and co-op schedules have a stage list here; other kinds go to the scene as
    // events.
    if (entry.kind == EventListKind_HiRate || entry.kind == EventListKind_Multi) {
        return _steps.go(Step::OpenStages);
    }
    if (onEventSelected) {
        // Filled before the callback, so that the scene can read the selection from within it.
        lastSelection = {.stageId = 0,
                         .bannersSelectedValue = _bannerSelector.getSelectedValue(true),
                         .itemsSelectedValue = 0,
                         .isMulti = _multiChoice,
                         .searchIn = entry.kind + 1};
        // A refused hand-over, as while the scene still opens, brings the banners back.
        if (!onEventSelected(getEventDetailInfo(entry.recordId))) {
            return _steps.set(Step::BannerMode);
        }
    }
    _stageSelector.setScrollValue(_stageSelector.getScrollValue());
    // Handed does nothing on later frames, so the list takes no further selections while the scene
    // changes.
    return _steps.go(Step::Handed);
}

void EventListbox::_stepOpenStages()
{
    EventBanners::EventData& entry = _entries[_chosenEntry];
    // The stages are built anew on each opening, against this frame's server time. Sorting comes
    // before any index is taken, since _pendingStage points into the sorted list.
    getStageItemDataListByEventData(entry, _stages, _now);
    sortStageItems(_stages);
    _stagesRebuilt = true;
    if (_stageView) {
        const float height = 10 + static_cast<float>(_stages.size()) * STAGE_HEIGHT;
        _stageView->setInnerSize(
            {_stageView->getContentSize().width, std::max(height, _stageView->getContentSize().height)});
    }
    // Each entry remembers its own scroll position, saved when the player goes back from its
    // stages.
    _stageSelector.setScrollValue(entry.stageScrollValue);
    _setBannerModeTouches(true);
    if (_stageView)
        _stageView->setTouchEnabled(true);
    _bannerSelector.setSelectedValue(_bannerSelector.getSelectedValue(true));
    _makeFloatBanners();
    _sequence.play(_root, "ScrollAnim");
    return _steps.go(Step::OpenStagesWait);
}

void EventListbox::_stepStageMode()
{
    // Entering the mode resets the pending stage, so the restored pick has to be set afterwards.
    _enterStageMode();
    if (_restore.stage) {
        _restore.stage = false;
        const auto found = std::ranges::find(_stages, _restore.stageId, &StageItems::StageItemData::stageId);
        if (found != _stages.end()) {
            _stageSelector.setSelectedValue(_restore.itemsSelectedValue);
            _skipAnimation = _restore.stageSkip;
            _pendingStage = static_cast<int32_t>(found - _stages.begin());
            _stageAutoSelect = true;
        } else {
            // The saved stage is no longer offered: the player stays in the stage list, and the
            // saved solo or co-op choice is dropped.
            _restore.choice = false;
        }
    }
    return _steps.go(Step::StageInput);
}

void EventListbox::_stepStageInput()
{
    if (_steps.time() > 0)
        _skipAnimation = false;
    // An empty list is handled before the back request, which _stepNoStages() then consumes
    // itself.
    if (_stages.empty()) {
        return _steps.go(Step::NoStages);
    }
    if (std::exchange(_backRequest, false)) {
        _entries[_chosenEntry].stageScrollValue = _stageSelector.getScrollValue();
        return _steps.go(Step::Back);
    }
    const bool tapped = std::exchange(_stageTapped, false);
    const int32_t style = _entries[_chosenEntry].playStyle;
    // The flag is cleared whatever the style. A co-op-only stage is not picked automatically, as
    // that would hand it over again without a tap.
    const bool auto_ = std::exchange(_stageAutoSelect, false) &&
                       (style == EventListPlayStyle_SoloOrMulti || style == EventListPlayStyle_Solo);
    if ((!tapped && !auto_) || _pendingStage < 0 || _pendingStage >= std::ssize(_stages))
        return;
    _stageSelector.setScrollValue(_stageSelector.getScrollValue());
    if (tapped)
        SoundUtils::playSe(SE_SYS_OK);
    return _steps.go(Step::StageChosen);
}

void EventListbox::_stepStageChosen()
{
    // Both are reset for each chosen stage, so a refused hand-over cannot see the answer or the
    // route of an earlier one.
    _multiChoice = false;
    _cameFromChoice = false;
    const int32_t style = _entries[_chosenEntry].playStyle;
    if (style == EventListPlayStyle_SoloOrMulti) {
        return _steps.go(Step::Choice);
    }
    // The style leaves nothing to ask, so the dialog is passed over and a restored answer for it
    // is discarded.
    _multiChoice = style == EventListPlayStyle_Multi;
    _restore.choice = false;
    return _steps.go(Step::HandOver);
}

void EventListbox::_stepChoiceWait()
{
    // The dialog's result is read only after its callback has cleared the busy flag.
    if (_choiceBusy)
        return;
    switch (_choice->result) {
    case DialogSelectSoloOrMulti::RESULT_MULTI: _multiChoice = true; return _steps.go(Step::HandOver);
    case DialogSelectSoloOrMulti::RESULT_SOLO: _multiChoice = false; return _steps.go(Step::HandOver);
    // Closing the dialog without an answer returns to the stages.
    default: return _steps.go(Step::StageMode);
    }
}

void EventListbox::_stepHandOver()
{
    // Stored before the callback, because the scene asks for the co-op result while it handles the
    // stage.
    _multiResult = _multiChoice;
    const EventBanners::EventData& entry = _entries[_chosenEntry];
    // Solo play of a high-rate stage is set up in this box's own dialog and is not passed to the
    // scene.
    if (entry.kind == EventListKind_HiRate && !_multiChoice) {
        return _steps.go(Step::Setup);
    }
    if (entry.kind >= EventListKind_Advent && entry.kind <= EventListKind_Live) {
        return _steps.go(Step::StageMode);
    }
    const StageInfo* stage = ConstData::getInstance()->getStageInfoFromStageID(_stages[_pendingStage].stageId);
    // Without a callback or a known stage, or when the scene refuses, the step ends in NotHanded.
    if (onStageSelected && stage) {
        lastSelection = {.stageId = _stages[_pendingStage].stageId,
                         .bannersSelectedValue = _bannerSelector.getSelectedValue(true),
                         .itemsSelectedValue = _stageSelector.getSelectedValue(true),
                         .isMulti = _multiChoice,
                         .searchIn = entry.kind + 1};
        if (onStageSelected(getEventDetailInfo(entry.recordId), stage)) {
            return _steps.go(Step::Handed);
        }
    }
    return _steps.go(Step::NotHanded);
}

void EventListbox::_stepNotHanded()
{
    // If the choice dialog led here, it is asked again by way of StageChosen; otherwise the stage
    // list takes input again.
    if (_cameFromChoice) {
        _reopenChoice = true;
        _steps.go(Step::StageChosen);
    } else {
        _steps.go(Step::StageMode);
    }
}

void EventListbox::_stepBack()
{
    _setBannerModeTouches(true);
    // The banner copies swallow touches in stage mode, and that has to end before the banner list
    // is used again.
    for (FloatBanners::Banner& copy : _floats)
        if (copy.nodes.button)
            copy.nodes.button.as<Widget>()->setSwallowTouches(false);
    _stageMode = false;
    _sequence.play(_root, "ScrollAnim_Back");
    return _steps.go(Step::BackWait);
}

void EventListbox::_stepNoStages()
{
    // A back press made before the message appears goes back at once, without showing it.
    if (std::exchange(_backRequest, false)) {
        return _steps.go(Step::Back);
    }
    _message->setString(Pemo::getNotifyDialogTitleText_mono(), messageText(MESSAGE_NO_STAGES),
                        Pemo::getNotifyDialogOkButtonText());
    _message->setDecidedFunc({});
    _message->openDialog();
    return _steps.go(Step::NoStagesWait);
}

void EventListbox::_stepSetup()
{
    _choice->setVisible(false);
    if (_setupDialog) {
        const EventBanners::EventData& entry = _entries[_chosenEntry];
        // The set-up dialog gets the same values that lastSelection carries at a hand-over,
        // including the kind plus one, since this route does not fill lastSelection.
        _setupDialog->setEventListValues(_bannerSelector.getSelectedValue(true), _stageSelector.getSelectedValue(true),
                                         _multiChoice, entry.kind + 1);
        _setupDialog->setupStageHiRate(_stages[_pendingStage].stageId);
        _setupDialog->openDialog();
    }
    return _steps.go(Step::SetupWait);
}

// Gives touches to the banner list alone, swaps the floating copies for the real rows, and forgets
// any pending tap, so an old index cannot choose a banner.
void EventListbox::_enterBannerMode()
{
    _setBannerModeTouches(true);
    if (_stageView)
        _stageView->setTouchEnabled(false);
    for (FloatBanners::Banner& copy : _floats)
        if (copy.holder)
            copy.holder->setVisible(false);
    for (EventBanners::Banner& row : _bannerRows)
        if (row.root)
            row.root->setVisible(true);
    _pendingBanner = -1;
    _bannerTapped = false;
    _stageMode = false;
}

// The counterpart for stages: the banner list stops taking touches, and the copies in use swallow
// theirs.
void EventListbox::_enterStageMode()
{
    if (_bannerView)
        _bannerView->setTouchEnabled(false);
    if (_stageView)
        _stageView->setTouchEnabled(true);
    for (FloatBanners::Banner& copy : _floats)
        if (copy.used && copy.nodes.button)
            copy.nodes.button.as<Widget>()->setSwallowTouches(true);
    _pendingStage = -1;
    _stageTapped = false;
    _stageMode = true;
}

void EventListbox::_openChoice()
{
    // A saved answer is used for one opening: co-op sets openAtEnd, solo sets autoSolo. With the
    // flag cleared, later openings set neither.
    if (_restore.choice) {
        _restore.choice = false;
        if (_restore.multi)
            _choice->openAtEnd = true;
        else
            _choice->autoSolo = true;
    }
    _choice->resultCallback = [this] { _choiceBusy = false; };
    // Set before the dialog opens. If the callback came during openDialog() and this line ran
    // after it, the flag would stay true and ChoiceWait would not end.
    _choiceBusy = true;
    _choice->setVisible(true);
    // After a refused hand-over the dialog still holds the last answer, so it is put back to
    // choosing before it reopens.
    if (std::exchange(_reopenChoice, false))
        _choice->result = DialogSelectSoloOrMulti::RESULT_CHOOSING;
    _choice->openDialog();
    // Lets _stepNotHanded() bring the player back to this dialog instead of to the stage list.
    _cameFromChoice = true;
}
