#pragma once

#include <vector>

#include "engine/scene/Scene.h"
#include "shell/guide/DramaTriggers.h"
#include "ui/nodes/Element.h"
#include "ui/nodes/TNodeObject.h"
#include "ui/touch/TouchManager.h"

#include <set>
#include <unordered_map>

class SoundPlayer;

namespace engine {
class Panel;
}

namespace nsCharaGeki {
struct Command;
class Fukidashi;
class GekiNode;
class InputBlocker;
class TapFinger;
}  // namespace nsCharaGeki

/// Plays one character drama over a screen, and keeps all input from it except through a hole that the script opens.
/// It belongs at the visible area's origin. See docs/dramas.md.
class CharaGekiLayer : public TNodeObject<CharaGekiLayer, engine::Layer> {
public:
    /// From a load until the end has been reported, or the layer has died.
    static inline bool isCharagekiPlay = false;

    /// The usual way to host one: it is added, and removed after `onFinished`. Other triggers go to `onTrigger`.
    static CharaGekiLayer* playOn(Node* host, int32_t number, std::function<void()> onFinished = {},
                                  nsCharaGeki::TriggerCallback onTrigger = {});

    CharaGekiLayer();
    ~CharaGekiLayer() override;
    bool init() override;

    /// Always true. A drama that cannot be read is a recorded miss, and leaves the player the skip button.
    bool load(int32_t number);
    void setTriggerCallback(nsCharaGeki::TriggerCallback callback) { _onTrigger = std::move(callback); }

    bool isWaitingTap() const { return (_waits & WAIT_TAP) != 0; }
    bool isWaitingDragBegin() const { return (_waits & WAIT_DRAG_BEGIN) != 0; }
    /// Whether the script has stopped where it is, for good.
    bool isHalted() const;
    bool hasEnded() const { return _ended; }
    nsCharaGeki::Fukidashi* getBalloon() const { return _balloon; }
    nsCharaGeki::InputBlocker* getInputBlocker() const { return _blocker; }
    nsCharaGeki::TapFinger* getPointingHand() const { return _hand; }
    /// The object of that name, or null.
    nsCharaGeki::GekiNode* getObject(const std::string& name) const;
    nsCharaGeki::GekiNode* getCurrentObject() const { return _current; }
    /// The master unit ids of the dancers who stand on the drama's stage now; those that have faded out are gone.
    std::vector<int32_t> getStagedUnitIds() const;

    void update(float dt) override;

private:
    using Command = nsCharaGeki::Command;
    struct Script;

    enum WaitBit : int32_t { WAIT_TAP = 1, WAIT_BUTTON = 2, WAIT_DRAG_BEGIN = 4, WAIT_DRAG_END = 8 };
    enum ZOrder : int32_t { Z_BALLOON = 99997, Z_HAND, Z_FADE, Z_SKIP_BUTTON, Z_DIALOG };

    void _listen();
    void onFinished();
    void _report(nsCharaGeki::TriggerType type, const void* data);
    void showSkipButton();
    void _removeSkipButton();
    void _askToSkip();
    void _skip();
    void animateFrontFade(engine::Rgb color, uint8_t from, uint8_t to, float duration);
    void playVoice(const std::string& cue, const std::string& speaker);

    // Commands, by what they act on. Each ignores those of the others.

    void _execute(const Command& command);
    bool _steerFlow(const Command& command);
    bool _steerCast(const Command& command);
    bool _steerObject(nsCharaGeki::GekiNode& object, const Command& command);
    bool _steerBalloon(const Command& command);
    bool _steerScreen(const Command& command);
    bool _steerSound(const Command& command);
    bool _askHost(const Command& command);

    void _goto(const Command& command);
    void _wait(WaitBit bit) { _waits |= _skipping ? 0 : bit; }
    /// No time at all while skipping.
    float _seconds(float seconds) const { return _skipping ? 0 : seconds; }
    /// Coordinates of a script are from the middle of the visible area.
    engine::Vec2 _atCentre(float x, float y) const;
    nsCharaGeki::GekiNode* _createObject(const std::string& name) const;
    void _addObject(const std::string& name, nsCharaGeki::GekiNode* object);

    nsCharaGeki::TriggerCallback _onTrigger;
    std::unique_ptr<Script> _script;
    TouchManager _touchManager;

    // All of these nodes are the layer's descendants.
    std::unordered_map<std::string, nsCharaGeki::GekiNode*> _objects;
    nsCharaGeki::GekiNode* _current = nullptr;
    Node* _objectRoot = nullptr;
    nsCharaGeki::InputBlocker* _blocker = nullptr;
    nsCharaGeki::Fukidashi* _balloon = nullptr;
    nsCharaGeki::TapFinger* _hand = nullptr;
    engine::Panel* _frontFade = nullptr;
    ui::Element _skipButton;
    engine::Weak<engine::Node> _skipDim;

    float _waitSeconds = 0;
    int32_t _waits = 0;
    /// A jump that is taken twice in one frame would never let the frame end.
    std::set<const Command*> _jumpsThisFrame;
    bool _dragSucceeded = false;
    bool _skipping = false;
    /// This layer set `isCharagekiPlay`, and its end has not cleared it yet.
    bool _raisedPlayFlag = false;
    bool _ended = false;
    engine::Weak<SoundPlayer> _voice;
    std::string _endMusic;
};
