/*
 * Swaps a text widget between the sort text and the narrowing notice of a dialog it watches. setup
 * shows the sort text at once; update then counts time while the dialog is hidden and sets a text
 * on each switch, with _mode telling it which one is due.
 */
#include "parts/sort/ConditionShowButtonText.h"

#include "engine/widgets/Text.h"
#include "parts/sort/DialogSortBase.h"

void ConditionShowButtonText::setup(engine::Text* text, DialogSortBase* dialog, int32_t sortGroupId)
{
    _text = text;
    _dialog = dialog;
    _sortGroupId = sortGroupId;
    _elapsed = 0;
    _mode = MODE_SORT;
    renew();
}

void ConditionShowButtonText::renew()
{
    if (!_text || !_dialog)
        return;
    // Without this a notice already due would still show once after the narrowing is gone, since
    // update does not check again.
    if (_mode == MODE_NARROWED && !_dialog->isNarrowed())
        _mode = MODE_SORT;
    _show();
}

void ConditionShowButtonText::_show()
{
    _text->setString(_mode == MODE_SORT ? _dialog->getSortButtonText(_sortGroupId) : _dialog->getNarrowButtonText());
}

void ConditionShowButtonText::update(float dt)
{
    if (!_text || !_dialog || _dialog->isVisible())
        return;
    _elapsed += dt;
    if (_elapsed < SWITCH_SECONDS)
        return;
    // The notice shows first on the switch after the sort text, so two seconds after a change.
    if (_mode == MODE_NARROWED) {
        _mode = MODE_SORT;
        _text->setString(_dialog->getNarrowButtonText());
    } else {
        if (_dialog->isNarrowed())
            _mode = MODE_NARROWED;
        _text->setString(_dialog->getSortButtonText(_sortGroupId));
    }
    _elapsed = 0;
}
