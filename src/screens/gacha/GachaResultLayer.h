#pragma once

#include "shell/scene/SceneBaseLayer.h"
#include "ui/touch/TouchManager.h"

class BackButton;
class MenuNode;
class TitleBand;
class UtilDialogManager;

/// A scene that plays a sample of a draw and then shows the menu bar, the back button and the title; back leads to
/// the scene before. It keeps what it is told of drawn items without showing them: the show presents real draws.
class GachaResultLayer : public SceneBaseLayer {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/08_gacha/ui_08_Gacha.csb";
    static constexpr const char* CSB_SAMPLE = "menu/08_gacha/ui_08_GachaAnimSample.csb";

    std::vector<std::string> precreateCsbFilename() override;
    bool initWithIntent(const Intent* intent, engine::Object* setting) override;
    void update(float) override {}

private:
    void _leave();
    void _showChrome(bool shown);

    engine::Vec2 _offset;
    MenuNode* _menu = nullptr;
    BackButton* _backButton = nullptr;
    TitleBand* _titleBand = nullptr;
    UtilDialogManager* _dialogs = nullptr;
    std::vector<int32_t> _indices;
    std::vector<bool> _newFlags;
    int32_t _gachaIndex = 0;
    TouchManager _touchManager;
};
