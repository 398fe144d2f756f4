#pragma once

#include "shell/scene/SceneBaseLayer.h"
#include "ui/pemo/nodes/ScreenHelpers.h"
#include "ui/steps/StepMachine.h"
#include "ui/touch/TouchManager.h"

class FullScreenMovie;

namespace Pemo {
class Touchproof;
}

/// Plays one movie, by default the opening, and moves on at its end, at a tap or at the back key.
class TitleMovieLayer : public SceneBaseLayer {
public:
    bool initWithIntent(const Intent* intent, engine::Object* setting) override;
    void update(float dt) override;
    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch&) override { _touchManager.touchButtonEnd(); }
    void onKeyReleased(engine::KeyEvent& event) override;

private:
    struct Values {
        std::string moviePath = "title/openingMovie.usm";
        eSceneID forwardScene = SCENE_TITLE;
        eSceneID backwardScene = SCENE_TITLE;
    };
    enum class Step { Begin, AwaitOpening, AwaitNextFrame, LetTouchesThrough, AwaitRequest, Left };

    void _readIntent(const Intent* intent);
    void _runStep(Step step);
    void _leaveFor(eSceneID scene);

    Values _values;
    ui::StepMachine<Step> _steps{Step::Begin};
    bool _isOpened = false;
    TouchManager _touchManager;
    /// Where to go once the scene has opened; the latest wish holds.
    std::optional<eSceneID> _request;
    Pemo::Touchproof* _touchproof = nullptr;
    Pemo::OpeningManager _opening;
    FullScreenMovie* _movie = nullptr;
};
