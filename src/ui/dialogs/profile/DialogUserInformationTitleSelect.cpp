/*
 * Builds a grid of owned titles, tracks which one is marked, and reports the choice when the
 * player decides. Marking changes _currentIndex, from which both the element colours and the
 * decide button are renewed. _currentTitle holds the title being worn, and deciding compares the
 * marked title with it. Call setup once before opening; each opening then reads the worn title
 * anew and resets the mark.
 */
#include "ui/dialogs/profile/DialogUserInformationTitleSelect.h"

#include "data/account/AccountData.h"
#include "data/master/ConstData.h"
#include "ui/Ui.h"
#include "ui/widgets/titles/TitleSelectElement.h"

using namespace engine;

namespace {

constexpr int32_t MESSAGE_TITLE = 220011;
constexpr float GAP = 8;
constexpr float MARGIN = 16;
constexpr float LIST_PADDING = 24;
constexpr int32_t COLUMNS = 2;
constexpr Rgb DISABLED_TINT{127, 127, 127};

}  // namespace

void DialogUserInformationTitleSelect::setup(std::function<void(int32_t)> onDecided)
{
    _content = ui::load(CSB_FILE_NAME);
    setupScrollWindow(ScrollFrameParts::FRAME_L, NODE_NAME_SCROLL_FRAME, NODE_NAME_FADE, messageText(MESSAGE_TITLE),
                      false, true);
    _onDecided = std::move(onDecided);

    _titleIds = AccountData::getInstance()->getTitleIdList();
    _decide = _content.optional(NODE_NAME_DECIDE);
    setupCommonButton(NODE_NAME_DECIDE_BUTTON, [this] {
        // The disabled look is only a tint and the button still receives presses, so the flag has
        // to stop them here.
        if (!_isDecideEnabled)
            return;
        SoundUtils::playSe(SE_SYS_OK);
        selectTitle();
    });
    setupCommonButton(NODE_NAME_CANCEL_BUTTON, [this] {
        SoundUtils::playSe(SE_SYS_CANSEL);
        closeScrollDialog();
    });

    _elementSize = TitleSelectElement::getSizeWithLoad();
    // Places are measured to element centres. An element of 200 by 60 gives a pitch of 208 by 68,
    // which leaves 8 between neighbours, and a first centre at (116, 46), which leaves 16 to the
    // edges.
    _grid = {.lines = COLUMNS,
             .pitch = {_elementSize.width + GAP, _elementSize.height + GAP},
             .first = {MARGIN + _elementSize.width / 2, _elementSize.height / 2 + MARGIN},
             .extra = LIST_PADDING,
             .fillView = true};
    _list = _content.optional(NODE_NAME_LIST);
    if (auto* list = _list.as<ScrollView>()) {
        list->setDirection(ScrollView::Direction::Vertical);
        const auto count = static_cast<int32_t>(std::ssize(_titleIds));
        // Each element finds its place through calculateListElementPosition, which needs the length first.
        _listLength = _grid.lengthFor(count, list->getContentSize().height);
        ui::ListFiller(list, _grid).withBar().toStart().fill(count, [this](int32_t index, Vec2) {
            setupListElement(TitleSelectElement::create(), index);
        });
    }
    updateDecideButtonEnable();
}

Vec2 DialogUserInformationTitleSelect::calculateListElementPosition(int32_t index) const
{
    return _grid.position(index, _listLength, 0);
}

// Elements are appended, so calls must come in rising index order for _elements[n] to show
// _titleIds[n]; marking relies on that match.
void DialogUserInformationTitleSelect::setupListElement(TitleSelectElement* element, int32_t index)
{
    auto* list = _list.as<ScrollView>();
    if (!element || !list)
        return;
    const bool isListed = index >= 0 && index < std::ssize(_titleIds);
    const int32_t title = isListed ? _titleIds[index] : FALLBACK_TITLE;
    element->setup(ConstData::getInstance()->getPlayerTitle(title), [this, index] { setCurrentTitleListIndex(index); });
    element->setPosition(calculateListElementPosition(index));
    list->addChild(element);
    _elements.push_back(element);
}

void DialogUserInformationTitleSelect::setCurrentTitleListIndex(int32_t index)
{
    // Checked against the elements built, not the titles owned, so without a list view no index is
    // accepted.
    if (index < 0 || index >= std::ssize(_elements))
        return;
    _currentIndex = index;
    renewTitleElementEnabled(index);
    updateDecideButtonEnable();
}

void DialogUserInformationTitleSelect::renewTitleElementEnabled(int32_t index)
{
    for (int32_t other = 0; other < std::ssize(_elements); ++other)
        _elements[other]->setEnabledColor(other == index);
}

// With no titles owned the index 0 is already out of range, and FALLBACK_TITLE is returned.
int32_t DialogUserInformationTitleSelect::_markedTitle() const
{
    const bool isListed = _currentIndex >= 0 && _currentIndex < std::ssize(_titleIds);
    return isListed ? _titleIds[_currentIndex] : FALLBACK_TITLE;
}

// With titles {3, 7, 9} and 7 worn, index 1 marks 7 and disables the button, while index 2 marks 9
// and enables it. Call this after each change of _currentIndex or _currentTitle.
void DialogUserInformationTitleSelect::updateDecideButtonEnable()
{
    _isDecideEnabled = _markedTitle() != _currentTitle;
    _decide.setColor(_isDecideEnabled ? Rgb() : DISABLED_TINT);
}

void DialogUserInformationTitleSelect::selectTitle()
{
    const int32_t title = _markedTitle();
    // Repeats the button's test because this method is public and can be called without the
    // button.
    if (title == _currentTitle)
        return;
    // Set before the callback, so a second press while the dialog closes finds the same title and
    // returns above instead of reporting it twice.
    _currentTitle = title;
    if (_onDecided)
        _onDecided(title);
    closeScrollDialog();
}

void DialogUserInformationTitleSelect::openScrollDialog()
{
    // Read at each opening, because the worn title can have changed since the last one.
    _currentTitle = AccountData::getInstance()->getUserData().degree;
    if (auto* list = _list.as<ScrollView>())
        list->scrollToTop();
    const auto worn = std::ranges::find(_titleIds, _currentTitle);
    // A worn title missing from the list puts the mark on the first entry. With 5 worn and {3, 7}
    // listed, 3 is marked, and as it differs from 5 the decide button is enabled at once.
    _currentIndex = worn == _titleIds.end() ? 0 : static_cast<int32_t>(worn - _titleIds.begin());
    renewTitleElementEnabled(_currentIndex);
    updateDecideButtonEnable();
    DialogBase::openScrollDialog();
}
