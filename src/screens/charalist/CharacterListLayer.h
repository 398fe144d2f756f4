#pragma once

#include "chrome/ScreenChrome.h"
#include "shell/scene/SceneBaseLayer.h"
#include "ui/icons/IconNode.h"
#include "ui/touch/TouchManager.h"

#include <cstdint>
#include <string>
#include <vector>

class AutoBatchCharaIconNode;
class ConditionShowButtonText;
class DialogCharaDetail;
class DialogSortCharacterAppendSortByNumber;
struct UnitData;
struct UnitDataBase;

namespace engine {
class ScrollView;
class Text;
class Widget;
}  // namespace engine

/// The character book: one icon for every dancer of the game, five to a row. Owned dancers show in colour with their
/// own values, the others greyed with the values they start with. The book's own sort dialog orders and narrows it,
/// and a tap or a hold on an icon opens the dancer's detail, which pages through the book as it is shown.
class CharacterListLayer : public SceneBaseLayer {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/25_iroiro/ui_25_CharaList.csb";
    static constexpr float LONG_TOUCH_TIME = 0.685f;
    static constexpr float TAP_SLACK = 13;
    static constexpr int32_t COLUMNS = 5;
    static constexpr float PITCH = 112;
    static constexpr float MARGIN = 66;
    /// A dancer's frame reaches the icon's edge: this leaves 8 between neighbours.
    static constexpr float ICON_SCALE = (PITCH - 8) / IconNode::SIZE;
    static constexpr int32_t MESSAGE_TITLE = 80019;
    static constexpr int32_t RESULT_STRENGTHEN_SCENE = 3;

    struct ElementData {
        AutoBatchCharaIconNode* icon = nullptr;  // owned by the scroll view
        int32_t unitId = 0;                      ///< the owned unit's master id, else the base id
        int32_t baseId = 0;
        int32_t number = 0;  ///< "zukan_id"
        bool owned = false;
        bool shown = true;
        const UnitDataBase* master = nullptr;
        const UnitData* unit = nullptr;  ///< in the account's list; null when not owned
    };

    /// Where a touch on an icon is: none, held, or ended (released, cancelled or held long enough) and due.
    enum class TapState { Idle, Pressed, Released };

    struct TapData {
        TapState state = TapState::Idle;
        engine::Widget* button = nullptr;
        int32_t unitId = -1;
        float distance = 0;
        float time = 0;
        void initialize() { *this = {}; }
    };

    CharacterListLayer();
    ~CharacterListLayer() override;

    std::vector<std::string> precreateCsbFilename() override { return {CSB_FILE_NAME}; }
    bool initWithIntent(const Intent* intent, engine::Object* setting) override;
    void update(float dt) override;

    void initializePart(bool includeUnowned);
    void createShowConditionDialog();
    void pressConditionButton();
    void sortAndNarrowDownFromDialog();
    void sortAndNarrowDown(uint32_t rarityFlags, uint32_t attributeFlags, uint32_t roleFlags, uint32_t eventFlags,
                           int32_t skillCategory, int32_t leaderSkillCategory, int32_t condition, bool descending);
    void renew();

    /// Whether a dancer passes the narrowing; a missing master record never does.
    static bool isUnitIconDrawMatch(const UnitDataBase* master, const UnitData* unit, uint32_t rarityFlags,
                                    uint32_t attributeFlags, uint32_t roleFlags, uint32_t eventFlags,
                                    int32_t skillCategory, int32_t leaderSkillCategory);
    static int64_t getParameterByCondition(const ElementData& element, int32_t condition, bool descending);
    static bool sortElementData(const ElementData& a, const ElementData& b, int32_t condition, bool descending);
    static std::string getBaseUnitParameterText(const ElementData& element, int32_t condition, bool descending);
    /// The icon's own condition that shows the value the book sorts by.
    static int32_t convertSortConditionForCharaIconNode(int32_t condition);

    int32_t getTargetUnitIndex(int32_t unitId) const;
    ElementData* findElementDataFromCharaIconButton(const engine::Widget* button);

    const std::vector<ElementData>& getElements() const { return _elements; }
    const std::vector<int32_t>& getShownUnitIds() const { return _shownUnitIds; }
    DialogCharaDetail* getDetailDialog() const { return _detail; }
    engine::ScrollView* getScrollView() const { return _scrollView; }
    bool isDetailOpen() const { return _detailOpen; }

private:
    void _listElements(bool includeUnowned);
    void _makeIcons();
    void _leave();
    void _onIconTouch(engine::Widget* button, engine::TouchPhase phase);
    void _openDetail();
    void _showRowsInView(float dt);
    void _findOwnedUnits();

    engine::Node* _root = nullptr;
    TouchManager _touchManager;
    ui::Chrome _chrome;
    engine::ScrollView* _scrollView = nullptr;
    engine::Text* _ownedCount = nullptr;
    engine::Text* _totalCount = nullptr;
    std::vector<ElementData> _elements;
    std::vector<int32_t> _shownUnitIds;
    std::vector<bool> _shownOwnedFlags;
    DialogCharaDetail* _detail = nullptr;
    DialogSortCharacterAppendSortByNumber* _sortDialog = nullptr;
    float _viewHeight = 0;
    bool _detailOpen = false;
    bool _leaving = false;
    TapData _tap;
    ConditionShowButtonText* _conditionLabel = nullptr;
};
