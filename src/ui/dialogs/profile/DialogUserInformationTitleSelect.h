#pragma once

#include "ui/dialogs/DialogBase.h"
#include "ui/lists/ListGrid.h"
#include "ui/nodes/TNodeObject.h"

class TitleSelectElement;

/// The titles that the player owns, two to a row, to choose the one to wear. Deciding is possible only for another
/// title than the one worn. The list is built once, from the titles owned when it is set up.
class DialogUserInformationTitleSelect : public TNodeObject<DialogUserInformationTitleSelect, DialogBase> {
public:
    DialogUserInformationTitleSelect() : TNodeObject({.buttonsJoinLock = false, .dropsLockOnExit = true}) {}
    static constexpr const char* CSB_FILE_NAME = "menu/25_iroiro/ui_25_TitleChange.csb";
    static constexpr const char* NODE_NAME_SCROLL_FRAME = "pq_ScrollFrame_L";
    static constexpr const char* NODE_NAME_FADE = "fade";
    static constexpr const char* NODE_NAME_LIST = "pq_ScrollView";
    static constexpr const char* NODE_NAME_DECIDE = "pq_OkButton";
    static constexpr const char* NODE_NAME_DECIDE_BUTTON = "pq_OkButton/OkButton";
    static constexpr const char* NODE_NAME_CANCEL_BUTTON = "pq_CancelButton/CancelButton";
    /// Stands in for the marked title when the list has none.
    static constexpr int32_t FALLBACK_TITLE = 1;

    /// `onDecided` is given the chosen title.
    void setup(std::function<void(int32_t)> onDecided);
    /// Marks the title that is worn now, from the top of the list.
    void openScrollDialog() override;

    engine::Vec2 calculateListElementPosition(int32_t index) const;
    void setupListElement(TitleSelectElement* element, int32_t index);
    /// Ignored outside the list.
    void setCurrentTitleListIndex(int32_t index);
    void renewTitleElementEnabled(int32_t index);
    void updateDecideButtonEnable();
    void selectTitle();

    bool isDecideEnabled() const { return _isDecideEnabled; }
    int32_t getCurrentTitleListIndex() const { return _currentIndex; }

private:
    int32_t _markedTitle() const;

    std::vector<int32_t> _titleIds;
    std::vector<TitleSelectElement*> _elements;  // children of the list
    ui::Element _list;
    ui::Element _decide;
    ui::ListGrid _grid;
    float _listLength = 0;
    engine::Size _elementSize;
    int32_t _currentIndex = 0;
    std::function<void(int32_t)> _onDecided;
    int32_t _currentTitle = FALLBACK_TITLE;
    bool _isDecideEnabled = false;
};
