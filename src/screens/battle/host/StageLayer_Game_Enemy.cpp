// The enemy on stage: its entry and its speeches, its fall with the drops and the win banner, the finishing cut-in and
// slash of a speed clear; and the fever, the pinch and the warning of the enemy's next attack.

#include "battle/engine/chart/TurnDataManager.h"
#include "battle/engine/chart/records/CInspEnemyActionInfo.h"
#include "battle/engine/controller/StageController.h"
#include "battle/engine/records/DropListManager.h"
#include "data/master/ConstData.h"
#include "data/master/records/SkillRecords.h"
#include "data/master/records/UnitRecords.h"
#include "engine/actions/Actions.h"
#include "engine/services/Random.h"
#include "parts/dancers/CharaSprite.h"
#include "screens/battle/board/InspirationNode.h"
#include "screens/battle/board/StageBoard.h"
#include "screens/battle/chara/EnemyCharaSprite.h"
#include "screens/battle/host/ProductSteps.h"
#include "screens/battle/host/StageDirectionMusic.h"
#include "screens/battle/host/StageLayer_Game.h"
#include "screens/battle/view/EnemySpeechNode.h"
#include "ui/Ui.h"
#include "ui/actions/ShakeAction.h"
#include "ui/pemo/nodes/NodeHelpers.h"

using engine::Node;

namespace {

// Names that let a later call find and remove a node. The shade under ENEMY_SKILL_FADE can outlast
// the step that raised it: the lose speech puts it up and leaves it, and onProductEnemyOnExit
// takes it down at its end.
constexpr const char* ENEMY_SKILL_FADE = "name_enemy_skill_fade";
constexpr const char* ENEMY_NOTICE_NAME = "name_enemy_notice";
constexpr const char* FEVER_FRONT_NAME = "name_fever_front";
constexpr const char* FEVER_BACK_NAME = "name_fever_back";
// The layout's path doubles as the child's name in _layerFever, which is how pinchProduct finds a
// pinch that is already showing.
constexpr const char* PINCH_LAYOUT = "stage/ui_05_pinch.csb";

// Depths within _root, except Z_FEVER_FRONT, which counts within _layerFever. The shade at 800
// lies beneath the speech at 42001, so the stage darkens while the boss's lines stay clear of it.
// The slash at 50120 is the topmost of these.
constexpr int32_t Z_SPEECH = 42001;
constexpr int32_t Z_SKILL_FADE = 800;
constexpr int32_t Z_DEFEAT = 20000;
constexpr int32_t Z_WIN = 20000;
constexpr int32_t Z_MISSION_WINDOW = 20000;
constexpr int32_t Z_MVP = 42102;
constexpr int32_t Z_FINISH_CUTIN = 1300;
constexpr int32_t Z_FINISH_SLASH = 50120;
constexpr int32_t Z_FEVER_FRONT = 1;
constexpr int32_t Z_FEVER_BACK = 2110;
constexpr int32_t Z_ENEMY_NOTICE = 1100;

constexpr uint8_t SKILL_SHADE = 200;
constexpr float SHADE_TIME = 0.5f;
constexpr float ENTRY_WAIT = 0.5f;
constexpr float SPEECH_WAIT_IN_ROOM = 2;
constexpr float IDIOM_SHAKE_TIME = 0.2f;
constexpr float BOSS_SHAKE_TIME = 1.0f;
constexpr float ENEMY_SHAKE_TIME = 0.5f;
// Also the length of the pause that stands in for the shake when there is no enemy sprite, so the
// win banner comes at the same moment either way.
constexpr float ENEMY_SPRITE_SHAKE_TIME = 2;
constexpr engine::Vec2 ENEMY_SPRITE_SHAKE{3, 3};
constexpr int32_t TEXT_SIZE_FINISH_LINE = 37;

// The defeat layout's frame events and their effects.
constexpr std::pair<const char*, eSE_INDEX> DEFEAT_SOUNDS[] = {
    {"se_s", SE_GAME_BOMB_S},  {"se_m", SE_GAME_BOMB_M},  {"se_bs", SE_GAME_BOMB_BS},
    {"se_moji", SE_GAME_MOJI}, {"se_z", SE_GAME_ZANGEKI},
};

}  // namespace

// Entry and speeches

bool StageLayer_Game::onProductEnemyOnEnter(ProductQueueData* step)
{
    using enum EnemyEntryStep;
    // One case runs per call, and go() names the case for the next. Returning false keeps the step
    // running, returning true ends it.
    switch (step->stepAs<EnemyEntryStep>()) {
    case Enter:
        step->go(AwaitEntry);
        // A boss with its own start direction does not get the plain "in" motion here, but the
        // step moves on to AwaitEntry in both cases.
        if (!_controller->isDirectionBossStart(step->value) && _enemySprite) {
            _enemySprite->setMotionEnabled(true);
            _enemySprite->playAnime("in", false);
            _updateEnemyDamageEffect(true);
        }
        return false;
    case AwaitEntry: {
        // Skipping the directions cuts the wait for the entry motion short.
        if (!isDirectionSkipEnabled() && step->elapsed < ENTRY_WAIT)
            return false;
        // The move to Speech comes before the test of the turn. On a later turn, say a count of 3,
        // no speech is made; the next call finds no "speech" node, hides the skip button and ends
        // the step.
        step->go(Speech);
        if (_controller->getCurrentTurnCount() != 0)
            return false;
        const bool bossLight = _controller->isDirectionBossLight(step->value);
        EnemySpeechNode* speech = EnemySpeechNode::create();
        speech->setup(_controller.get(), true);
        // In a room the lines advance by themselves, with a wait of 2, rather than resting on one
        // player's tap.
        if (_controller->isMultiPlayMode()) {
            speech->setAutoAdvance(true);
            speech->setWaitTime(SPEECH_WAIT_IN_ROOM);
        }
        TurnDataManager& chart = _controller->getTurnDataManager();
        // pushMessage tells whether it took a message, so the count runs from 0 to 3. A prologue
        // and card lines without card info give 2.
        int32_t count = speech->pushMessage(eBossMessageType::Prologue, chart.getPrologueMessageInfo()) ? 1 : 0;
        if (speech->pushMessage(eBossMessageType::Card, chart.getCardInfo()))
            ++count;
        if (speech->pushMessage(eBossMessageType::CardLines, chart.getCardMessageInfo()))
            ++count;
        speech->setLastMessageCallback([] { SoundUtils::changeStageBgmBlock(SoundBlock::PBEnd); });
        // The node goes on stage and into the step whatever the count is; the Speech case then
        // polls whether it is still on stage.
        _root->addChild(speech, Z_SPEECH);
        step->nodes["speech"] = speech;
        // Only enemy skills use the allowed step: the entry keeps the count of what the boss says there.
        step->allowedStep = count;
        // With nothing to say there is no spotlight, no shade and no skip button.
        if (count != 0) {
            if (bossLight) {
                _playSpotLightMotion("boss_talk_in");
                setFadeSprite(ENEMY_SKILL_FADE, engine::colors::black, SKILL_SHADE, Z_SKILL_FADE, SHADE_TIME);
            }
            setDirectionSkipButtonVisible(true);
        }
        return false;
    }
    case Speech:
    default: {
        // The node is missing on turns after the first, where AwaitEntry returned before making
        // one.
        const auto speech = step->nodes.find("speech");
        if (speech != step->nodes.end()) {
            if (StageDirectionMusic::isOnStage(speech->second.get()))
                return false;
            // Repeats the condition under which "boss_talk_in" was played, with allowedStep
            // holding the message count, so the light goes out only if it came on.
            if (_controller->isDirectionBossLight(step->value) && step->allowedStep > 0)
                _playSpotLightMotion("boss_talk_out");
            removeFadeSprite(ENEMY_SKILL_FADE, SHADE_TIME);
        }
        setDirectionSkipButtonVisible(false);
        return true;
    }
    }
}

// The steps are chained by plain ifs, so the first call runs through Speak and QueueMusic to the
// first poll of the speech. Later calls arrive at AwaitSpeech and only poll.
bool StageLayer_Game::onProductEnemyExitSpeech(ProductQueueData* step)
{
    const bool bossLight = _controller->isDirectionBossLight(step->value);
    using enum EnemyExitSpeechStep;
    if (step->stepAs<EnemyExitSpeechStep>() == Speak) {
        EnemySpeechNode* speech = EnemySpeechNode::create();
        speech->setup(_controller.get(), true);
        if (_controller->isMultiPlayConnecting()) {
            speech->setAutoAdvance(true);
            speech->setWaitTime(SPEECH_WAIT_IN_ROOM);
        }
        // Unlike at the entry, the node is put on stage and kept only when there is a lose
        // message. Without one, the step still queues the music and then ends within the same
        // call.
        if (speech->pushMessage(eBossMessageType::Lose, _controller->getTurnDataManager().getLoseMessageInfo())) {
            setDirectionSkipButtonVisible(true);
            _root->addChild(speech, Z_SPEECH);
            step->nodes["speech"] = speech;
            if (bossLight) {
                _playSpotLightMotion("boss_talk_in");
                setFadeSprite(ENEMY_SKILL_FADE, engine::colors::black, SKILL_SHADE, Z_SKILL_FADE, SHADE_TIME);
            }
        }
        step->go(QueueMusic);
    }
    // A step of its own, passed once, so that the callback is not queued again on each poll.
    // Nothing is queued if the music has already reached its closing break.
    if (step->stepAs<EnemyExitSpeechStep>() == QueueMusic) {
        if (_controller->getSoundBlockIndex() != SoundBlock::PRBreak)
            pushBgmTransitionCallback(StageDirectionMusic::makeExitCallback());
        step->go(AwaitSpeech);
    }
    const auto speech = step->nodes.find("speech");
    if (speech == step->nodes.end())
        return true;
    if (StageDirectionMusic::isOnStage(speech->second.get()))
        return false;
    // Reached only after a speech was shown, so the light did come on. The shade is left in place;
    // onProductEnemyOnExit removes it.
    if (bossLight)
        _playSpotLightMotion("boss_talk_out");
    setDirectionSkipButtonVisible(false);
    return true;
}

// The enemy falls

bool StageLayer_Game::onProductEnemyOnExit(ProductQueueData* step)
{
    using enum EnemyExitStep;
    // Leave and Defeat run in one call, AwaitBanner idles until the win banner has played, and
    // AwaitBreak holds the step until the music has reached its break.
    switch (step->stepAs<EnemyExitStep>()) {
    case Leave:
        updateEnemyNotice(false);
        // A kill in mid-turn can leave the enemy's skill callback at the head of the queue, or a request for the turn
        // block already made: neither may keep the music from its closing break.
        clearBgmTransitionCallback();
        step->go(Defeat);
        [[fallthrough]];
    case Defeat: {
        // If the music is already in the break, the block is requested again directly, which
        // overrides a turn block that was asked for but has not begun.
        if (_controller->getSoundBlockIndex() != SoundBlock::PRBreak)
            pushBgmTransitionCallback(StageDirectionMusic::makeExitCallback());
        else
            SoundUtils::changeStageBgmBlock(SoundBlock::PRBreak);
        _controller->updateCurrentBGMLevel(0);
        setVisualizer();
        // Must come before _showEnemyDefeat: without a banner to play, _makeWinBanner moves the
        // step to AwaitBreak at once. In the other order this line would overwrite that, and
        // nothing would lead out of AwaitBanner.
        step->go(AwaitBanner);
        _showEnemyDefeat(step);
        return false;
    }
    // No call of this method leaves this case; the end of the banner's "play" animation does,
    // through the callback set in _makeWinBanner.
    case AwaitBanner: return false;
    case AwaitBreak:
    default:
        // While connected to a room the step does not wait for the music; alone it holds until
        // PRBreak is playing.
        if (!_controller->isMultiPlayConnecting() && _controller->getSoundBlockIndex() != SoundBlock::PRBreak)
            return false;
        removeFadeSprite(ENEMY_SKILL_FADE, SHADE_TIME);
        return true;
    }
}

// Builds the defeat and the banner hidden, then times them with one sequence: a bar's wait, the
// defeat, the sprite's shake, the banner. With a bar of 2 seconds the defeat starts at 2 and the
// banner, after the 2 seconds of shaking, at 4.
void StageLayer_Game::_showEnemyDefeat(ProductQueueData* step)
{
    const bool finish = _controller->isDirectionBossFinish(step->value);
    const bool last = _controller->isLastBattle();
    const bool speedClear = _controller->isSpeedClearSuccessed();
    Node* defeat = _makeEnemyDefeat(finish, last, speedClear);
    Node* win = _makeWinBanner(step);

    namespace act = engine::act;
    // The callbacks run seconds later, so they hold references rather than bare pointers. Either
    // may be null when its layout could not be made, which is why both callbacks test them.
    engine::Ref<Node> defeatRef(defeat);
    engine::Ref<Node> winRef(win);
    runAction(act::sequence({
        act::delay(static_cast<float>(_controller->getSecPerBar())),
        act::call([this, defeatRef] {
            if (defeatRef) {
                defeatRef->setVisible(true);
                if (engine::Timeline* timeline = LayoutCache::getTimelineFromNode(defeatRef.get()))
                    timeline->play("play_in", false);
            }
            // The gauges leave with the defeat's start, even if the defeat itself could not be
            // made.
            if (engine::Timeline* base = LayoutCache::getTimelineFromNode(_uiBase))
                base->play("gauge_out", false);
        }),
        _enemySprite ? act::on(_enemySprite.get(), ShakeAction::create(ENEMY_SPRITE_SHAKE_TIME, ENEMY_SPRITE_SHAKE))
                     : act::delay(ENEMY_SPRITE_SHAKE_TIME),
        act::call([winRef] {
            if (!winRef)
                return;
            winRef->setVisible(true);
            if (engine::Timeline* timeline = LayoutCache::getTimelineFromNode(winRef.get()))
                timeline->play("play", false);
        }),
    }));
}

// Prepares the defeat and wires its chain: the end of "play_in" calls _onEnemyDefeatIn, which
// starts "play_out", whose end removes the node. The caller starts "play_in". Returns null if the
// layout cannot be made.
Node* StageLayer_Game::_makeEnemyDefeat(bool finish, bool last, bool speedClear)
{
    const StageUnitData* leader = _controller->getUnitData(TeamIndex::Enemy, 0);
    // Read now and handed on by value, so the callback at the end of "play_in" need not look the
    // leader up again. 0 stands for no voice.
    const int32_t leaderVoice = leader ? leader->getVoiceID() : 0;

    const char* layout = nullptr;
    // Two questions pick one of four layouts: whether this is a speed clear, and whether the boss
    // has a finish direction.
    if (speedClear)
        layout = finish ? "stage/ui_05_speed_clear_dead2.csb" : "stage/ui_05_speed_clear_dead1.csb";
    else
        layout = finish ? "stage/ui_05_boss_dead.csb" : "stage/ui_05_edead.csb";
    Node* defeat = LayoutCache::createNodeAndTimeline(layout);
    if (!defeat)
        return nullptr;
    const ui::Element view(defeat);
    const std::span<const FinishIdiomInfo> idioms = _inner->getFinishIdioms();
    if (speedClear) {
        // A stage without phrases shows none.
        static const FinishIdiomInfo NO_PHRASE;
        // The index is drawn from 0 to size - 1. The test for an empty list comes first, as there
        // would be nothing to draw from.
        const FinishIdiomInfo& idiom =
            idioms.empty() ? NO_PHRASE : idioms[engine::Random::shared().below(static_cast<uint32_t>(idioms.size()))];
        view.optional("root/01/text").setText(idiom.c1);
        view.optional("root/02/text").setText(idiom.c2);
        view.optional("root/03/text").setText(idiom.c3);
        view.optional("root/04/text").setText(idiom.c4);
    }
    defeat->setVisible(false);
    _root->addChild(defeat, Z_DEFEAT);
    if (leader)
        StageDirectionMusic::setCharaFrames(defeat, "//pq_chara", leader->getUBID(), "");
    const auto idiomRange = static_cast<float>(_controller->getSetting().idiom_shake_range);
    if (engine::Timeline* timeline = LayoutCache::getTimelineFromNode(defeat)) {
        // The layout's frames decide when each sound and shake comes. An event whose name is
        // neither in DEFEAT_SOUNDS nor "shake" does nothing.
        timeline->setOnEvent([this, idiomRange](const engine::FrameEvent& event) {
            for (auto [name, sound] : DEFEAT_SOUNDS)
                if (event.name == name)
                    SoundUtils::playSe(sound);
            if (event.name == "shake")
                runAction(ShakeAction::create(IDIOM_SHAKE_TIME, {idiomRange, idiomRange}));
        });
        // The drops, chips and score of the kill hang on this animation name: they are granted in
        // the callback, not when the step begins.
        timeline->setOnEnd("play_in", [this, timeline, speedClear, finish, last, leaderVoice] {
            _onEnemyDefeatIn(timeline, speedClear, finish, last, leaderVoice);
        });
        StageDirectionMusic::removeWhenEnds(defeat, "play_out");
    }
    return defeat;
}

// Runs once the defeat has come in: the sprite plays its death, the rewards are granted, the
// windows open, and the layout is sent out. The voice comes last, for a leader that has one.
void StageLayer_Game::_onEnemyDefeatIn(engine::Timeline* timeline, bool speedClear, bool finish, bool last,
                                       int32_t leaderVoice)
{
    if (_enemySprite) {
        _enemySprite->setMotionEnabled(false);
        _enemySprite->playAnime("dead", false);
    }
    const engine::Vec2 from = _getUnitRootPosition(_controller->getEnemyUnit());
    // Each drop flies from the enemy's place, marked 1 when rare and 0 otherwise. A speed clear is
    // passed on because it takes part in choosing the drops.
    for (const TreasureDropData* drop : _controller->getDropListManager().bossBreaked(speedClear))
        addTreasureProduction(from, drop->mSrcData.is_rare ? 1 : 0, true,
                              drop->mDropKind == TreasureDropData::Kind::Noise);
    addChipProductFromBoss(_controller->calcChipFromBoss(_controller->getStagePart()));
    addScore(_controller->calcScoreFromBoss(), true);
    if (Node* window = createMissionClearCompleteWindow())
        _root->addChild(window, Z_MISSION_WINDOW);
    // Between battles the MVP is shown here; after the last battle it is left out.
    if (!last)
        if (Node* mvp = _createNode_MVP())
            _root->addChild(mvp, Z_MVP);
    const auto range = static_cast<float>(_controller->getSetting().enemy_exit_shake_range);
    // The whole layer shakes, for 1 second at a boss's finish and half a second otherwise.
    runAction(ShakeAction::create(finish ? BOSS_SHAKE_TIME : ENEMY_SHAKE_TIME, {range, range}));
    timeline->play("play_out", false);
    if (leaderVoice != 0)
        SoundUtils::playVoice(VC_STG_DEFEAT, leaderVoice);
}

// Puts the hidden banner on stage and ties the step to it: when "play" ends, "out" begins and the
// step goes on to AwaitBreak. The end of "out" removes the banner.
Node* StageLayer_Game::_makeWinBanner(ProductQueueData* step)
{
    Node* win = _createNode_Win();
    engine::Timeline* winTimeline = LayoutCache::getTimelineFromNode(win);
    if (win) {
        win->setVisible(false);
        _root->addChild(win, Z_WIN);
        if (winTimeline) {
            winTimeline->setOnEnd("play", [step, winTimeline] {
                winTimeline->play("out", false);
                step->go(EnemyExitStep::AwaitBreak);
            });
            StageDirectionMusic::removeWhenEnds(win, "out");
        }
    }
    // With no timeline or no "play" animation the end callback would not fire, so the step is
    // moved on here.
    if (!winTimeline || !winTimeline->hasAnimation("play"))
        step->go(EnemyExitStep::AwaitBreak);  // nothing to wait for
    return win;
}

// Returns true on each path, so the queue does not wait: the cut-in runs on by itself through
// "in", one pass of "loop" and "out", then is removed.
bool StageLayer_Game::onProductEnemyFinishCutin(ProductQueueData*)
{
    Node* cutin = LayoutCache::createNodeAndTimeline("stage/ui_05_speed_clear_cutin.csb");
    if (!cutin)
        return true;
    engine::Timeline* timeline = LayoutCache::getTimelineFromNode(cutin);
    // Without a timeline nothing would remove the cut-in, and without launchers there is no dancer
    // to draw at random, so it is dropped before reaching the stage.
    if (!timeline || _launchers.empty())
        return true;
    const LauncherParam& launcher =
        _launchers[engine::Random::shared().below(static_cast<uint32_t>(_launchers.size()))];
    const StageUnitData* unit = launcher.unit;
    // If the dancer has no such frame, the sprite keeps the picture from the layout.
    if (auto* sprite = NodeUtils::findChild<engine::Sprite>(cutin, "//sprite"))
        if (engine::SpriteFrame* frame = CharaSprite::globalGetSpriteFrameFromKeyname(unit->getUBID(), "catch_00"))
            sprite->setFrame(frame);
    const UnitDataBase* base = unit->getUnitBase();
    // A unit without a record gets an empty line, which still replaces the text set in the layout.
    const std::string line = base ? base->textData.text_stg_finish : std::string();
    if (auto* text = NodeUtils::findChild<engine::Text>(cutin, "//text")) {
        text->setString(line);
        Pemo::setSuitableFontSize(text, TEXT_SIZE_FINISH_LINE, line);
    }
    SoundUtils::playVoice(VC_STG_FINISH, unit->getVoiceID());
    timeline->setOnEnd("in", [timeline] { timeline->play("loop", false); });
    timeline->setOnEnd("loop", [timeline] { timeline->play("out", false); });
    StageDirectionMusic::removeWhenEnds(cutin, "out");
    timeline->play("in", false);
    _root->addChild(cutin, Z_FINISH_CUTIN);
    return true;
}

// Holds the queue until the slash has left the stage, unlike the cut-in. When the stage was not a
// speed clear it ends on the first call.
bool StageLayer_Game::onProductEnemyFinishSlash(ProductQueueData* step)
{
    using enum FinishSlashStep;
    if (step->stepAs<FinishSlashStep>() == Show) {
        if (!_controller->isSpeedClearSuccessed())
            return true;
        Node* slash = LayoutCache::createNodeAndTimeline("stage/ui_05_speed_clear_effect.csb");
        engine::Timeline* timeline = LayoutCache::getTimelineFromNode(slash);
        // The end of "play" is what removes the slash, so one without a timeline is not shown or
        // waited for.
        if (!timeline)
            return true;
        timeline->setOnEvent([](const engine::FrameEvent& event) {
            if (event.name == "se_z")
                SoundUtils::playSe(SE_GAME_ZANGEKI);
        });
        StageDirectionMusic::removeWhenEnds(slash, "play");
        timeline->play("play", false);
        _root->addChild(slash, Z_FINISH_SLASH);
        step->nodes["node"] = slash;
        step->go(AwaitSlash);
        return false;
    }
    if (step->stepAs<FinishSlashStep>() == AwaitSlash) {
        const auto slash = step->nodes.find("node");
        if (slash != step->nodes.end() && StageDirectionMusic::isOnStage(slash->second.get()))
            return false;
        step->go(Done);
    }
    return true;
}

// Fever, pinch and the warning

void StageLayer_Game::setFeverLevel(FeverLevel level)
{
    // Everything below happens once per change of level; repeating the current level does not
    // replay the voice or restart the effects.
    if (level == _controller->getFeverLevel())
        return;
    _controller->setFeverLevel(level);
    const bool fever = level == FeverLevel::Fever;
    _playVoice_fever(fever);
    createActionQueue_BurstSelectTarget(!fever);
    if (fever) {
        for (const engine::Ref<InspirationNode>& target : _board->inspirations)
            target->onTransFeverAction(true);
        setVisualizer();
    }
    _setupBG(false, false);
    // The old front and back go on each change, so at most one of each is shown. On leaving fever
    // the method ends right after this.
    if (_layerFever)
        _layerFever->removeChildByName(FEVER_FRONT_NAME);
    _root->removeChildByName(FEVER_BACK_NAME);
    if (!fever)
        return;
    if (Node* front = _createNode_FeverFront()) {
        if (_layerFever)
            _layerFever->addChild(front, Z_FEVER_FRONT, FEVER_FRONT_NAME);
        if (engine::Timeline* timeline = LayoutCache::getTimelineFromNode(front))
            timeline->play("play", false);
    }
    if (Node* back = _createNode_FeverBack()) {
        _root->addChild(back, Z_FEVER_BACK, FEVER_BACK_NAME);
        if (engine::Timeline* timeline = LayoutCache::getTimelineFromNode(back))
            timeline->play("play", false);
    }
}

// Mode 0 starts the pinch and mode 1 ends it; other values change nothing.
void StageLayer_Game::pinchProduct(int32_t mode)
{
    if (!_layerFever)
        return;
    Node* pinch = _layerFever->getChildByName(PINCH_LAYOUT);
    if (mode == 0) {
        // A pinch already running is left alone, so repeated calls neither restart its loop nor
        // report the change again.
        if (pinch && LayoutCache::getTimelineFromNode(pinch))
            return;
        // One that was made without a timeline does not count as running and is replaced.
        if (pinch)
            pinch->removeFromParent();
        if (Node* made = LayoutCache::createNodeAndTimeline(PINCH_LAYOUT)) {
            _layerFever->addChild(made, 0, PINCH_LAYOUT);
            if (engine::Timeline* timeline = LayoutCache::getTimelineFromNode(made))
                timeline->play("play", true);
        }
        onPinchStatusChange(true);
        return;
    }
    // The end is reported only if a pinch was showing, so a second call with mode 1 does nothing.
    if (mode == 1 && pinch) {
        pinch->removeFromParent();
        onPinchStatusChange(false);
    }
}

// Takes down the old notice first, so it can be called repeatedly with either value. Afterwards at
// most one notice is showing.
void StageLayer_Game::updateEnemyNotice(bool show)
{
    _root->removeChildByName(ENEMY_NOTICE_NAME);
    if (!show)
        return;
    TurnDataManager& chart = _controller->getTurnDataManager();
    const ConstData* data = ConstData::getInstance();
    for (int32_t n = 0; n < chart.getCurrentEnemyActionCount(); ++n) {
        const st_enemy_action* action = chart.getCurrentEnemyAction(n);
        const SkillDataBase* skill = action ? data->getSkillBase(action->id) : nullptr;
        // Actions without a known skill, or whose skill asks for no notice, are passed over.
        if (!skill || skill->ef_notice == 0)
            continue;
        if (Node* notice = LayoutCache::createNodeAndTimeline("skill/attacksign001.csb")) {
            if (engine::Timeline* timeline = LayoutCache::getTimelineFromNode(notice))
                timeline->play("loop", true);
            _root->addChild(notice, Z_ENEMY_NOTICE, ENEMY_NOTICE_NAME);
        }
        // The first skill with a notice settles it: for three actions with ef_notice 0, 1 and 1
        // the loop stops at the second, and a single sign is shown.
        return;
    }
}
