/*
 * Shows up to four opponent units, one at a time, in a scroll window on a loop pager that holds a
 * single page. `setup` loads both layouts, builds fade, pager and window, then has `renew` store
 * the ids, set up the tabs and show the first one. A tap on a tab ends in `setEnemyDetailTab`,
 * which looks the unit up in the master data and refills picture, weak point, caution and name.
 * `renew` works on the content loaded by `setup`, so `setup` has to come first.
 */
#include "parts/setup/DialogBattleStageDetail.h"

#include "base/app/GameApp.h"
#include "base/text/StringFormatter.h"
#include "data/master/ConstData.h"
#include "data/master/records/UnitRecords.h"
#include "parts/dancers/CharaSprite.h"
#include "parts/setup/DialogStageDetail.h"
#include "parts/setup/StageEnemyTabs.h"
#include "ui/Ui.h"
#include "ui/dialogs/ScrollWindow.h"
#include "ui/widgets/HolizontalLoopPageController.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr int32_t MESSAGE_ENEMIES = 40317;
constexpr uint8_t FADE_OPACITY = 128;
constexpr float CHARA_SCALE = 2.0f;

}  // namespace

void DialogBattleStageDetail::setup(const std::array<int32_t, TABS>& unitIds)
{
    _content = ui::load(ENEMY_CSB);
    _frame = ui::load(FRAME_CSB);
    // A layout that cannot be read (as while its pack is being rewritten) leaves nothing to show.
    if (!_content || !_frame) {
        removeFromParent();
        return;
    }
    // Strong references keep both loaded nodes alive until `setup` returns, whatever parents they
    // pass through on the way.
    const Ref<Node> heldContent = _content.get(), heldFrame = _frame.get();

    const Size design = GameApp::getDesignSize();
    const Size visible = GameApp::getVisibleSize();
    _pages = HolizontalLoopPageController::create();
    _pages->setup({std::max(design.width * 2, visible.width), design.height});
    _pages->addPage(MODE_ENEMY, _frame);
    // Centres the pager, which is wider than the design area, and the frame takes the opposite
    // offset so that it lands back at the dialog's origin. With a design width of 640 and a
    // visible width of 800 the pager is 1280 wide, its x is -320 and the frame's is +320.
    const Vec2 place(std::trunc((design.width - _pages->getContentSize().width) * 0.5f),
                     std::trunc(-ui::designOrigin().y));
    _pages->setPosition(place);
    _frame.setPosition(-place);

    Panel* fade = NodeUtils::createFadeLayout(colors::black, FADE_OPACITY);
    fade->setSwallowTouches(true);
    fade->setPosition({-ui::designOrigin().x, place.y});
    fade->setContentSize(visible);
    // Added before the pager so that it is drawn beneath it.
    addChild(fade);
    addChild(_pages);

    _scroll = ui::buildScrollWindow(*this, {.layout = _frame,
                                            .frame = "pq_ScrollFrame_L",
                                            .siblings = ui::FrameSiblings::Stay,
                                            .title = messageText(MESSAGE_ENEMIES),
                                            .lock = &_lock,
                                            .content = _content})
                  .frame;
    setPage(MODE_ENEMY, false);
    renew(unitIds);

    // The layout's own button gives way to the one loaded into the scroll frame's joint node
    // below.
    _frame.optional("pq_OKButton").hide();
    if (_scroll) {
        const ui::Element ok = ui::load(OK_BUTTON_CSB, _scroll->getJointNode());
        _buttons.wire(ok["pq_OKButton/Button"], [this] { onButtonAction(BUTTON_CLOSE); }, {.sound = SE_NONE});
    }
    // Only the enemy page has content, so there are no pages to turn.
    _frame.optional("pq_NextButton/R_Button").hide();
    _frame.optional("pq_BackButton/L_Button").hide();
    if (auto* view = _frame.optional("pq_ScrollView").as<Widget>()) {
        // Hidden and without touch, so that it takes none of the touches meant for the enemy
        // content.
        view->setVisible(false);
        view->setTouchEnabled(false);
        view->setPropagateTouches(true);
    }
    for (const char* name : {"fade", "Panel"})
        if (auto* widget = _frame.optional(name).as<Widget>())
            widget->setTouchEnabled(false);

    onBackKey([this] { onButtonAction(BUTTON_CLOSE); }, {.sound = SE_NONE});

    if (_scroll)
        _scroll->playAnimCovered(_frame.get(), ScrollFrameParts::Cover::UntilOpened);
}

void DialogBattleStageDetail::renew(const std::array<int32_t, TABS>& unitIds)
{
    _renewEnemy(unitIds);
    setEnemyDetailTab(0);
}

void DialogBattleStageDetail::_renewEnemy(const std::array<int32_t, TABS>& unitIds)
{
    _unitIds = unitIds;
    // Made once and kept: later calls of `renew` only give the same sprite another unit.
    if (!_sprite) {
        _sprite = CharaSprite::create();
        _content["window/BgClipping/pq_CharaNode01"].addChild(_sprite);
    }
    if (auto* clipping = _content["window/BgClipping"].as<Widget>()) {
        clipping->setTouchEnabled(false);
        clipping->setPropagateTouches(true);
    }
    StageEnemyTabs::showTabs(_content, _unitIds, _buttons, [this](int32_t tab) {
        SoundUtils::playSe(SE_SYS_KIRIKAE);
        setEnemyDetailTab(tab);
    });
}

void DialogBattleStageDetail::setEnemyDetailTab(int32_t tab)
{
    // An empty tab or one out of range leaves the unit on show and `_tab` as they were. For ids
    // {0, 5, 0, 0} the call for tab 0 from `renew` ends here.
    if (tab < 0 || tab >= TABS || _unitIds[static_cast<size_t>(tab)] == 0)
        return;
    _tab = tab;
    const UnitDataBase* unit = ConstData::getInstance()->getUnitBase(_unitIds[static_cast<size_t>(tab)]);
    if (!unit)
        return;
    if (_sprite) {
        _sprite->setup(unit->unit_id);
        _sprite->playAnime("wait", true, 1.0f);
        _sprite->setScale(CHARA_SCALE);
    }
    _content["window/BgClipping/pq_WeakPointIcon"].setPicture(
        StageEnemyTabs::attributeIconFrame(DialogStageDetail::weakPointAttribute(unit->attribute)));
    if (Node* text = _content["window/CautionNode/pq_CautionText"]) {
        // The caution wraps in its box rather than growing with its text.
        if (auto* caution = dynamic_cast<Text*>(text); caution && caution->getTextAreaSize().width <= 0)
            caution->setTextAreaSize(caution->getContentSize());
        StringFormatter formatter;
        formatter.setFontColor(colors::white);
        formatter.replaceAndSetLetterFormat(text, unit->battle_notice_message);
    }
    _content["window/BgClipping/pq_CharaName"].setText(unit->name);
    StageEnemyTabs::lightTab(_content, tab);
}

void DialogBattleStageDetail::setPage(int32_t index, bool animated)
{
    // `_pages` stays null until `setup` has got both layouts.
    if (!_pages)
        return;
    // While `_choosesPages` is false, any index becomes 0, the place of the one page; the
    // MODE_ENEMY (2) passed by `setup` turns into 0 here.
    if (!_choosesPages)
        index = 0;
    if (index == _pages->getCurrentPageIndex())
        return;
    if (animated && index > 2)
        return;
    // The remainder of a negative number is negative in C++, so MODE_COUNT is added before the
    // second remainder: -1 becomes 2, and 3 becomes 0.
    _pages->setPage(((index % MODE_COUNT) + MODE_COUNT) % MODE_COUNT, animated);
}

void DialogBattleStageDetail::scrollPage(eDirection direction)
{
    using Turn = HolizontalLoopPageController::eDirection;
    if (_pages)
        _pages->scrollPage(direction == eDirection::Next ? Turn::Next : Turn::Previous);
}

void DialogBattleStageDetail::onButtonAction(eButton button)
{
    switch (button) {
    case BUTTON_CLOSE:
        SoundUtils::playSe(SE_SYS_OK);
        // This may destroy the dialog, so no member is touched after it.
        removeFromParent();
        return;
    case BUTTON_BACK: return scrollPage(eDirection::Previous);
    case BUTTON_NEXT: return scrollPage(eDirection::Next);
    }
}
