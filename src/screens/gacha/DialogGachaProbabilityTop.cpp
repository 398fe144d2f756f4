/*
 * Lists a machine's rate tables as a column of buttons and shows the page that the server returns
 * for the one tapped. setup has to run before setArg, because the rows go into the scroll view it
 * finds; setArg then looks the machine up and builds the rows, and openDialog refuses until that
 * has succeeded. _isBusy is the shared gate: taps and unforced closes are ignored while a request,
 * its error dialog or the page is up.
 */
#include "screens/gacha/DialogGachaProbabilityTop.h"

#include "base/sound/SoundUtils.h"
#include "data/account/AccountData.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"
#include "net/call/ServerAPICall.h"
#include "net/requests/ShopRequests.h"
#include "ui/dialogs/DialogWebView.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/dialogs/ScrollWindow.h"
#include "ui/lists/ListGrid.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/nodes/NodeUtils.h"
#include "ui/pemo/nodes/NodeLookup.h"
#include "ui/pemo/touch/TouchCovers.h"

using namespace engine;

namespace {

const std::string TITLE = "提供割合";
constexpr float TOP_MARGIN = 15;
constexpr float BUTTON_HALF = 60;

}  // namespace

DialogGachaProbabilityTop::~DialogGachaProbabilityTop() = default;

bool DialogGachaProbabilityTop::init()
{
    if (!DialogBase::init())
        return false;
    _status = STATUS_INIT;
    return true;
}

void DialogGachaProbabilityTop::setup()
{
    _layout = LayoutCache::createNodeAndTimeline(CSB_FILE_NAME);
    if (!_layout)
        return;
    addChild(_layout);
    _scroll = dynamic_cast<ScrollView*>(Pemo::findNodeByName(_layout, "ScrollView"));
    if (_scroll)
        _scroll->setBarAutoHide(false);

    setupScrollFrame();
    initTouchEventListener();
    // The back key stops here while the dialog shows: it closes the page first, then the dialog.
    onBackKey(
        [this] {
            // The page has to be handled first: while it is visible _isBusy is true, and
            // _closeAndDecide would refuse.
            if (_webView && _webView->isVisible()) {
                _webView->closeDialog(false);
                return;
            }
            _closeAndDecide(SE_SYS_CANSEL);
        },
        {.sound = SE_NONE, .ownVisibility = true});
    setVisible(false);
}

// A layout without this node gets no frame, and openDialog then opens without an animation.
void DialogGachaProbabilityTop::setupScrollFrame()
{
    if (Pemo::findNodeByName(_layout, "pq_ScrollFrame_XL")) {
        _frame = ui::buildScrollWindow(*this, {.layout = _layout,
                                               .frame = "//pq_ScrollFrame_XL",
                                               .title = TITLE,
                                               .lock = getTouchManager(),
                                               .onClose = [this] { _closeAndDecide(SE_SYS_CANSEL); }})
                     .frame;
        // The paper is widened after the siblings are on it: neither reads the other.
        _frame->setClippingPanelSizeBigWidth();
    }
}

void DialogGachaProbabilityTop::initTouchEventListener()
{
    if (auto* fade = dynamic_cast<Widget*>(Pemo::findNodeByName(_layout, "fade"))) {
        fade->setTouchEnabled(true);
        fade->setSwallowTouches(true);
        fade->setOnTouch([this](Widget*, TouchPhase phase) {
            if (phase == TouchPhase::Ended && !_isBusy())
                _closeAndDecide(SE_SYS_CANSEL);
            return phase == TouchPhase::Began;
        });
    }
    if (auto* ok = dynamic_cast<Widget*>(Pemo::findNodeByName(_layout, "OKButton/Button_OK")))
        Pemo::setCommonDesignButtonScalingAnimationAndAddTouchEvent(ok, ok->getParent(), nullptr,
                                                                    [this](Widget*, TouchPhase phase) {
                                                                        if (phase == TouchPhase::Ended && !_isBusy())
                                                                            _closeAndDecide(SE_SYS_OK);
                                                                        return phase != TouchPhase::Ended;
                                                                    });
}

void DialogGachaProbabilityTop::setArg(int32_t groupId, ServerAPICall* call)
{
    _groupId = groupId;
    _call = call;
    resetProbabilityTop();
}

void DialogGachaProbabilityTop::resetProbabilityTop()
{
    // A group of 0 counts as not set.
    if (!_groupId || !_call)
        return;
    _gacha = nullptr;
    for (const GachaDetailInfoData& gacha : AccountData::getInstance()->getGachaInfoDataList()) {
        if (gacha.gacha_button_group_id == _groupId) {
            _gacha = &gacha;
            break;
        }
    }
    if (!_gacha || !_scroll)
        return;
    // A copy, so the buttons read the dialog's own list and do not depend on the account's records
    // staying in place.
    _entries = _gacha->getGachaProbabilityButtonInfoList();
    _scroll->removeAllChildren();

    // Loaded before the list is sized, because its text height goes into the extra room. Without a
    // note the height stays 0.
    Node* note = LayoutCache::createNodeAndTimeline(CSB_TEXT);
    float noteHeight = 0;
    if (note) {
        _scroll->addChild(note);
        if (auto* text = dynamic_cast<Text*>(Pemo::findNodeByName(note, "Node_1/Text")))
            noteHeight = text->getContentSize().height;
    }
    const float width = _scroll->getContentSize().width;
    // One button a row down the middle; below the last, the note with its own height and 20 more.
    ui::ListFiller list(_scroll, {.pitch = {0, ROW_HEIGHT},
                                  .first = {width / 2, TOP_MARGIN + BUTTON_HALF},
                                  .extra = TOP_MARGIN + (noteHeight + 10) + 10,
                                  .fillView = true});
    // Until a row is made this holds what size returned, so the note has a place even when there
    // are no tables.
    float lastY = list.size(std::ssize(_entries));
    for (size_t i = 0; i < _entries.size(); ++i) {
        const GachaProbabilityInfoData& entry = _entries[i];
        Node* row = LayoutCache::createNodeAndTimeline(entry.specialFlag == 1 ? CSB_BUTTON_SPECIAL : CSB_BUTTON);
        if (!row)
            continue;
        // Placed by the entry's index, so a row that fails to load leaves its slot empty and the
        // later ones stay where they belong.
        lastY = list.position(static_cast<int32_t>(i)).y;
        row->setPosition(width / 2, lastY);
        _scroll->addChild(row);
        if (auto* button = row->tryFind<Widget>("//Button")) {
            button->setTag(static_cast<int32_t>(i));
            // The row grows and comes forward as one: raised alone, the button would come back in front of its label.
            Pemo::setCommonDesignButtonScalingAnimationAndAddTouchEvent(
                button, row, nullptr, [this, i](Widget*, TouchPhase phase) {
                    // The index is tested again because resetProbabilityTop can replace _entries
                    // with a shorter list.
                    if (phase == TouchPhase::Ended && !_isBusy() && i < _entries.size())
                        execGetProbDataFromServer(&_entries[i]);
                    return phase != TouchPhase::Ended;
                });
        }
        if (auto* label = row->tryFind<Text>("//Text"))
            label->setString(entry.label);
    }
    // From the last button's centre, 60 reaches its lower edge, 10 is the gap, and half the height
    // leads to the note's middle: a note 40 high goes 10 + 60 + 20 = 90 below lastY.
    if (note)
        note->setPosition(width / 2, lastY - 10 - BUTTON_HALF - noteHeight / 2);
    _scroll->scrollToTop();
}

// A missing call or page counts as not busy, so this can be asked before setArg and before the
// first page.
bool DialogGachaProbabilityTop::_isBusy() const
{
    return (_call && (_call->isConnecting() || _call->isShowingErrorDialog())) || (_webView && _webView->isVisible());
}

// The entry is read in full before the request goes out, so the pointer into _entries need not
// outlive this call.
void DialogGachaProbabilityTop::execGetProbDataFromServer(const GachaProbabilityInfoData* entry)
{
    if (!entry || !_call)
        return;
    SoundUtils::playSe(SE_SYS_OK);
    PostDataKVS_listGachaProbability request;
    request.gacha_button_group_id = _groupId;
    request.gacha_button_id = entry->buttonId;
    request.gacha_order = entry->position;
    _call->request(request, guarded(this, [this](HttpClient*, HttpResponse* answer) {
                       // Only a page that arrived is shown: after a failure the last table's page would mislead.
                       if (!answer || _call->getResultCode() != 0)
                           return;
                       // Made for the first page and again after each closing, since the closed
                       // callback below takes the old window away.
                       if (!_webView) {
                           _webView = ui::addDialog<DialogWebView>(this, getTouchManager());
                           _webView->setTitleText(TITLE);
                           // The pointer is emptied before the node is removed, so _isBusy and the
                           // back key find no page instead of a removed one.
                           _webView->setClosedCallback([this] {
                               if (DialogWebView* page = std::exchange(_webView, nullptr))
                                   page->removeFromParent();
                           });
                       }
                       _webView->loadHTMLString(_call->getResponseData().get("html"), "");
                       _webView->openDialog();
                   }));
}

void DialogGachaProbabilityTop::openDialog()
{
    if (!_groupId || !_call || !_gacha)
        return;
    // Forced, so the busy test cannot refuse it; any earlier showing is ended before the new one
    // starts.
    closeDialog(true);
    setVisible(true);
    _status = STATUS_OPENING;
    setTouchAction(false);
    touchButtonBegan();
    setTouchAction(true);
    openBeginFunc();
    // With a frame the status stays at STATUS_OPENING until the animation ends; without one the
    // dialog counts as opened at once.
    if (!_frame) {
        touchButtonEnd();
        _status = STATUS_OPENED;
        return;
    }
    _frame->playAnim({}, [this] {
        setTouchAction(false);
        touchButtonEnd();
        openedFunc();
        _status = STATUS_OPENED;
    });
}

void DialogGachaProbabilityTop::closeDialog(bool force)
{
    if (!force && _isBusy())
        return;
    DialogBase::closeDialog(force);
}

void DialogGachaProbabilityTop::_closeAndDecide(eSE_INDEX sound)
{
    // closeDialog would refuse by itself, but the sound and decidedFunc would still follow.
    if (_isBusy())
        return;
    SoundUtils::playSe(sound);
    closeDialog(false);
    decidedFunc();
}

// Runs after OK and after the cancelling ways out alike, so the owner cannot tell them apart by
// this call.
void DialogGachaProbabilityTop::decidedFunc()
{
    if (_onDecided)
        _onDecided();
}
