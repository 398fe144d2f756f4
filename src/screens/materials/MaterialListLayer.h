#pragma once

#include "chrome/ScreenChrome.h"
#include "shell/scene/SceneBaseLayer.h"
#include "ui/touch/TouchManager.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class DialogIconDetail;
class DialogMaterialDetail;

namespace engine {
class Button;
class ScrollView;
class Widget;
enum class TouchPhase;
}  // namespace engine

/// Every item that the player has held, five to a row with its count, on two tabs: materials and the rest. A tap on a
/// material opens its detail, whose stage list may lead to the area map; a tap on another item opens the icon detail.
/// The material tab's button stays disabled, so the scene opens and stays on the other tab.
class MaterialListLayer : public SceneBaseLayer {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/25_iroiro/ui_25_ItemlList.csb";
    static constexpr int32_t LAYOUT_PRIORITY = 1234;
    static constexpr int32_t MESSAGE_TITLE = 80021;
    static constexpr float TITLE_DELAY = 0.4f;
    static constexpr int32_t MATERIAL_EFFECT = 12;
    static constexpr int32_t UNLISTED_EFFECT = 15;
    static constexpr int32_t MOST_SHOWN = 999;
    static constexpr float PITCH = 114;
    static constexpr float TAP_SLACK = 40;

    enum eTab : int32_t { TAB_MATERIAL = 0, TAB_OTHER = 1 };

    struct TabPart {
        engine::Node* tab = nullptr;
        engine::Button* button = nullptr;
        engine::ScrollView* scrollView = nullptr;
        float viewHeight = 0;
        int32_t count = 0;
    };

    struct Entry {
        engine::Node* icon = nullptr;  // owned by the scroll view
        int32_t itemId = 0;
        int32_t count = 0;  ///< at most MOST_SHOWN
    };

    MaterialListLayer();
    ~MaterialListLayer() override;

    std::vector<std::string> precreateCsbFilename() override { return {CSB_FILE_NAME}; }
    bool initWithIntent(const Intent* intent, engine::Object* setting) override;
    void update(float dt) override;

    void initializePart();
    void initializeTabPart(eTab tab, TabPart& part);
    void initializeMaterialTab(int32_t count, TabPart& part);
    void initializeOtherTab(int32_t count, TabPart& part);
    void setTab(eTab tab);
    void renew();
    void renewTabPart(TabPart& part);
    static void setIconPosition(engine::Node* node, float innerHeight, int32_t index);
    /// The inner height of a tab with that many entries over a view of that height.
    static float innerHeightFor(int32_t count, float viewHeight);

    static const char* getTabPartTabNodeName(eTab tab);
    static const char* getTabPartButtonName(eTab tab);
    static const char* getTabPartScrollViewName(eTab tab);

    int32_t getCurrentTab() const { return _currentTab; }
    const std::vector<Entry>& getMaterialEntries() const { return _materials; }
    const std::vector<Entry>& getOtherEntries() const { return _others; }

private:
    /// Opens a detail on a tap that moved less than the slack.
    static void _openOnTap(engine::Widget* button, engine::TouchPhase phase, const std::function<void()>& open);

    engine::Node* _root = nullptr;
    ui::Chrome _chrome;
    TouchManager _touchManager;
    std::unordered_map<int32_t, TabPart> _tabParts;
    std::vector<Entry> _materials;
    std::vector<Entry> _others;
    DialogMaterialDetail* _materialDetail = nullptr;
    DialogIconDetail* _iconDetail = nullptr;
    int32_t _currentTab = -1;
    bool _leaving = false;
};
