#pragma once

#include "ui/nodes/Element.h"
#include "ui/nodes/TNodeObject.h"
#include "ui/steps/StepMachine.h"

/// One figure of the crowd: it waits out of sight, walks to its place before the booth, and then now and again jumps.
class DownloadEffectAudience : public TNodeObject<DownloadEffectAudience> {
public:
    enum class State { Background, StartWalk, Walk, StartStand, Stand, StartJump, Jump };

    static constexpr const char* CSB_FILE_FORMAT = "stage/audience%d.csb";
    static constexpr int32_t LOOKS = 4;
    static constexpr float WALK_SECONDS = 3;
    static constexpr int32_t JUMP_ODDS = 400;  ///< a jump comes once in this many frames and one, on average

    void setup(engine::Vec2 start, engine::Vec2 goal);
    void beginWalk();
    bool isBackground() const { return _steps.is(State::Background); }
    State getState() const { return _steps.state(); }
    void setAnimation(const std::string& name, bool loop);
    void update(float dt) override;

private:
    void _runStep(State state);

    ui::Element _layout;
    engine::Vec2 _start;
    engine::Vec2 _goal;
    ui::StepMachine<State> _steps{State::Background};  ///< its time is how long the figure has walked
};

/// Seventeen figures that come up to the booth one by one, one for every twentieth of the progress.
class DownloadEffect : public TNodeObject<DownloadEffect> {
public:
    static constexpr int32_t CROWD = 17;
    static constexpr float PROGRESS_PER_FIGURE = 0.05f;

    void setup();
    void setProgress(float progress) { _progress = progress; }
    void update(float dt) override;

    const std::vector<DownloadEffectAudience*>& getCrowd() const { return _crowd; }
    /// Where the figure of this place stands: on an arc before the booth, its row counted from the front.
    static engine::Vec2 calculateGoalPosition(int32_t index, int32_t row);

private:
    std::vector<DownloadEffectAudience*> _crowd;  // owned as children
    float _progress = 0;
};
