/*
 * Shows one trade for confirmation and either hands it back to the caller or explains which medals
 * are short. setup decides once whether the price is covered, fills the layout through a
 * MedalTradeElement row, and wires the two buttons. Yes then reads that decision: it runs the
 * caller's function and removes the dialog, or opens the shortage dialog on top and stays. The
 * touch lock has to be set before setup, which passes it on to the details.
 */
#include "screens/medal/DialogMedalTradeConfirm.h"

#include "base/sound/SoundUtils.h"
#include "base/text/SystemMessage.h"
#include "engine/actions/Actions.h"
#include "parts/shop/dialogs/DialogShortageResult.h"
#include "screens/medal/MedalTradeElement.h"
#include "ui/Ui.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/icons/objects/ItemIconSmallNode.h"
#include "ui/nodes/LayoutCache.h"

#include <fmt/format.h>

#include <algorithm>

using namespace engine;

namespace {

constexpr int32_t LAYOUT_PRIORITY = 1234;
constexpr int32_t MOST_SHOWN = 99999;
constexpr int32_t MESSAGE_SHORT_TITLE = 230005, MESSAGE_SHORT_TEXT = 230006, MESSAGE_SHORT_BUTTON = 230007;
constexpr Rgba SHORT_COLOUR{206, 0, 13, 255};
constexpr Rgba WHITE{255, 255, 255, 255};

}  // namespace

DialogMedalTradeConfirm::~DialogMedalTradeConfirm() = default;

bool DialogMedalTradeConfirm::init()
{
    if (!DialogBase::init())
        return false;
    _affordable = true;
    _shortage = nullptr;
    return true;
}

std::string DialogMedalTradeConfirm::ownedText(int32_t ownedMedals)
{
    // The cap keeps the number below a million, so one comma is enough. 1005 becomes "1,005",
    // where the padding to three digits keeps the zeros, and 120000 becomes "99,999".
    const int32_t shown = std::min(ownedMedals, MOST_SHOWN);
    return shown >= 1000 ? fmt::format("{},{:03d}", shown / 1000, shown % 1000) : fmt::format("{}", shown);
}

int32_t DialogMedalTradeConfirm::medalNameMessage(int32_t medalType)
{
    switch (medalType) {
    case 1: return 230002;
    case 2: return 230003;
    case 3: return 230004;
    // An unknown medal type has no name message; callers get 0.
    default: return 0;
    }
}

int32_t DialogMedalTradeConfirm::shortageTypeOf(int32_t medalType)
{
    switch (medalType) {
    case 1: return DialogShortageResult::TYPE_BRONZE_MEDAL;
    case 2: return DialogShortageResult::TYPE_SILVER_MEDAL;
    case 3: return DialogShortageResult::TYPE_GOLD_MEDAL;
    default: return DialogShortageResult::TYPE_DISK;
    }
}

void DialogMedalTradeConfirm::setTouchManager(TouchManager* lock)
{
    // Kept as well as passed to the base, because the shortage dialog is made later and needs the
    // same lock. One that already exists is switched over here.
    _lock = lock;
    DialogBase::setTouchManager(lock);
    if (_shortage)
        _shortage->setTouchManager(lock);
}

void DialogMedalTradeConfirm::setup(int32_t ownedMedals, const Element& element, std::function<void()> decided)
{
    // Holding exactly the price is enough: 30 medals pay for a price of 30.
    _affordable = element.price <= ownedMedals;
    LayoutCache::loadData(CSB_FILE_NAME, LAYOUT_PRIORITY);
    _content = LayoutCache::createNodeAndTimeline(CSB_FILE_NAME);
    if (!_content)
        return;
    setupScrollWindow(ScrollFrameParts::FRAME_S, NODE_NAME_FRAME, NODE_NAME_FADE, messageText(MESSAGE_TITLE), false,
                      true);
    _backKeySound = SE_SYS_OK;

    _content[std::string("//") + NODE_NAME_OWN_TEXT].setText(ownedText(ownedMedals));
    if (Node* iconParent = _content.find<Node>(std::string("//") + NODE_NAME_OWN_ICON_PARENT)) {
        ItemIconSmallNode* icon = ItemIconSmallNode::create();
        icon->setEditTargetNode(iconParent);
        icon->setup(ServerObjectType_Medal, MedalTradeElement::convertMedalTypeToImageId(element.currency_type));
        iconParent->addChild(icon);
    }

    setupCommonButton(std::string("//") + NODE_NAME_BUTTON_NO, [this] {
        SoundUtils::playSe(SE_SYS_CANSEL);
        removeFromParent();
    });
    setupCommonButton(std::string("//") + NODE_NAME_BUTTON_YES,
                      [this, ownedMedals, element, decided = std::move(decided)] {
                          SoundUtils::playSe(SE_SYS_OK);
                          // Without enough medals the dialog stays open beneath the shortage
                          // dialog, and decided is not called.
                          if (!_affordable)
                              return openMedalShortageDialog(ownedMedals, element);
                          // The caller's function may take this dialog out of its parent. The
                          // reference keeps it alive until removeFromParent below has run.
                          const Ref<Node> held = this;
                          if (decided)
                              decided();
                          removeFromParent();
                      });

    auto* row = MedalTradeElement::create();
    addChild(row);
    // The row takes over nodes of this dialog's layout instead of loading its own. It gets no
    // handler, as Yes and No decide here.
    row->setup(element, true, nullptr, _content.get());
    // Setup was told the price is affordable; this pass gives the price its real colour.
    row->renew(element, _affordable);

    _details.setup(this, _lock, getServerAPICall());
    if (Node* icon = _content.find<Node>("//Node/LabelNode/pq_IconNode"))
        _details.createTouchableCoverWidget(element.reward_object_id, element.reward_master_id, element.grant_num,
                                            false, icon, true);
}

void DialogMedalTradeConfirm::openMedalShortageDialog(int32_t ownedMedals, const Element& element)
{
    const std::string medal = messageText(medalNameMessage(element.currency_type));
    // Made on the first shortage and reused afterwards, one step above this dialog in the same
    // parent. The texts and numbers below are set again for each opening.
    if (!_shortage) {
        _shortage = ui::addDialog<DialogShortageResult>({getParent(), getLocalZOrder() + 1}, _lock);
    }
    _shortage->setDialogText(formatMessage(MESSAGE_SHORT_TITLE, medal), formatMessage(MESSAGE_SHORT_TEXT, medal),
                             messageText(MESSAGE_SHORT_BUTTON));
    _shortage->setDrawValue(element.price, ownedMedals,
                            static_cast<DialogShortageResult::eSHORTAGE_TYPE>(shortageTypeOf(element.currency_type)),
                            false);
    _shortage->setNumTextColor(SHORT_COLOUR, WHITE);
    _shortage->openDialog();
}

void DialogMedalTradeConfirm::closeScrollDialog()
{
    // One call closes one layer, topmost first: an open detail, then a visible shortage dialog,
    // and then this dialog itself. The early returns keep the confirmation open while something
    // above it is being closed.
    if (_details.closeSomething()) {
        SoundUtils::playSe(SE_SYS_CANSEL);
        return;
    }
    if (_shortage && _shortage->isVisible()) {
        _shortage->closeDialog(false);
        return;
    }
    DialogBase::closeDialog(false);
    DialogBase::closeScrollDialog();
}
