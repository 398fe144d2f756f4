/*
 * Declares a tabbed news dialog whose data is kept once and viewed four ways. The elements lie in
 * one vector in the order of the received list, and a tab holds positions into it together with
 * its own scroll geometry. Whatever rebuilds the elements therefore has to rebuild the positions
 * too, as renew does. The owner supplies the decisions, such as what counts as checked or busy and
 * what a press opens, as functions.
 */
#pragma once

#include "data/account/records/ResponseNewsList.h"
#include "ui/dialogs/DialogBase.h"
#include "ui/nodes/TNodeObject.h"

#include <array>

namespace engine {
class CheckBox;
class ScrollView;
}  // namespace engine

class NewsListBanner;
class NewsListElement;

/// The news by tabs, with the banner strip above them and a box that keeps the list from opening by itself.
class DialogNewsList : public TNodeObject<DialogNewsList, DialogBase> {
public:
    DialogNewsList() : TNodeObject({.buttonsJoinLock = false, .dropsLockOnExit = true}) {}
    // The values index _tabs and the table of tab nodes, and transformCategoryId is expected to
    // answer in the same numbers. TAB_COUNT is the size of those arrays, not a tab.
    enum eTab : int32_t { TAB_ALL = 0, TAB_IMPORTANT = 1, TAB_EVENT = 2, TAB_OTHER = 3, TAB_COUNT = 4 };

    /// Where the labels of one tab go, and where its list was left.
    struct NewsScrollList {
        // Position of the first element in the content; later ones go down from it by a fixed
        // step.
        engine::Vec2 beginPosition;
        engine::Size size;
        // Position of the scrolled content when the tab was last left; setup starts it at
        // topPosition.
        engine::Vec2 scrollPosition;
        // The content position that shows the top of the list: zero or negative in y, and zero
        // when the news do not fill the view.
        engine::Vec2 topPosition;

        // Also puts the scroll position back to the top, so new data loses the place the player
        // had reached.
        void setup(engine::Vec2 begin, float viewHeight, float innerWidth, float elementHeight, int32_t count);
        void renewScrollView(engine::ScrollView* view, float viewHeight) const;
    };

    static constexpr const char* CSB_FILE_NAME = "menu/03_home/ui_03_NewsTop_0.csb";
    static constexpr const char* NODE_NAME_NODE_SCROLL_FRAME = "pq_ScrollFrame_XL";
    static constexpr const char* NODE_NAME_NODE_FADE = "fade";
    static constexpr const char* NODE_NAME_SCROLL_VIEW_BANNER = "BannerList/pq_Scroll";
    static constexpr const char* NODE_NAME_NODE_PAGER = "BannerList/pq_pagerNode";
    static constexpr const char* NODE_NAME_BUTTON_ALL_TAB = "AllButton";
    static constexpr const char* NODE_NAME_NODE_ON_ALL_TAB = "pq_AllTab/All_on";
    static constexpr const char* NODE_NAME_NODE_OFF_ALL_TAB = "pq_AllTab/All_off";
    static constexpr const char* NODE_NAME_BUTTON_IMPORTANT_TAB = "ImportantButton";
    static constexpr const char* NODE_NAME_NODE_ON_IMPORTANT_TAB = "pq_AllTab/ImportantTab_on";
    static constexpr const char* NODE_NAME_NODE_OFF_IMPORTANT_TAB = "pq_AllTab/ImportantTab_off";
    static constexpr const char* NODE_NAME_BUTTON_EVENT_TAB = "EventButton";
    static constexpr const char* NODE_NAME_NODE_ON_EVENT_TAB = "pq_AllTab/EventTab_on";
    static constexpr const char* NODE_NAME_NODE_OFF_EVENT_TAB = "pq_AllTab/EventTab_off";
    static constexpr const char* NODE_NAME_BUTTON_OTHER_TAB = "OtherButton";
    static constexpr const char* NODE_NAME_NODE_ON_OTHER_TAB = "pq_AllTab/OtherTab_on";
    static constexpr const char* NODE_NAME_NODE_OFF_OTHER_TAB = "pq_AllTab/OtherTab_off";
    static constexpr const char* NODE_NAME_SCROLL_VIEW_LIST = "window/pq_ScrollView";
    static constexpr const char* NODE_NAME_TEXT_NO_DATA = "window/pq_NoInfoText";
    static constexpr const char* NODE_NAME_BUTTON_CLOSE = "CloseButton/BgButton";
    static constexpr const char* NODE_NAME_BUTTON_UNCHECK = "NotShowButton/BgButton";
    static constexpr const char* NODE_NAME_CHECK_BOX_UNCHECK = "NotShowButton/pq_Check";
    static constexpr int32_t MESSAGE_TITLE = 240000;

    void setup();
    // The check function given here goes to the banner strip; the list elements use the one passed
    // to renew. While isBusy answers true, the close button and presses on news do nothing, but
    // the box can still be changed.
    void setupCallbacks(std::function<bool(int32_t)> isChecked, std::function<bool()> isBusy,
                        std::function<void(int32_t)> onDetailPressed, std::function<void(bool)> onUncheckChanged);
    // Needs setup to have run, since the tab sizes are worked out from the view measured there.
    void renew(const ResponseNewsList& list, const std::vector<int32_t>& bannerIds, bool isUnchecked,
               const std::function<bool(int32_t)>& isChecked);
    /// False when nothing changed.
    bool setTab(int32_t tab);
    // Sends every tab back to its top, shows TAB_ALL and resets the banner page.
    void resetScroll();
    void update(float dt) override;
    void renewBanner();
    static int32_t transformCategoryId(int32_t categoryId);
    /// Positions in the list of the news of each tab, in list order.
    static std::array<std::vector<int32_t>, TAB_COUNT> createElementIndexList(const ResponseNewsList& list);
    void closeScrollDialog() override;

    int32_t getCurrentTab() const { return _currentTab; }
    // Holds the news of every tab, hidden ones included, in list order.
    const std::vector<engine::Ref<NewsListElement>>& getElements() const { return _elements; }

private:
    struct Tab {
        engine::Node* on = nullptr;
        engine::Node* off = nullptr;
        // Ascending positions in _elements of the news this tab shows.
        std::vector<int32_t> indices;
        NewsScrollList list;
    };

    std::array<Tab, TAB_COUNT> _tabs;
    engine::ScrollView* _listView = nullptr;
    engine::CheckBox* _checkBox = nullptr;
    NewsListBanner* _banner = nullptr;
    std::vector<engine::Ref<NewsListElement>> _elements;
    // -1 while no tab has been chosen, which lets setTab accept any valid tab.
    int32_t _currentTab = -1;
    float _viewHeight = 0;
    float _innerWidth = 0;
};
