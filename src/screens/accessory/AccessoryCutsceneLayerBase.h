#pragma once

#include "shell/scene/SceneBaseLayer.h"
#include "ui/nodes/Element.h"
#include "ui/pemo/beat/Beat.h"
#include "ui/pemo/beat/ChainedSequence.h"
#include "ui/pemo/nodes/NodeLookup.h"
#include "ui/steps/StepMachine.h"
#include "ui/touch/ButtonGroup.h"
#include "ui/touch/TouchManager.h"

#include "base/sound/SoundIndex.h"

#include <string>
#include <vector>

struct AccessoryData;
struct AccessoryDataBase;

namespace Pemo {
class AccessoryIcon;
class TouchableScreenFace;
}  // namespace Pemo

/// What the two growth cut-scenes of an accessory share: the direction, in which the spent things fly into the
/// accessory, holds on its first frame until the scene has been shown; at its "start" event the result window unrolls,
/// and OK or the back key (heard only once the direction runs) returns to the accessory scene. Neither asks the server
/// anything.
class AccessoryCutsceneLayerBase : public SceneBaseLayer {
public:
    static constexpr const char* CSB_NEW_MARK = "menu/00_common/ui_00_New_IconMove.csb";
    /// The colour of what the result window writes on its paper.
    static constexpr engine::Rgb INK{0x2b, 0x23, 0x38};

    /// Of a value that rose, fell or stayed.
    static engine::Rgb getColorByBeforeAfter(double before, double after);

    bool initWithIntent(const Intent* intent, engine::Object* setting) override;
    std::vector<std::string> precreateCsbFilename() override;
    void update(float dt) override;
    void onKeyReleased(engine::KeyEvent& event) override;

    int32_t getDirectionStep() const { return _directionSteps.state(); }
    int32_t getWindowStep() const { return _windowSteps.state(); }

protected:
    /// What tells the two apart.
    struct Staging {
        std::string direction;  ///< the direction's layout
        const char* holder;     ///< the direction's node that takes the result window
        const char* window;     ///< the result window's layout
        int32_t title;          ///< its title message
        eSE_INDEX sound;        ///< played as the direction starts
        int32_t mode;           ///< the accessory scene's mode on return
        const char* ok;         ///< its OK button, or the holder that the press grows round it
    };

    /// Reads the scene's typed intent, the accessory's id into `_accessoryId` among the rest.
    virtual void readIntent(const Intent* intent) = 0;
    virtual Staging staging() const = 0;
    /// Puts the pictures of what was spent into the direction.
    virtual void showSpentPictures() = 0;
    /// Writes the numbers of the accessory as it now is into the window.
    virtual void fillWindow(const AccessoryData& accessory, const AccessoryDataBase& kind) = 0;

    ui::Element _direction;
    ui::Element _window;
    Pemo::NodeMap _directionNodes;
    Pemo::NodeMap _windowNodes;
    int32_t _accessoryId = 0;

private:
    void _runWindowStep(int32_t step);
    void _runDirectionStep(int32_t step);
    void _buildWindow();
    void _fillWindow();

    Staging _staging;
    TouchManager _lock;
    ButtonGroup _buttons{&_lock};
    Pemo::TouchableScreenFace* _face = nullptr;
    engine::Node* _clipContent = nullptr;
    Pemo::AccessoryIcon* _icon = nullptr;
    Pemo::ChainedSequence _sequence;
    ui::Element _newMark;
    Pemo::Conductor _newMarkConductor;

    ui::StepMachine<int32_t> _windowSteps{0};
    ui::StepMachine<int32_t> _directionSteps{0};  ///< the back key asks for step 7
    bool _ok = false;
    bool _resultReady = false;
};
