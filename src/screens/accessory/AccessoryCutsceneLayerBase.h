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
    /// The same on a window's paper, where what stayed is written in ink.
    static engine::Rgba colourOnPaper(double before, double after);

    /// The result window's steps: it is built, waits for the direction's "start", is filled, unrolls and is shown.
    enum class WindowStep { Start, Build, AwaitResult, Fill, Unroll, Shown };
    /// The direction's steps: it holds on its first frame until the scene has been shown, plays until OK or the back
    /// key, and then leaves.
    enum class DirectionStep { Start, Hold, Play, Playing, Leave, Left };

    bool initWithIntent(const Intent* intent, engine::Object* setting) override;
    std::vector<std::string> precreateCsbFilename() override;
    void update(float dt) override;
    void onKeyReleased(engine::KeyEvent& event) override;

    DirectionStep getDirectionStep() const { return _directionSteps.state(); }
    WindowStep getWindowStep() const { return _windowSteps.state(); }
    /// What was spent on the accessory, as the intent gave it.
    const std::vector<int32_t>& getSpent() const { return _spent; }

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
        const char* spentIcon;  ///< the direction's icons of what was spent, numbered from 1 after this
        const char* unshown;    ///< a node of the direction that this one hides, or null
    };

    /// The direction's layout of a growth for that many things spent: one to four have their own, five and none share
    /// the last.
    static std::string directionLayoutFor(const char* growth, size_t spent);

    /// Reads the scene's typed intent.
    virtual void readIntent(const Intent* intent) = 0;
    /// Reads a growth's intent, and keeps its accessory and what was spent on it.
    template <class Record>
    Record readGrowth(const Intent* intent)
    {
        Record read = Record::readFrom(intent);
        _accessoryId = read.accessoryId.value_or(0);
        _spent = read.spent;
        return read;
    }
    virtual Staging staging() const = 0;
    /// The picture of a thing spent, or nothing for one that the tables do not know.
    virtual std::string spentPicture(int32_t spent) const = 0;
    /// Writes the numbers of the accessory as it now is into the window.
    virtual void fillWindow(const AccessoryData& accessory, const AccessoryDataBase& kind) = 0;

    ui::Element _direction;
    ui::Element _window;
    Pemo::NodeMap _directionNodes;
    Pemo::NodeMap _windowNodes;
    int32_t _accessoryId = 0;
    std::vector<int32_t> _spent;

private:
    /// A step's pass in a frame of `dt` seconds.
    void _runWindowStep(WindowStep step, float dt);
    void _runDirectionStep(DirectionStep step, float dt);
    void _showSpentPictures();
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

    ui::StepMachine<WindowStep> _windowSteps{WindowStep::Start};
    ui::StepMachine<DirectionStep> _directionSteps{DirectionStep::Start};  ///< the back key asks for Leave
    bool _ok = false;
    bool _resultReady = false;
};
