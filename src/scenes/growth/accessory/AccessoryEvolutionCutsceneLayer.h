#pragma once

#include "shell/scene/SceneBaseLayer.h"
#include "ui/nodes/Element.h"
#include "ui/pemo/beat/ChainedSequence.h"
#include "ui/touch/ButtonGroup.h"
#include "ui/touch/TouchManager.h"

#include <vector>

namespace Pemo {
class AccessoryIcon;
class TouchableScreenFace;
}  // namespace Pemo

/// What an evolution has done: the spent accessories fly into the evolved one, then a window shows its evolutions and
/// level cap, and OK or the back key returns to the accessory scene. It asks the server nothing.
class AccessoryEvolutionCutsceneLayer : public SceneBaseLayer {
public:
    /// The keys of the intent; a missing one is 0, or no resource.
    struct Values {
        static constexpr const char* _key_acc_id = "acc_id";
        static constexpr const char* _key_resource[] = {"resource1", "resource2", "resource3", "resource4",
                                                        "resource5"};
        static constexpr const char* _key_before_level = "key_before_level";
        static constexpr const char* _key_before_max_level = "key_before_max_level";
        static constexpr const char* _key_before_evo = "key_before_evo";
        static constexpr const char* _key_after_level = "key_after_level";
        static constexpr const char* _key_after_max_level = "key_after_max_level";
        static constexpr const char* _key_after_evo = "key_after_evo";
    };

    static constexpr const char* CSB_RESULT = "menu/21_accessory/ui_21_EvolutionResult_0.csb";
    static constexpr const char* CSB_NEW_MARK = "menu/00_common/ui_00_New_IconMove.csb";

    /// The direction for that many resources: one to four have their own, five and none share the last.
    static std::string directionLayoutFor(size_t resources);

    bool initWithIntent(const Intent* intent, engine::Object* setting) override;
    std::vector<std::string> precreateCsbFilename() override;
    void update(float dt) override;
    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onKeyReleased(engine::KeyEvent& event) override;
    void backButtonFunc();

    int32_t getDirectionStep() const { return _directionStep; }
    int32_t getWindowStep() const { return _windowStep; }
    const std::vector<int32_t>& getResources() const { return _resources; }

private:
    void _setWindowStep(int32_t step);
    void _setDirectionStep(int32_t step);
    void _buildWindow();
    void _fillWindow();

    TouchManager _lock;
    ButtonGroup _buttons;
    ui::Element _direction;
    ui::Element _window;
    Pemo::TouchableScreenFace* _face = nullptr;
    Pemo::AccessoryIcon* _icon = nullptr;
    Pemo::ChainedSequence _sequence;
    ui::Element _newMark;

    int32_t _windowStep = 0;
    float _windowTime = 0;
    int32_t _directionStep = 0;
    int32_t _requestedStep = 0;
    float _directionTime = 0;
    bool _ok = false;
    bool _resultReady = false;

    int32_t _accessoryId = 0;
    std::vector<int32_t> _resources;
    int32_t _beforeLevel = 0, _afterLevel = 0, _beforeMaxLevel = 0, _afterMaxLevel = 0, _beforeEvo = 0, _afterEvo = 0;
};
