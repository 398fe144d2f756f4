#pragma once

#include "data/master/records/GuideRecords.h"
#include "ui/nodes/Element.h"
#include "ui/nodes/TNodeObject.h"
#include "ui/touch/ButtonGroup.h"

class DialogResult;
class MascotChara;

namespace engine {
class Widget;
}

/// The mascot's advice balloon on the home screen. It shows the navigation rows that apply now, event notices and
/// hints first, then one general remark at random, and leads where a row points when the balloon is tapped.
class HomeNavigator : public TNodeObject<HomeNavigator> {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/03_home/ui_03_HomeNavigator_2.csb";
    static constexpr const char* NODE_NAME_CHARA = "chara";
    static constexpr const char* NODE_NAME_CHARA_BUTTON = "pq_CharaButton";
    static constexpr const char* NODE_NAME_SMALL = "description_small";
    static constexpr const char* NODE_NAME_BIG = "description_big";
    static constexpr const char* NODE_NAME_BANNER_ONLY = "description_big_2";
    static constexpr const char* NODE_NAME_TEXT = "pq_Text";
    static constexpr const char* NODE_NAME_BANNER = "pq_Bunner";
    static constexpr const char* NODE_NAME_BUTTON = "pq_Button";

    /// What a row's "condition_type" asks for.
    enum eCondition : int32_t {
        CONDITION_ALWAYS = 0,
        CONDITION_NEW_CHARA = 1,
        CONDITION_NEW_ACCESSORY = 2,
        CONDITION_FREE_GACHA = 3,
        CONDITION_TICKET_GACHA = 4,
        CONDITION_FRIEND_REQUEST = 5,
        CONDITION_TUTORIAL = 6,
    };

    /// What a tap on the balloon does, by the row's "transition_screen".
    enum eTransition : int32_t {
        TRANSITION_NEXT_ROW = 0,
        TRANSITION_STRENGTHEN = 1,
        TRANSITION_ACCESSORY = 2,
        TRANSITION_GACHA = 3,
        TRANSITION_FRIEND = 4,
        TRANSITION_EVENT = 5,
        TRANSITION_HOME = 6,
        TRANSITION_WORLD_MAP = 7,
        TRANSITION_RANKED_BATTLE = 8,
        TRANSITION_NEWS_LIST = 9,
        TRANSITION_NEWS_DETAIL = 10,
        TRANSITION_URL = 11,
        TRANSITION_SCENARIO = 12,
    };

    /// Which balloon a row needs: none, text, banner, or both.
    enum eFukidashi : int32_t { FUKIDASHI_NONE = -1, FUKIDASHI_TEXT, FUKIDASHI_BANNER, FUKIDASHI_BOTH };

    /// The home scene sets these; an empty one means the balloon shows the next row instead.
    std::function<void()> openNewsListFunc;
    std::function<void()> toEventSceneFunc;
    std::function<void()> toWorldMapSceneFunc;
    std::function<void()> toEndContentsSceneFunc;
    std::function<void(int32_t)> openNewsDetailFunc;
    std::function<void(const std::string&)> openUrlFunc;
    std::function<void(int32_t)> playScenarioFunc;

    static std::vector<std::string> precreateCsbFilename() { return {CSB_FILE_NAME}; }

    /// Before setup.
    void setTouchManager(TouchManager* lock) { _buttons.setTouchManager(lock); }
    /// Before setup; may stay null.
    void setMascot(MascotChara* mascot) { _mascot = mascot; }
    void setDialogParent(engine::Node* parent) { _dialogParent = parent; }
    /// Before the first-time tutorial's navigator opens, only the tutorial's rows are shown.
    void setup(bool tutorialRows);
    /// Does nothing.
    void setNavigator() {}

    void updateTime(float dt);
    /// Restarts the current row's time.
    void resetDescriptionTime() { _elapsed = 0; }

    void setNextDescription();
    void setRandomDescription();
    void renewNavigateText();
    /// Takes the normal rows afresh and leaves the balloon as it is.
    void renewNavigator();
    void getNavigateInfo(bool tutorialRows);
    static bool isMatch(const HomeNavigateInfo& row);
    static eFukidashi getDrawFukidashiType(const HomeNavigateInfo& row);
    /// Whether `a` is shown before `b`.
    static bool isShownBefore(const HomeNavigateInfo& a, const HomeNavigateInfo& b);
    void fukidashiTouchScreenTransition();

    bool getTouchAction() const { return _buttons.getTouchAction(); }
    void setTouchAction(bool touching) { _buttons.setTouchAction(touching); }
    void touchButtonBegan(const engine::Node* node) { _buttons.touchButtonBegan(node); }
    void touchButtonEnd(const engine::Node* node) { _buttons.touchButtonEnd(node); }

    const std::vector<HomeNavigateInfo>& getRows() const { return _rows; }
    /// Null before a row has been shown.
    const HomeNavigateInfo* getCurrentRow() const { return _current; }

private:
    void _initButton();
    void _onMascotTouch(engine::Widget* pressed, engine::TouchPhase phase);
    void _onBalloonTouch(engine::Widget* pressed, engine::TouchPhase phase);
    void _showMessage(int32_t title, int32_t text, int32_t button);
    void _switchScene(int32_t sceneId);
    bool _isGeneral(int32_t index) const;
    int32_t _rowCount() const { return static_cast<int32_t>(_rows.size()); }

    ButtonGroup _buttons;
    ui::Element _root;
    std::array<ui::Element, 3> _balloons;  ///< by eFukidashi
    engine::Size _bigBannerSize;
    engine::Size _bannerOnlySize;

    std::vector<HomeNavigateInfo> _rows;
    const HomeNavigateInfo* _current = nullptr;  ///< into _rows
    float _drawTime = 0;
    float _elapsed = 0;
    int32_t _currentIndex = 0;
    int32_t _nextIndex = 0;
    int32_t _conditionType = 0;

    MascotChara* _mascot = nullptr;  // owned by the node tree
    engine::Weak<engine::Node> _dialogParent;
    DialogResult* _dialog = nullptr;  // a child of the dialog parent
};
