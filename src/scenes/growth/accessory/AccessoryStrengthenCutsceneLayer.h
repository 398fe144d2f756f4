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

/// What a strengthening has done: the spent materials fly into the accessory, then a window shows its level, values
/// and ability, and OK or the back key returns to the accessory scene. It asks the server nothing.
class AccessoryStrengthenCutsceneLayer : public SceneBaseLayer {
public:
    /// The keys of the intent; a missing one is 0, or no material.
    struct Values {
        static constexpr const char* _key_acc_id = "acc_id";
        static constexpr const char* _key_material[] = {"material1", "material2", "material3", "material4",
                                                        "material5"};
        static constexpr const char* _key_before_level = "before_level";
        static constexpr const char* _key_after_level = "after_level";
        static constexpr const char* _key_before_atk = "before_atk";
        static constexpr const char* _key_after_atk = "after_atk";
        static constexpr const char* _key_before_hp = "before_hp";
        static constexpr const char* _key_after_hp = "after_hp";
        static constexpr const char* _key_before_heal = "before_heal";
        static constexpr const char* _key_after_heal = "after_heal";
        static constexpr const char* _key_before_luck = "before_luck";
        static constexpr const char* _key_after_luck = "after_luck";
        static constexpr const char* _key_before_abilityValue = "before_abilityValue";
        static constexpr const char* _key_after_abilityValue = "after_abilityValue";
    };

    static constexpr const char* CSB_RESULT = "menu/21_accessory/ui_21_DialogEnhancementResult_0.csb";
    static constexpr const char* CSB_NEW_MARK = "menu/00_common/ui_00_New_IconMove.csb";

    /// The direction for that many materials: one to four have their own, five and none share the last.
    static std::string directionLayoutFor(size_t materials);
    /// Of a value that rose, fell or stayed.
    static engine::Rgb getColorByBeforeAfter(double before, double after);

    bool initWithIntent(const Intent* intent, engine::Object* setting) override;
    std::vector<std::string> precreateCsbFilename() override;
    void update(float dt) override;
    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onKeyReleased(engine::KeyEvent& event) override;
    void backButtonFunc();

    int32_t getDirectionStep() const { return _directionStep; }
    int32_t getWindowStep() const { return _windowStep; }
    const std::vector<int32_t>& getMaterials() const { return _materials; }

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
    std::vector<int32_t> _materials;
    int32_t _beforeLevel = 0, _afterLevel = 0, _beforeAtk = 0, _afterAtk = 0, _beforeHp = 0, _afterHp = 0;
    int32_t _beforeHeal = 0, _afterHeal = 0, _beforeLuck = 0, _afterLuck = 0;
    float _beforeAbility = 0, _afterAbility = 0;
};
