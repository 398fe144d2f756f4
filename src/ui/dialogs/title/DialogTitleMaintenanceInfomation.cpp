/*
 * Splits the server's text into a notice and a time, then makes the notice scroll if it is too
 * tall for its view. The text has to be set before the fitting, which measures the notice's
 * height.
 */
#include "ui/dialogs/title/DialogTitleMaintenanceInfomation.h"

#include "ui/Ui.h"

using namespace engine;

namespace {

constexpr int32_t MESSAGE_TITLE = 5035;
constexpr std::string_view TIME_SEPARATOR = "/@-@/";

}  // namespace

void DialogTitleMaintenanceInfomation::setup(const std::string& text)
{
    _body = ui::load("built_in/splash/ui_02_Maintenance_info.csb");
    setupTitleWindow(_body, ScrollFrameParts::FRAME_M, messageText(MESSAGE_TITLE), true, true, _body["//Panel"]);

    // "Closed/@-@/10:00" gives the notice "Closed" and the time "10:00". Without a separator,
    // substr(0, npos) yields the whole text as the notice, and the time stays empty.
    const size_t separator = text.find(TIME_SEPARATOR);
    _body["root/text/ScrollView/Text"].setText(text.substr(0, separator));
    _body["root/time/num"].setText(separator == text.npos ? "" : text.substr(separator + TIME_SEPARATOR.size()));
    _fitNotice();
}

void DialogTitleMaintenanceInfomation::_fitNotice()
{
    auto* view = _body.find<ScrollView>("root/text/ScrollView");
    Node* notice = view ? view->find("Text") : nullptr;
    if (!notice)
        return;
    const Size window = view->getContentSize();
    // The gap above the notice is kept below it too. In a view 300 high with the notice at 290,
    // the margin is 10: a notice of 200 needs 220 and fits, one of 400 needs 420 and scrolls.
    const float margin = window.height - notice->getPositionY();
    const float needed = 2 * margin + notice->getContentSize().height;
    if (needed <= window.height)
        return view->setBarEnabled(false);

    view->setInnerSize({window.width, needed});
    view->setDirection(ScrollView::Direction::Vertical);
    NodeUtils::setupCommonDesignScrollViewBar(view);
    // The inner area has grown, so the notice moves up with its top edge; in the example from 290
    // to 410.
    notice->setPositionY(needed - margin);
}
