// The battle's own nodes, each on a stage of its own, fed by a battle whose values the buttons change.

#include "journeys/runner/TestScene.h"
#include "screens/battle/crowd/AudienceDrawLayer.h"
#include "screens/battle/crowd/BgmEqualizerManager.h"
#include "screens/battle/crowd/PhraseLight.h"
#include "screens/battle/crowd/PhraseLightNode.h"
#include "screens/battle/hud/DamageCountNode.h"
#include "screens/battle/hud/FeverGaugeNode.h"
#include "screens/battle/hud/HPGaugeNodeAccessor.h"
#include "screens/battle/hud/HitEffectNode.h"
#include "screens/battle/hud/UIComboCount.h"
#include "screens/battle/tutorial/TutorialDrawNode.h"
#include "screens/battle/visualizer/StageBackdrop.h"
#include "screens/battle/visualizer/VisualizerNode.h"
#include "support/FakeStageReadout.h"
#include "ui/nodes/LayoutCache.h"

using namespace engine;

namespace {

constexpr Insets BUTTON_INSETS{28, 28, 28, 28};
// A beat lasts 60 / 128 = 0.46875 seconds.
constexpr int32_t BPM = 128;

/// A row of buttons along the top, and a line that says what was done last.
class Board : public Node {
public:
    Text* status = nullptr;

    // A derived stage calls this before it adds buttons, since a click writes to the status text
    // made here.
    bool init() override
    {
        spriteFrames().loadSheet("ui/theme.plist");
        status = Text::create("Ready", defaultFontFile(), 28);
        status->setPosition(320, 1100);
        status->enableOutline(Rgb::hex(0x14102e), 3);
        addChild(status, 100, "Status");
        return true;
    }

    void button(const std::string& title, std::function<void()> onClick)
    {
        Button* button = Button::create("ui/button/violet.png");
        button->setInsets(BUTTON_INSETS);
        button->setFixedSize({144, 64});
        button->setTitle(title);
        // Fills rows of four from the left, 154 apart, and starts the next row 74 lower. The sixth
        // button has _buttons = 5, so column 1 and row 1: x = 88 + 154 = 242, y = 1030 - 74 = 956.
        // The divisions by 4 are whole-number ones.
        button->setPosition(88 + 154 * static_cast<float>(_buttons % 4), 1030 - 74 * static_cast<float>(_buttons / 4));
        // The action runs first, so the status names a button only once its work is done.
        button->setOnClick([this, title, onClick = std::move(onClick)] {
            onClick();
            status->setString(title);
        });
        addChild(button, 100, title);
        ++_buttons;
    }

private:
    // Buttons added so far, which is also the next one's place in the grid.
    int32_t _buttons = 0;
};

/// The visualisers, one after another at 128 BPM; the beat counter shows that they keep it.
class VisualizerStage : public Board {
public:
    bool init() override
    {
        if (!Board::init())
            return false;
        _group = VisualizerNode::create();
        _group->setBpm(BPM);
        _group->setColorType(eColorIndex::Blue);
        addChild(_group, 0, "Visualizer");
        _beatLabel = Text::create("Beat 0", defaultFontFile(), 28);
        _beatLabel->setPosition(320, 60);
        _beatLabel->enableOutline(Rgb::hex(0x14102e), 3);
        addChild(_beatLabel, 100, "Beat");
        // Levels count from 1 and the titles from 0. The lambda copies the level, as the loop
        // variable is gone by the time of a click.
        for (int32_t level = 1; level <= 4; ++level)
            button(std::array{"Strobe", "Wave", "Saw", "Halo"}[level - 1], [this, level] { _level(level); });
        button("Skill", [this] {
            _group->changeType(eVisualizerType::Skill);
            _group->resetLoopRate(0);
            _group->setCallbackDelay(60, [] {});
        });
        // The numbers 1 to 4 are used directly as colour indices here, with showFor's flag on and
        // level 0; the level buttons above do the reverse, with the flag off and their own level.
        for (int32_t color = 1; color <= 4; ++color)
            button(std::array{"Thunder", "Bubble", "Square", "Flower"}[color - 1], [this, color] {
                _group->setColorType(static_cast<eColorIndex>(color));
                _group->showFor(true, 0);
            });
        button("Quiet", [this] { _group->showFor(false, 0); });
        scheduleUpdate();
        return true;
    }

    // Adds up the frame times and derives the beat from the sum, so the rounding to whole beats
    // does not build up. After 1 second the sum gives 2.13, shown as "Beat 2".
    void update(float dt) override
    {
        _seconds += dt;
        const auto beat = static_cast<int32_t>(_seconds * BPM / 60);
        // The text is set only when the whole beat changes, not on each frame.
        if (beat != _beat)
            _beatLabel->setString("Beat " + std::to_string(_beat = beat));
        // The stage passes its own frame time on, so the visualiser and the counter run on the
        // same clock.
        _group->update(dt);
    }

private:
    // Goes back to blue first, because a colour button may have left another colour behind.
    void _level(int32_t level)
    {
        _group->setColorType(eColorIndex::Blue);
        _group->showFor(false, level);
    }

    VisualizerNode* _group = nullptr;
    Text* _beatLabel = nullptr;
    float _seconds = 0;
    // Starts below any real beat, so the first update writes the label.
    int32_t _beat = -1;
};

/// The counters and gauges, over a visualiser, against a battle whose combo and hit points the buttons change.
class HudStage : public Board {
public:
    bool init() override
    {
        if (!Board::init())
            return false;
        // The battle's values are filled in before the nodes below are set up with it.
        _readout->bpm = BPM;
        _readout->praises = {{5, "stage/parts/praise_good.png"},
                             {10, "stage/parts/praise_great.png"},
                             {20, "stage/parts/praise_bravo.png"}};
        _readout->chainRequirement = 5;
        _readout->chainTotal = 10;

        auto* backdrop = VisualizerNode::create();
        backdrop->setBpm(BPM);
        backdrop->setColorType(eColorIndex::Green);
        backdrop->showFor(false, 2);
        addChild(backdrop, 0, "Visualizer");
        _backdrop = backdrop;

        _combo = UIComboCount::create();
        _combo->setup(_readout);
        _combo->setPosition(130, 560);
        addChild(_combo, 10, "Combo");

        _fever = FeverGaugeNode::create();
        _fever->setup(_readout);
        _fever->setPosition(320, 300);
        addChild(_fever, 10, "Fever");

        _playerGauge = _gauge("stage/ui_05_stage_ui_player.csb", {320, 200}, _player.get(), true);
        _enemyGauge = _gauge("stage/ui_05_stage_ui_enemy3.csb", {320, 880}, _enemy.get(), false);

        // The two sizes lie on either side of the limit in _chain: 8 also brings the bonus popup,
        // 3 does not.
        button("Chain 3", [this] { _chain(3); });
        button("Chain 8", [this] { _chain(8); });
        button("Hit", [this] { _hitEnemy(); });
        button("Ouch", [this] { _hitPlayer(); });
        button("Heal", [this] { _heal(); });
        button("Fever", [this] {
            // Four presses from empty reach 1.0 and start the fever. Further presses during it
            // change nothing: the percentage is capped, and the time left is refilled only at the
            // start.
            _readout->feverPercent = std::min(1.0, _readout->feverPercent + 0.25);
            if (_readout->feverPercent >= 1 && !_readout->fever) {
                _readout->fever = true;
                _readout->turnRemaining = _readout->turnLength;
            }
        });
        button("Miss", [this] {
            // The miss is played while the readout still has the old combo; only then are the
            // readout and the counter both cleared, to keep them in step.
            _combo->playPlayerTurnMissAction();
            _readout->combo = 0;
            _combo->resetComboCount();
        });
        button("Bonus", [this] { _combo->playPlayerTurnComboBonusAction(this, 20); });
        scheduleUpdate();
        return true;
    }

    // Brings the battle's values up to date first and the nodes after them, so that what is drawn
    // belongs to this frame. The buttons only change values and start effects; hit points move
    // here.
    void update(float dt) override
    {
        _seconds += dt;
        _readout->beat = _seconds * BPM / 60;
        if (_readout->fever) {
            // Counts down in seconds and stops at zero. The end of the fever also empties the
            // gauge, so the next press starts again from a quarter.
            _readout->turnRemaining = std::max(0.0, _readout->turnRemaining - dt);
            if (_readout->turnRemaining <= 0) {
                _readout->fever = false;
                _readout->feverPercent = 0;
            }
        }
        _backdrop->update(dt);
        _combo->update(dt);
        _fever->update(dt);
        // Settles both teams in the same way, each with its own gauge.
        for (auto& [set, gauge] : {std::pair{_player.get(), _playerGauge.get()}, {_enemy.get(), _enemyGauge.get()}}) {
            StageTeamData* team = set->getTeamData();
            // Pending damage may be negative, which heals. The player at 9800 with 2600 pending
            // falls to 7200, and a heal of 1500 then brings 8700. The clamp keeps a heal from
            // passing the maximum and a blow from going below zero: the enemy's seventh hit of
            // 1800 takes the last 1200 of 12000.
            team->hp = std::clamp(static_cast<int32_t>(team->hp - team->pendingDamage), 0, team->maxHp);
            // Cleared once applied, or the same blow would count again on the next frame.
            team->pendingDamage = 0;
            gauge->update(dt, _readout->beat / 4, false);
        }
    }

private:
    // Loads the layout, adds it to the stage under its file name, and wraps it in an accessor that
    // the caller owns. The accessor gets a bare pointer to the team's data, which therefore has to
    // outlive it.
    std::unique_ptr<HPGaugeNodeAccessor> _gauge(const std::string& file, Vec2 at, StageUserDataSet* set, bool number)
    {
        Node* layout = LayoutCache::createNode(file);
        layout->setPosition(at);
        addChild(layout, 10, file);
        return std::make_unique<HPGaugeNodeAccessor>(set, layout, this, number);
    }

    // The popup gets the length of this chain alone, while the readout's combo adds it to what was
    // there: chains of 3 and 8 make 11. The sum is stored before the combo node is told of the
    // chain.
    void _chain(int32_t count)
    {
        UIComboCount::showChainPopup({420, 640}, count, _readout->fever, this, 30);
        _readout->combo += count;
        _combo->registComboEffect(this, 25, {420, 640}, count);
        if (count >= 8)
            UIComboCount::showComboBonusPopup({420, 760}, this, 30);
    }

    void _hitEnemy()
    {
        // Only queues the damage; the next update takes it from the hit points. Two hits before
        // that update add up to 3600.
        _enemy->getTeamData()->pendingDamage += 1800;
        auto* number = DamageCountNode::create();
        number->setColorIndex(eColorIndex::Green);
        number->setFormat(false, true, true, true);
        number->setCount(0, 0);
        number->setCount(1800, 0.5f);
        number->setPosition(320, 760);
        // The number removes itself after 1.2 + 0.3 = 1.5 seconds, so repeated hits do not fill
        // the stage with old ones.
        number->runAction(act::sequence(act::delay(1.2f), act::fadeOut(0.3f), act::removeSelf()));
        addChild(number, 30, "Damage");
        // If no effect can be created, the hit still counts and shows its number.
        if (auto* hit = HitEffectNode::create(2, true)) {
            hit->setPosition(320, 720);
            addChild(hit, 25, "HitEffect");
            hit->showEffect();
        }
        runAction(_enemyGauge->createActionDamage());
    }

    void _hitPlayer()
    {
        // Works like a hit on the enemy, but without the extra hit effect. From full, the fourth
        // blow empties the gauge: three take 7800 and leave 2000.
        _player->getTeamData()->pendingDamage += 2600;
        auto* number = DamageCountNode::create();
        number->setColorIndex(eColorIndex::Red);
        number->setFormat(true, true, false, true);
        number->setCount(2600, 0);
        number->setPosition(320, 250);
        number->runAction(act::sequence(act::delay(1.2f), act::fadeOut(0.3f), act::removeSelf()));
        addChild(number, 30, "Damage");
        runAction(_playerGauge->createActionDamage());
    }

    void _heal()
    {
        // Healing is damage below zero and goes through the same settlement. If a blow of 2600 is
        // waiting in the same frame, the two merge into a loss of 1100.
        _player->getTeamData()->pendingDamage -= 1500;
        auto* number = DamageCountNode::create();
        number->setColorIndex(eColorIndex::Pink);
        number->setFormat(true, false, false, true);
        number->setCount(1500, 0.4f);
        number->setPosition(320, 250);
        number->runAction(act::sequence(act::delay(1.2f), act::fadeOut(0.3f), act::removeSelf()));
        addChild(number, 30, "Heal");
        runAction(_playerGauge->createActionHeal());
    }

    // The one battle that the buttons write to and the combo and fever nodes were set up with. It
    // is held by reference count, so stage and nodes see the same values.
    Ref<support::FakeStageReadout> _readout = make<support::FakeStageReadout>();
    std::unique_ptr<StageUserDataSet> _player = support::makeTeamDataSet(9800, 9800);
    std::unique_ptr<StageUserDataSet> _enemy = support::makeTeamDataSet(12000, 12000);
    // Declared after the two data sets, and so destroyed before them: the accessors hold pointers
    // into those sets.
    std::unique_ptr<HPGaugeNodeAccessor> _playerGauge;
    std::unique_ptr<HPGaugeNodeAccessor> _enemyGauge;
    VisualizerNode* _backdrop = nullptr;
    UIComboCount* _combo = nullptr;
    FeverGaugeNode* _fever = nullptr;
    float _seconds = 0;
};

/// The crowd and the equaliser bars: hits move spectators to the player's side, a defeat makes them cheer.
class CrowdStage : public Board {
public:
    bool init() override
    {
        if (!Board::init())
            return false;
        _readout->bpm = BPM;
        // Set before the tile is chosen below, as the tile's colour is derived from it.
        _readout->enemyAttribute = 3;
        auto* backdrop = VisualizerNode::create();
        backdrop->setBpm(BPM);
        backdrop->setColorType(eColorIndex::Red);
        backdrop->showFor(false, 4);
        addChild(backdrop, 0, "Visualizer");
        _backdrop = backdrop;

        const eColorIndex color = StageBackdrop::colorOf(_readout->enemyAttribute);
        Node* tile = LayoutCache::createNode(StageBackdrop::tileLayoutOf(color));
        // The order numbers place the layers from back to front: visualiser 0, tile 2, crowd 5,
        // launcher lights 6, spotlight 7, phrase lights 8, edge 90, and the buttons at 100 over
        // everything.
        addChild(tile, 2, StageBackdrop::TILE_NAME);
        StageBackdrop::fadeTile(tile, true);
        addChild(LayoutCache::createNode(StageBackdrop::EDGE_LAYOUT), 90, StageBackdrop::EDGE_NAME);
        // Loaded together with its timeline, unlike the tile and the edge, because the next lines
        // play an animation on it.
        Node* spotlight = LayoutCache::createNodeAndTimeline(StageBackdrop::SPOTLIGHT_LAYOUT);
        addChild(spotlight, 7, StageBackdrop::SPOTLIGHT_NAME);
        Timeline::of(spotlight)->play("boss_battle", true);

        _crowd = AudienceDrawLayer::create();
        _crowd->setup(_readout);
        addChild(_crowd, 5, "Crowd");

        _lights = PhraseLightNode::create();
        _lights->setPosition(0, 220);
        addChild(_lights, 6, "Lights");
        // The curves differ in their second point, so the bars do not move as one: channel 1 has
        // its 100 at 2, channel 2 at 4, channel 3 at 6.
        for (int32_t channel = 1; channel <= PhraseLightNode::LIGHTS; ++channel)
            _equalizer.setCurve(channel,
                                {{0, 20}, {static_cast<float>(2 * channel), 100}, {8, 30}, {16, 90}, {24, 10}});

        // Takes a quarter off and stops at zero, so from 1 the fourth press empties it. It does
        // not make the crowd cheer; that takes "Down".
        button("Hit", [this] { _readout->enemyHpRate = std::max(0.0, _readout->enemyHpRate - 0.25); });
        button("Down", [this] {
            _readout->enemyHpRate = 0;
            _crowd->setAction(AudienceDrawLayer::EnemyDown);
        });
        // Restores the enemy's rate as well as the crowd, since the crowd reads the same battle
        // and would otherwise still find it beaten.
        button("Again", [this] {
            _readout->enemyHpRate = 1;
            _crowd->resetAudience();
        });
        button("Lights", [this] {
            for (int32_t i = 0; i < PhraseLightNode::LIGHTS; ++i)
                if (Node* light = PhraseLight::createPhraseLightNode(Rgb::hex(0xffc857), false, BPM / 120.0)) {
                    light->setPosition(80 + 160 * static_cast<float>(i), 160);
                    addChild(light, 8, "PhraseLight");
                    PhraseLight::setPhraseLightAction(light, "skill", true);
                }
        });
        scheduleUpdate();
        return true;
    }

    void update(float dt) override
    {
        _seconds += dt;
        // Must come before the time is converted below, which reads this battle; otherwise the
        // lights would lag a frame behind.
        _readout->beat = _seconds * BPM / 60;
        _backdrop->update(dt);
        _crowd->update(dt);
        const float time = BgmEqualizerManager::convertManagedTime(*_readout);
        // Lights count from 0 but equaliser channels from 1, hence i + 1 for the volume. The
        // colour list has four entries, so LIGHTS must not grow beyond 4 without more colours.
        for (int32_t i = 0; i < PhraseLightNode::LIGHTS; ++i)
            _lights->showLauncherLight(i, {80 + 160 * static_cast<float>(i), 0},
                                       std::array{Rgb::hex(0x3fa9ff), Rgb::hex(0x3ddc84), Rgb::hex(0xff5252),
                                                  Rgb::hex(0xffd23f)}[static_cast<size_t>(i)],
                                       time, _equalizer.getVolume(i + 1, time, false));
        // Comes after the lights have been given their values. The step is zero because the time
        // already went in with each light.
        _lights->update(0);
    }

private:
    Ref<support::FakeStageReadout> _readout = make<support::FakeStageReadout>();
    BgmEqualizerManager _equalizer;
    VisualizerNode* _backdrop = nullptr;
    AudienceDrawLayer* _crowd = nullptr;
    PhraseLightNode* _lights = nullptr;
    float _seconds = 0;
};

/// The tutorial's speech, sent as the script sends it.
class TutorialStage : public Board {
public:
    bool init() override
    {
        if (!Board::init())
            return false;
        auto* backdrop = VisualizerNode::create();
        backdrop->setBpm(BPM);
        backdrop->showFor(false, 1);
        addChild(backdrop, 0, "Visualizer");
        _backdrop = backdrop;
        // The stage does not call this node again: the buttons speak through script events
        // instead.
        _drawNode = TutorialDrawNode::create();
        addChild(_drawNode, 1, "Tutorial");

        button("Mina", [] { _say(SCRIPT_CMD_TUTORIAL_MSG, 1, "Trace the targets of one colour, then let go!"); });
        button("Guide", [] { _say(SCRIPT_CMD_CENTER_MSG, 0, "Welcome to the night festival! Shall we dance?"); });
        button("Akane", [] { _say(SCRIPT_CMD_CENTER_MSG, 3, "Bursts light up the whole stage."); });
        // Speech is sent by two kinds of command, and each has its own command to end it, so both
        // are sent, whichever was used last.
        button("Off", [] {
            _say(SCRIPT_CMD_TUTORIAL_MSG_OFF, 0, "");
            _say(SCRIPT_CMD_CENTER_MSG_OFF, 0, "");
        });
        scheduleUpdate();
        return true;
    }

    void update(float dt) override { _backdrop->update(dt); }

private:
    // Static, since it needs nothing from the stage: the buttons' lambdas capture nothing and the
    // text travels by the global event dispatcher.
    static void _say(eScriptCommandType type, int32_t icon, const std::string& text)
    {
        ScriptCommandData command;
        command.type = type;
        command.senderId = 1;
        command.values = {icon, MascotStatusHappy};
        command.text = text;
        // Passes the address of a local, so a listener that needs the command after this call has
        // to copy it.
        events().dispatch(ScriptEvent::COMMAND, &command);
    }

    static constexpr int32_t MascotStatusHappy = 1;

    VisualizerNode* _backdrop = nullptr;
    TutorialDrawNode* _drawNode = nullptr;
};

// Makes one plain function per stage type, which fits the fill function that a test scene expects.
// A new stage is built whenever the scene is shown, so no values carry over from an earlier
// showing.
template <class Stage>
void showStage(Layer& layer)
{
    layer.addChild(create<Stage>());
}

// Constructing these constants registers the names; no stage exists until its scene is shown.
const journey::TestScene visualizers("battle-visualizers", showStage<VisualizerStage>);
const journey::TestScene hud("battle-hud", showStage<HudStage>);
const journey::TestScene crowd("battle-crowd", showStage<CrowdStage>);
const journey::TestScene tutorial("battle-tutorial", showStage<TutorialStage>);

}  // namespace
