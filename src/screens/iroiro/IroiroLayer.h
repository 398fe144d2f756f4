/*
 * Declares a menu scene whose buttons are told apart by an eButtonID, which is handed to shared
 * touch handlers for the start, the cancelling and the end of a touch. The private helpers
 * declared beside them lead to another scene, to a web dialog loaded by GET or by POST, or to a
 * confirmation before the title.
 */
#pragma once

#include "shell/scene/SceneBaseLayer.h"
#include "ui/steps/RequestChain.h"
#include "ui/touch/ButtonGroup.h"

#include <string>
#include <vector>

class DialogConfirm;
class DialogWebView;
class MenuNode;
class UtilDialogManager;

namespace engine {
class Widget;
}  // namespace engine

/// The "other" page of the menu: the profile, friends, shop, characters and materials, the options, help, data
/// take-over, terms, licences, inquiry, the official site, achievements, and the way back to the title.
class IroiroLayer : public SceneBaseLayer {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/25_iroiro/ui_25_IroiroTop_1.csb";

    // Values count up from 0 in the order written, so BUTTON_MATERIAL is 12. An entry put in the
    // middle renumbers the ones after it.
    enum eButtonID : int32_t {
        BUTTON_USER_INFO,
        BUTTON_FRIEND,
        BUTTON_SHOP_INFO,
        BUTTON_CHARA,
        BUTTON_PLAY_HELP,
        BUTTON_DATA_TAKE_OVER,
        BUTTON_OPTION,
        BUTTON_SERVICE,
        BUTTON_LICENSE,
        BUTTON_INQUIRY,
        BUTTON_SITE,
        BUTTON_BACK_TO_TITLE,
        BUTTON_MATERIAL,
        BUTTON_PERFORMANCE,
    };

    std::vector<std::string> precreateCsbFilename() override;
    bool requestInitConnection(ServerAPICall* call, const engine::HttpClient::Completion& completion) override;
    bool initWithIntent(const Intent* intent, engine::Object* setting) override;
    // Empty override: this scene adds no work of its own to a frame.
    void update(float) override {}

    void onButtonTouchBegan(eButtonID id);
    void onButtonTouchCanceled(eButtonID id);
    void onButtonTouchEnd(eButtonID id);

private:
    void _setupButtons();
    void _setupButton(engine::Node* root, const std::string& path, eButtonID id);
    void _switchScene(eSceneID scene, const Intent* intent = nullptr);
    void _stopEverything();
    DialogWebView* _createWebView(const std::string& title);
    void _callWebDialog(const std::string& title, const std::string& path);
    void _callWebDialogGET(const std::string& title, const std::string& url);
    void _callWebDialogPOST(const std::string& title, const std::string& url, const std::string& parameters);
    void _confirmToTitleOpen();
    void _openInquiry();

    std::vector<engine::Widget*> _buttons;
    std::vector<eButtonID> _buttonIds;
    // This pointer and the ones below start as null, so code that can run before they are assigned
    // has to test them.
    engine::Node* _layout = nullptr;
    TouchManager _touchManager;
    UtilDialogManager* _utilDialog = nullptr;
    DialogConfirm* _confirmToTitle = nullptr;
    MenuNode* _menu = nullptr;
    ui::RequestChain _entry;
};
