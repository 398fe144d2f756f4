#pragma once

#include "chrome/ScreenChrome.h"
#include "shell/scene/SceneBaseLayer.h"
#include "ui/steps/RequestChain.h"
#include "ui/touch/TouchManager.h"

#include <cstdint>
#include <string>
#include <vector>

class CharaStrengthenNode;
class PostDataKVS_Interface;
class DialogCharaDetail;
enum class eEnhanceApiType : int32_t;

/// The strengthening screen. It hosts the strengthening node and sends every request that the node decides on, then
/// the refresh that the request needs, then the node's after-answer operation; it keeps the mark of a free accessory
/// slot on the accessory button current, opens a dancer's detail on a hold in the strip, and hands the whole intent
/// it came with back to the screen that it returns to.
class CharaStrengtenLayer : public SceneBaseLayer {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/07_chara/scenes/CharaEvolution.csb";
    static constexpr const char* SCENE_NAME = "CHARA_STRENGTHEN";
    static constexpr int32_t RESULT_STRENGTHEN_SCENE = 3;

    CharaStrengtenLayer();
    ~CharaStrengtenLayer() override;

    bool requestInitConnection(ServerAPICall* call, const engine::HttpClient::Completion& completion) override;
    void preloadFile() override;
    std::vector<std::string> precreateCsbFilename() override;
    bool initWithIntent(const Intent* intent, engine::Object* setting) override;
    void update(float dt) override;

    // The requests; each is dropped while another is out.
    void callApi_enhanceUnitViaChip(int32_t unitId, int32_t count);
    void callApi_enhanceUnit(int32_t unitId, const std::vector<int32_t>& itemIds, const std::vector<int32_t>& counts);
    void callApi_enhanceSkill(int32_t unitId, int32_t itemId, int32_t count, eEnhanceApiType type);
    void callApi_awakenUnit(int32_t unitId, int32_t isItem);
    void callApi_equipAccessory(int32_t unitId, int32_t userAccessoryId, int32_t slotNo);
    void callApi_equipRequestAccessory(int32_t unitId, const std::vector<int32_t>& accessoryIdBySlot);

    /// The first acquired dancer of the tutorial's line, or 0.
    static int32_t getTutorialUnitId();
    void replaceScene();

private:
    bool _busy();
    /// Sends the request, then, once it is answered, the refresh of the account that the screen needs after it, and
    /// then the node's step that follows; a request left without an answer ends there.
    template <class Refresh, class Then>
    void _sendThenRefresh(PostDataKVS_Interface& request, Then then);
    void _refreshDisplayOrder();
    void _onIconTapped(int32_t unitId);
    void _onIconLongPressed(int32_t unitId);
    void _onDetailSceneChange();
    void _installUnitHooks();
    void _wireNodeRequests();
    void _wireStrip();
    void _buildBackStack();
    void _focusFirstUnit();

    TouchManager _lock;
    ui::Element _layout;
    ui::Chrome _chrome;
    CharaStrengthenNode* _node = nullptr;  // owned by the layout
    DialogCharaDetail* _detail = nullptr;  // owned by the layout; made on the first hold
    ui::Element _accessoryMark;
    int32_t _markUnit = 0;
    int32_t _evaluatedUnit = 0;
    bool _reevaluate = false;
    int32_t _focusedUnit = 0;
    std::vector<int32_t> _displayOrder;
    Intent _intent;
    bool _leaving = false;
    ui::RequestChain _entry;
};
