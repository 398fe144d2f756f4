/*
 * Shows a material with the stages that drop it, and lets the player choose one of them. `setup`
 * loads the layout and wires the touches; the Build step then fills it from the values of
 * `setArg`, and `update` carries the dialog from step to step. A row's touch only records a
 * candidate and sets a step, and `update` decides whether the stage is chosen or a notice is
 * shown. The host learns of either ending through the finished callback.
 */
#include "ui/dialogs/DialogMaterialDetail.h"

#include "data/account/AccountData.h"
#include "data/master/ConstData.h"
#include "data/master/records/ItemRecords.h"
#include "data/master/records/StageRecords.h"
#include "ui/Ui.h"
#include "ui/dialogs/DetailLayout.h"
#include "ui/dialogs/DialogResult.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/dialogs/GeneratedLayout.h"
#include "ui/dialogs/ScrollDialogSteps.h"
#include "ui/lists/ListGrid.h"
#include "ui/pemo/beat/Beat.h"
#include "ui/pemo/text/Formats.h"
#include "ui/pemo/text/Names.h"
#include "ui/pemo/text/PicturePaths.h"

#include <fmt/format.h>

using namespace engine;

namespace {

constexpr const char* NODE_FRAME = "pq_ScrollFrame_M";
constexpr int32_t MESSAGE_TITLE = 150004;
constexpr int32_t MESSAGE_HELD = 150005;
constexpr int32_t MESSAGE_NOT_OPEN = 150006;
constexpr float ROW_X = 16;
constexpr float LIST_MARGIN = 10;
constexpr Rgb GREYED{127, 127, 127};
constexpr Rgb WHITE{255, 255, 255};

using Step = DialogMaterialDetail::Step;

}  // namespace

// The item and the new mark are read while `_build` runs, so they have to be set before it.
// `_noStageJump` is also read at each touch of a row, and a change to it acts on rows already
// built.
void DialogMaterialDetail::setArg(int32_t itemId, bool isNew, bool noStageJump)
{
    _isSet = true;
    _itemId = itemId;
    _isNew = isNew;
    _noStageJump = noStageJump;
}

void DialogMaterialDetail::closeDialog(bool /*force*/) {}

bool DialogMaterialDetail::closeSomething()
{
    if (_notice && _notice->isVisible()) {
        // Closing the notice from here does not go through its OK button, which would raise this
        // flag. Without it the dialog would stay in Step::Notice.
        _noticeClosed = true;
        _notice->closeDialog(false);
        return true;
    }
    return _parts.closeIfShown(*this);
}

void DialogMaterialDetail::setup(TouchManager* lock)
{
    scheduleUpdate();
    _lock = lock;
    _parts.addRoots(*this, _content, "DialogMaterialDetail");
    // Without a layout nothing further is set up, the notice included.
    if (!_parts.load(CSB_FILE_NAME))
        return;
    _scrollView = dynamic_cast<ScrollView*>(_find("pq_ScrollView"));
    ui::moveIntoGeneratedLayout(_parts.layout, _parts.nodes, {"fade", NODE_FRAME, "Panel"},
                                "/Node/pq_ScrollFrame_M/Panel/Node");
    // The count is a text named "/", which the icon has too: take it before the icon comes.
    _countText = _find("@");
    ui::Element(_find("pq_MaterialIcon")).addChild(Pemo::loaderCache_createNodeAndTimeline(CSB_FILE_NAME_ICON, 0));

    ui::onDetailClose(_parts.layout, _parts.nodes, [this] {
        // Touches while the scroll unrolls, while a notice is up or after the end are ignored, so
        // one showing cannot finish twice.
        if (!_steps.is(Step::Open))
            return;
        if (_parts.onCloseTouched)
            _parts.onCloseTouched();
        _steps.set(Step::Finish);
    });

    if (_scrollView) {
        _touchpad.setUiParts(_scrollView);
        _touchpad.vertical = true;
        _touchpad.engineInertia = true;
        _touchpad.tapRadius = 10;
        _touchpad.blocked = [this] { return !_scrollView->isVisible(); };
        _scrollView->setDirection(ScrollView::Direction::Vertical);
        _scrollView->setBarEnabled(true);
    }

    _notice = ui::addDialog<DialogResult>(this, lock);
    _parts.layout->setVisible(false);
}

void DialogMaterialDetail::_build()
{
    // Clears the choice of the last showing, which a polling host would otherwise take for a new
    // one.
    _isStageChosen = false;
    _chosenStageId = 0;
    if (!_scrollView)
        return;
    _scrollView->removeAllChildren();
    const ConstData& data = *ConstData::getInstance();
    AccountData& account = *AccountData::getInstance();
    _stages.clear();
    for (const int32_t stageId : data.getStageListFromDropItemID(_itemId)) {
        const StageInfo* stage = data.getStageInfoFromStageID(stageId);
        // Stages without a record or an area are left out here, which is why the row code below
        // can use both lookups without testing them.
        if (stage && data.getAreaInfoFromAreaID(stage->area_id))
            _stages.push_back(stageId);
    }

    ui::Element(_find("TitleText")).setMessage(MESSAGE_TITLE);
    ui::Element icon = _find("pq_MaterialIcon");
    icon["//Material"].setPicture(Pemo::getMaterialIconPath(_itemId));
    _countText.setText(messageText(MESSAGE_HELD) + Pemo::decimalToString(account.getItemHaveNum(_itemId)));
    icon.optional("//pq_Numerator").hide();
    icon.optional("//pq_Denominator").hide();
    icon.optional("//New").setVisible(_isNew);
    const ItemDataBase* item = data.getItemBase(_itemId);
    ui::Element(_find("pq_text")).setText(item ? item->name : std::string());

    const ui::ListGrid grid{
        .pitch = {0, ROW_PITCH}, .first = {ROW_X, ROW_PITCH / 2}, .extra = LIST_MARGIN, .fillView = true};
    ui::ListFiller(_scrollView, grid).fill(std::ssize(_stages), [&](int32_t index, Vec2 at) {
        const int32_t stageId = _stages[static_cast<size_t>(index)];
        const StageInfo* stage = data.getStageInfoFromStageID(stageId);
        const ui::Element row = ui::load(CSB_FILE_NAME_ROW);
        if (!row)
            return;
        _scrollView->addChild(row);
        row->setPosition(at);
        row["//pq_stage"].setText(data.getAreaInfoFromAreaID(stage->area_id)->name);
        row["//pq_stageNum"].setText(fmt::format("STAGE {}", stage->area_index));
        row["//pq_difficulty"].setText(Pemo::getDifficultyString(stage->difficult));
        const bool selectable = account.checkSelectableStageFromStageID(stageId);
        row.setColor(selectable ? WHITE : GREYED);
        // With stage jumps off, the plate is greyed only for a playable stage. In a row that is
        // itself greyed the plate keeps white.
        row["pq_Button"].setColor(selectable ? (_noStageJump ? GREYED : WHITE) : WHITE);
        auto* button = row.find<Widget>("//Button");
        if (!button)
            return;
        // Lets the touch reach the scroll view as well, so that a drag starting on a row can move
        // the list.
        button->setSwallowTouches(false);
        const ui::Element plate = row["pq_Button"];
        button->setOnTouch([this, stageId, plate](Widget*, TouchPhase phase) {
            if (!_steps.is(Step::Open) || _noStageJump)
                return;
            if (phase == TouchPhase::Began)
                plate.setScale(0.97f);
            if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)
                plate.setScale(1);
            // Only a release counts as a choice, and only when the list was not being dragged, so
            // scrolling across a row does not pick its stage.
            if (phase != TouchPhase::Ended || !_wasStill)
                return;
            // Kept apart from `_chosenStageId` until the check has passed, so a stage that is
            // refused is not reported as chosen.
            _candidateStageId = stageId;
            _steps.set(Step::CheckStage);
        });
    });
    _touchpad.setSelectedValue(0);
    // Shows the top of the list. Heights count up from the bottom, so a view of 500 over an inner
    // height of 1200 puts the inner part at 500 - 1200 = -700, and equal heights give 0.
    _scrollView->setInnerPosition({0, _scrollView->getContentSize().height - _scrollView->getInnerSize().height});
}

void DialogMaterialDetail::update(float dt)
{
    _steps.tick(dt);
    Timeline* frame = _parts.frame(NODE_FRAME);
    switch (_steps.state()) {
    case Step::Build:
        _build();
        _steps.set(Step::Appear);
        [[fallthrough]];
    case Step::Appear:
        if (ui::unrollScroll(_parts.layout, frame, _steps.time()))
            _steps.set(Step::Open);
        break;
    // Puts one more step between the notice and Open. Rows and closers both test for Open, so they
    // do not answer before it.
    case Step::Reopen: _steps.set(Step::Open); break;
    case Step::Open: break;
    case Step::Finish:
        // The host hears of the end before the scroll rolls up, not after.
        if (_parts.onFinished)
            notify(_parts.onFinished);
        _steps.set(Step::Close);
        [[fallthrough]];
    case Step::Close:
        _parts.close(*this, frame);
        _steps.set(Step::Done);
        break;
    case Step::Done: break;
    case Step::CheckStage:
        // Asks the account again and does not rely on the colour the row was built with. A
        // playable stage falls through to Chosen within the same update, while another leaves the
        // switch with its notice open.
        if (AccountData::getInstance()->checkSelectableStageFromStageID(_candidateStageId)) {
            _steps.set(Step::Chosen);
        } else {
            _notice->setString(Pemo::getNotifyDialogTitleText_mono(), messageText(MESSAGE_NOT_OPEN),
                               Pemo::getNotifyDialogOkButtonText());
            // The callback only raises a flag, and Step::Notice acts on it, so the step changes
            // inside `update`. The flag is lowered before opening because it is still up from an
            // earlier notice, which would end this one at once.
            _notice->setDecidedFunc([this] { _noticeClosed = true; });
            _noticeClosed = false;
            _notice->openDialog();
            _steps.set(Step::Notice);
            break;
        }
        [[fallthrough]];
    case Step::Chosen:
        // Both values have to be in place before the callback, in which the host reads them. This
        // ending goes straight to Done without `_parts.close`, unlike Finish.
        _isStageChosen = true;
        _chosenStageId = _candidateStageId;
        if (_parts.onFinished)
            notify(_parts.onFinished);
        _steps.set(Step::Done);
        break;
    case Step::Notice:
        if (_noticeClosed)
            _steps.set(Step::Reopen);
        break;
    case Step::Idle: _steps.set(Step::Done); break;
    }
    // Taken before the touchpad moves on, so row touches are judged by the scroll state from
    // before this step. A touch that still counts as a tap passes even if the list reports
    // scrolling.
    _wasStill = !_touchpad.isScrolling() || _touchpad.isTapCandidate();
    _touchpad.update(dt);

    _steps.follow(*this, _parts.root, Step::Build, Step::Finish, {Step::Finish, Step::Close, Step::Done});
}
