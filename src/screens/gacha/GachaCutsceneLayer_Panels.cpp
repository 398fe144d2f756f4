// The show's sounds, each a fader, and the panels that present a result: the dancer, the comment, the rarity words,
// the new marks and the stars.

#include "screens/gacha/GachaCutsceneLayer.h"

#include "base/sound/SoundPlayer.h"
#include "base/sound/SoundUtils.h"
#include "data/master/ConstData.h"
#include "data/master/records/UnitRecords.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Text.h"
#include "parts/dancers/CharaSprite.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/pemo/nodes/NodeHelpers.h"

using namespace engine;

namespace {

// The values index PANELS, so the two must keep the same order: STARS, 3, has to reach the fourth
// row.
enum PanelKind : int32_t { COMMENT = 0, GET_TEXT = 1, BIG_NEW = 2, STARS = 3 };
constexpr const char* GACHA_FOLDER = "menu/08_gacha/ui_08_gacha/";
// An opacity of 127 still holds a panel in AwaitFaded, while 128 lets it be set up.
constexpr uint8_t OPAQUE_ENOUGH = 128;

// Takes null because a sound may have failed to start or may already have been let go, while its
// fader still runs each frame.
void setVolume(SoundPlayer* player, float volume)
{
    if (player)
        player->setVolume(volume, true);
}

}  // namespace

// Moves the level at a constant rate, measured over the whole way from start to target, and tells
// whether it has arrived. From 0 to 1 over 0.5 seconds, a frame of 0.1 seconds adds 0.2, so it
// takes about five frames.
bool GachaCutsceneLayer::Fader::step(float dt)
{
    // A fade of no length arrives in its first step; this also keeps the division below from
    // dividing by zero.
    if (duration == 0) {
        current = target;
    } else {
        const float stride = (target - start) * dt / duration;
        // A stride that would reach or pass the target lands exactly on it. That keeps the level
        // from overshooting, and it makes the exact float comparison in the return reliable.
        if (std::abs(target - current) > std::abs(stride))
            current += stride;
        else
            current = target;
    }
    return current == target;
}

// Runs the overlay from its command through fade in, a limited stay and fade out. Steps that need
// no waiting follow each other within one frame, up to four; a step that has to wait leaves moved
// false and ends the loop. Nothing here leaves Stopped, so another showing needs the state set
// from outside.
void GachaCutsceneLayer::_runForeshadow(float dt)
{
    using S = ForeshadowStep;
    ForeshadowOverlay& m = _foreshadow;
    Fader& f = _foreshadow.fade;
    m.tick(dt);
    for (int32_t guard = 0; guard < 4; ++guard) {
        bool moved = false;
        switch (m.state()) {
        case S::Reset:
            f = {};
            m.set(S::AwaitCommand);
            moved = true;
            break;
        case S::AwaitCommand:
            if (m.requested() == S::Show || m.requested() == S::Hide) {
                m.goRequested();
                moved = true;
            }
            break;
        case S::Show:
            if (Timeline* timeline =
                    _foreshadow.layout ? LayoutCache::getTimelineFromNode(_foreshadow.layout) : nullptr) {
                timeline->play("zawatuki", true);
                timeline->setSpeed(1.5f);
            }
            if (_foreshadow.layout)
                _foreshadow.layout->setVisible(true);
            f.fadeTo(1, 0.5f);
            m.set(S::FadeIn);
            moved = true;
            break;
        case S::FadeIn:
            // A hide that comes during the fade in is checked before the fader steps, so the
            // overlay turns back without first reaching full opacity.
            if (m.take(S::Hide)) {
                m.set(S::Hide);
                moved = true;
            } else if (f.step(dt)) {
                m.set(S::Shown);
                moved = true;
            }
            break;
        case S::Shown:
            // The overlay goes away by itself once its time here passes 2.1 seconds, even if no
            // hide is ever asked for.
            if (m.requested() == S::Hide || m.time() > 2.1f) {
                // The request was only looked at, not taken. AwaitCommand also accepts Hide, so
                // one left pending could set off a hide of its own after a reset.
                m.dropRequest();
                m.set(S::Hide);
                moved = true;
            }
            break;
        case S::Hide:
            f.fadeTo(0, 0.5f);
            m.set(S::FadeOut);
            moved = true;
            break;
        case S::FadeOut:
            if (f.step(dt)) {
                m.set(S::Hidden);
                moved = true;
            }
            break;
        case S::Hidden:
            if (_foreshadow.layout)
                _foreshadow.layout->setVisible(false);
            m.set(S::Stopped);
            break;
        case S::Stopped: break;
        case S::Start:
            m.set(S::Reset);
            moved = true;
            break;
        }
        if (!moved)
            break;
    }
    // The fader's 0 to 1 becomes an opacity of 0 to 255, cut to a whole number: 0.5 gives 127. The
    // level has to stay within that range for the cast to hold.
    if (_foreshadow.layout && _foreshadow.layout->isVisible())
        _foreshadow.layout->setOpacity(static_cast<uint8_t>(f.current * 255));
}

struct GachaCutsceneLayer::CrowdLook {
    eSE_INDEX cue;
    bool playsFromStart;  // it plays from the start; otherwise it begins as it rises, or as it fades out
    float idleVolume;     // what it fades to from the start, while it waits
    float idleSeconds;
    bool fadesOutFromIdle;  // asked to fade out while it waits, it does
    float riseSeconds;      // to its full volume; at once for none
    float boost;            // what the audience's claps take as it rises, for none 0
    float releaseSeconds;   // held at its full volume once asked to fade out; for none it fades at once
    float fadeOutSeconds;
    int32_t passes;  // how many steps it may take in one frame; it stops as it rises and as it is released
};

// Traced through _runCrowd: it plays from the start, rises to 0.35 in half a second and waits
// there. Rise takes it to 1 in another half second. With no release time, FadeOut leads straight
// to a fade of one second. One pass means that each step takes a frame of its own.
const GachaCutsceneLayer::CrowdLook GachaCutsceneLayer::MURMUR{
    SE_SYS_GCHA_ZAWAWA, true, 0.35f, 0.5f, true, 0.5f, 0, 0, 1.0f, 1};
// Traced through _runCrowd: it makes no sound while idle and ignores a fade out there. Rise starts
// it at full volume and gives the audience a boost of 1.2. Once asked to fade out it holds for one
// second, then fades over two.
const GachaCutsceneLayer::CrowdLook GachaCutsceneLayer::CHEER{
    SE_SYS_GCHA_CHEER, false, 0, 0, false, 0, 1.2f, 1.0f, 2.0f, 4};

// Drives both crowd sounds through one set of steps, with the differences read from look. The
// volume is handed to the player once, after the passes, so only the level the last pass left is
// heard.
void GachaCutsceneLayer::_runCrowd(CrowdSound& sound, const CrowdLook& look, float dt)
{
    using S = CrowdStep;
    Fader& f = sound.fade;
    // Starts a sound that did not play from the start, unless it already has a player. Both Rise
    // and FadeOut call it, and the check keeps the second call from playing the cue twice.
    const auto play = [&sound, &look] {
        if (!look.playsFromStart && !sound.player)
            sound.player = SoundUtils::playSe(look.cue);
    };
    const S released = look.releaseSeconds > 0 ? S::Release : S::FadeOut;
    sound.tick(dt);
    for (int32_t pass = 0; pass < look.passes; ++pass) {
        const S before = sound.state();
        switch (sound.state()) {
        case S::Start:
            if (look.playsFromStart)
                sound.player = SoundUtils::playSe(look.cue);
            f = {};
            f.fadeTo(look.idleVolume, look.idleSeconds);
            sound.set(S::Idle);
            break;
        case S::Idle:
            if (sound.requested() == S::Rise || (look.fadesOutFromIdle && sound.requested() == S::FadeOut))
                sound.goRequested();
            else
                f.step(dt);
            break;
        case S::Rise:
            play();
            f.fadeTo(1.0f, look.riseSeconds);
            // With no rise time the fader steps here, so that the frame that starts the sound
            // already sets it to full volume. The loop stops at Rising, and without this step that
            // frame would still carry the idle level.
            if (look.riseSeconds == 0)
                f.step(dt);
            sound.set(S::Rising);
            break;
        case S::Rising:
            // Written in each frame spent rising. The cheer's fader has already arrived by then,
            // so it gives its boost in a single frame.
            if (look.boost > 0)
                _audience.boost = look.boost;
            if (sound.take(S::FadeOut))
                sound.set(released);
            else if (f.step(dt))
                sound.set(S::Hold);
            break;
        case S::Hold:
            if (sound.take(S::FadeOut))
                sound.set(released);
            break;
        case S::Release:
            if (sound.time() > look.releaseSeconds)
                sound.set(S::FadeOut);
            break;
        case S::FadeOut:
            play();
            f.fadeTo(0, look.fadeOutSeconds);
            sound.set(S::FadingOut);
            break;
        case S::FadingOut:
            if (f.step(dt))
                sound.set(S::Stop);
            break;
        case S::Stop:
            if (sound.player)
                sound.player->requestStop();
            // Dropping the pointer keeps the volume call at the end from reaching a player that
            // was just asked to stop.
            sound.player = nullptr;
            sound.set(S::Stopped);
            break;
        case S::Stopped: break;
        }
        // Ends the frame when nothing changed, or on entering Rising or the release step, whatever
        // passes remain. A cheer with Rise already requested goes Start, Idle, Rise in three
        // passes and is first handled as Rising in the next frame.
        if (sound.state() == before || sound.is(S::Rising) || sound.is(released))
            break;
    }
    setVolume(sound.player, f.current);
}

// Plays the opening sound and, when it was begun by Play, lets the show's clock follow it. Four
// passes are enough to go from Start through Reset and AwaitCommand to Play in one frame when the
// request is already there.
void GachaCutsceneLayer::_runIntroMusic(float dt)
{
    using S = IntroStep;
    IntroMusic& m = _intro;
    Fader& f = _intro.fade;
    m.tick(dt);
    const int32_t id = _handle.id();
    const auto start = [this, id] {
        // Set before the player is known, so a sound that failed to start is not tried again by
        // Release. Playing then finds no player and goes to Stopped.
        _intro.started = true;
        _intro.player = SoundUtils::playSe(SE_SYS_GCHA_1ST);
        if (!_intro.player)
            return;
        // The player may end after the scene: its callback asks the registry whether the scene still lives.
        _intro.player->setPlayEndCallback([id] {
            GachaCutsceneLayer* self = Pemo::Handler<GachaCutsceneLayer>::find(id);
            if (!self)
                return;
            // The clock must let go before the player is cleared, since the comparison needs the
            // old pointer. It lets go only if it still follows this sound; _runGachaMusic may have
            // given it another.
            if (self->_clock.followed == self->_intro.player)
                self->_clock.followed = nullptr;
            self->_intro.player = nullptr;
        });
    };
    for (int32_t guard = 0; guard < 4; ++guard) {
        const S before = m.state();
        switch (m.state()) {
        case S::Reset:
            _intro.started = false;
            f.current = 1;
            m.set(S::AwaitCommand);
            break;
        case S::AwaitCommand:
            if (m.requested() == S::Play || m.requested() == S::Release)
                m.goRequested();
            break;
        case S::Play:
            if (!_intro.started) {
                start();
                _clock.followed = _intro.player;
                // Keeps the clock's reading at the moment the music begins, with the fraction
                // dropped, so that music time can be related to show time.
                _clock.musicOffset = static_cast<int64_t>(_clock.time);
            }
            m.set(S::Playing);
            break;
        case S::Playing:
            if (m.requested() == S::Release || m.requested() == S::FadeOut)
                m.goRequested();
            else if (!_intro.player)
                m.set(S::Stopped);
            break;
        // Can be reached straight from AwaitCommand. The sound is then started here but the clock
        // is not tied to it, unlike in Play.
        case S::Release:
            if (!_intro.started)
                start();
            if (_clock.followed && _clock.followed == _intro.player)
                _clock.followed = nullptr;
            m.set(S::Releasing);
            break;
        case S::Releasing:
            // Without a fade out request the sound keeps its level until 1.5 seconds have passed,
            // then fades for another 1.5, so it is silent about three seconds after its release.
            if (m.requested() == S::FadeOut || m.time() > 1.5f) {
                m.dropRequest();
                m.set(S::FadeOut);
            }
            break;
        case S::FadeOut:
            f.fadeTo(0, 1.5f);
            m.set(S::FadingOut);
            break;
        case S::FadingOut:
            if (f.step(dt))
                m.set(S::Stopped);
            break;
        case S::Stopped: break;
        case S::Start: m.set(S::Reset); break;
        }
        if (m.state() == before)
            break;
    }
    setVolume(_intro.player, f.current);
}

// Starts the background music a second after it is asked for and fades it in over two. There is no
// loop, so it takes at most one step per frame. Settle is looked at only in FadeIn and Playing.
void GachaCutsceneLayer::_runGachaMusic(float dt)
{
    using S = MusicStep;
    GachaMusic& m = _gachaMusic;
    Fader& f = _gachaMusic.fade;
    m.tick(dt);
    switch (m.state()) {
    case S::Reset:
        f = {};
        m.set(S::AwaitCommand);
        break;
    case S::AwaitCommand:
        if (m.take(S::Delay))
            m.set(S::Delay);
        break;
    case S::Delay:
        if (m.time() > 1.0f)
            m.set(S::Play);
        break;
    case S::Play:
        if (m.time() <= 0)
            break;
        _gachaMusic.player = SoundUtils::playBgm(BGM_GACHA, false, true, 0);
        // Takes the clock over from whatever it followed. The intro compares pointers before it
        // clears this, so its later release or end does not detach the clock from this music.
        _clock.followed = _gachaMusic.player;
        _clock.musicOffset = static_cast<int64_t>(_clock.time);
        f = {};
        f.fadeTo(1.0f, 2.0f);
        m.set(S::FadeIn);
        break;
    case S::FadeIn:
        if (m.take(S::Settle))
            m.set(S::Settle);
        else if (f.step(dt))
            m.set(S::Playing);
        break;
    case S::Playing:
        if (m.take(S::Settle))
            m.set(S::Settle);
        break;
    case S::Settle:
        if (_gachaMusic.player)
            f.current = 1.0f;
        m.set(S::Settled);
        break;
    case S::Settled: break;
    case S::Start: m.set(S::Reset); break;
    }
    setVolume(_gachaMusic.player, f.current);
}

// The dancer on stage

void GachaCutsceneLayer::_runPerformer(float dt)
{
    if (!_performer.chara) {
        _performer.chara = CharaSprite::create();
        // The sprite has no parent yet and is taken off its parent whenever it changes place, so
        // something else has to keep it alive.
        _retainer.retain(_performer.chara);
        _performer.chara->setPosition(0, 43);
        _performer.chara->setScale(2.0f);
        _performer.chara->setVisible(false);
    }
    if (_performer.wantedPlace != _performer.place) {
        // Noted before the holder is looked up. For a place without a holder, or one that is not
        // found, the sprite stays where it was, and nothing more is tried until another place is
        // wanted.
        _performer.place = _performer.wantedPlace;
        const char* holder = _performer.place == 1   ? "/Node/pq_CharaNode"
                             : _performer.place == 2 ? "/Node/CharaSoulNode/pq_CharaNode"
                                                     : nullptr;
        if (Node* parent = holder ? _find(holder) : nullptr) {
            _performer.chara->removeFromParent(false);
            parent->addChild(_performer.chara);
        }
    }
    using S = PerformerStep;
    CharaPerformer& m = _performer;
    m.tick(dt);
    // Taken ahead of the switch, so a new result restarts the dancer from whatever step it is in.
    if (m.take(S::Appear))
        m.set(S::Appear);
    switch (m.state()) {
    case S::Appear:
        _performer.chara->setup(_current.unitId);
        _performer.chara->setVisible(true);
        m.set(S::Jump);
        break;
    case S::Jump:
    case S::TakeOff:
        _performer.chara->playAnime("jump_2", true, 1.0f);
        // Jump and TakeOff share the animation but wait for different things, so the state has to
        // be read before it is replaced.
        m.set(m.is(S::Jump) ? S::AwaitLanding : S::AwaitDone);
        break;
    case S::AwaitLanding:
        if (_performer.landed)
            m.set(S::Stand);
        break;
    case S::Stand:
    case S::StandAgain:
        _performer.chara->playAnime("wait", true, 1.0f);
        m.set(m.is(S::Stand) ? S::AwaitLandingAgain : S::AwaitTakeOff);
        break;
    case S::AwaitLandingAgain:
        if (_performer.landedAgain)
            m.set(S::StandAgain);
        break;
    case S::AwaitTakeOff:
        if (_performer.tookOff)
            m.set(S::TakeOff);
        break;
    case S::AwaitDone:
        if (_performer.done)
            m.set(S::Hide);
        break;
    case S::Hide:
        _performer.chara->setVisible(false);
        m.set(S::Gone);
        break;
    case S::Gone: break;
    // Begins as Gone, so the dancer stays hidden until the first Appear.
    case S::Start: m.set(S::Gone); break;
    }
}

// Panels

struct GachaCutsceneLayer::PanelLook {
    const char* node;  // what must have faded before it comes again, and what it hides
    void (GachaCutsceneLayer::*setUp)(Panel& panel);
    const char* loop;         // what it plays once it is in; null when it stands
    bool showsWithLoop;       // its node shows again as the loop begins
    bool staysOnShow;         // asked to come while it stands, it stays
    bool closesWithSequence;  // it plays a closing, whose end hides its holder
};

// One row for each PanelKind, in its order. Only the comment ignores a show while it stands, and
// only the stars have a closing animation that ends by itself.
const GachaCutsceneLayer::PanelLook GachaCutsceneLayer::PANELS[] = {
    {"pq_CharaComment", &GachaCutsceneLayer::_setUpComment, "rhythm", false, true, false},
    {"/Node/pq_GetText", &GachaCutsceneLayer::_setUpGetText, "animation1", true, false, false},
    {"pq_BigNew", &GachaCutsceneLayer::_setUpBigNew, nullptr, false, false, false},
    {"pq_RarityStar", &GachaCutsceneLayer::_setUpStars, nullptr, false, false, true},
};

void GachaCutsceneLayer::_runPanels(float dt)
{
    _runPanel(_comment, PANELS[COMMENT], dt);
    _runPanel(_getText, PANELS[GET_TEXT], dt);
    _runNewMark();
    _runPanel(_bigNew, PANELS[BIG_NEW], dt);
    _runPanel(_stars, PANELS[STARS], dt);
}

// Starts the entry animation and hands its timeline to the panel's sequence. _runPanel later asks
// that sequence whether the entry has ended, and plays the loop on the same timeline.
void GachaCutsceneLayer::_showPanel(Panel& panel, const std::string& path)
{
    if (Node* node = _find(path)) {
        if (Timeline* timeline = LayoutCache::getTimelineFromNode(node)) {
            panel.sequence.resetSequenceTimeline(timeline, "animation0");
            timeline->play("animation0");
        }
        node->setVisible(true);
    }
}

void GachaCutsceneLayer::_setUpComment(Panel& panel)
{
    const UnitDataBase* unit = ConstData::getInstance()->getUnitBase(_current.unitId);
    if (panel.voice)
        panel.voice->requestStop();
    // Cleared even when no unit is found, so the panel does not keep pointing at the voice it just
    // stopped.
    panel.voice = nullptr;
    auto* text = dynamic_cast<Text*>(_find("pq_SkillDiscription"));
    if (unit) {
        panel.voice = SoundUtils::playVoice(VC_SYS_GET, unit->voice_id);
        if (text)
            text->setString(unit->textData.flavor_text);
    } else if (text) {
        text->setString("(no data)");
    }
    if (Node* controller = _find("pq_CharaComment/VisibilityController"))
        controller->setVisible(!(unit && unit->is_collabo));
    _showPanel(panel, "/Node/pq_CharaComment");
}

void GachaCutsceneLayer::_setUpGetText(Panel& panel)
{
    const int32_t rarity = _current.rarity;
    // The sprites are looked up and changed only when the rarity differs from the last one shown.
    // Rarity 2 and 3 have a picture each, 4 and 5 share one, and any other, such as 1, hides both
    // sprites.
    if (rarity != panel.shownRarity) {
        panel.shownRarity = rarity;
        const char* frame = rarity == 2                  ? "08_rare.png"
                            : rarity == 3                ? "08_rare_s.png"
                            : rarity >= 4 && rarity <= 5 ? "08_rare_ss.png"
                                                         : nullptr;
        for (const char* path : {"/Node/pq_GetText/VisibilityController/pq_GetText_e",
                                 "/Node/pq_GetText/VisibilityController/pq_GetText"}) {
            auto* sprite = dynamic_cast<Sprite*>(_find(path));
            if (!sprite)
                continue;
            if (frame)
                Pemo::setSpriteFrameByNameSafely(sprite, std::string(GACHA_FOLDER) + frame);
            sprite->setVisible(frame != nullptr);
        }
    }
    _showPanel(panel, "/Node/pq_GetText");
}

void GachaCutsceneLayer::_setUpBigNew(Panel& panel)
{
    _showPanel(panel, "/Node/pq_BigNew");
    if (Node* controller = _find("/Node/pq_BigNew/VisibilityController"))
        controller->setVisible(_current.rarity >= 2 && _current.rarity <= 5 ? false : _current.isNew);
}

void GachaCutsceneLayer::_setUpStars(Panel& panel)
{
    // The old stars come off first, since the same layout may be chosen again and must not be
    // added while it still has a parent.
    if (_stars.shown)
        _stars.shown->removeFromParent(false);
    const int32_t rarity = _current.rarity;
    // Rarity 2 to 5 picks entries 1 to 4 and anything else entry 0, so _starLayouts needs at least
    // five entries. The entry may be null, in which case only the holder is shown.
    _stars.shown = _starLayouts[rarity >= 2 && rarity <= 5 ? static_cast<size_t>(rarity - 1) : 0];
    Node* holder = _find("pq_RarityStar");
    if (_stars.shown && holder) {
        _stars.shown->setVisible(true);
        holder->addChild(_stars.shown);
        Pemo::processAllNodesWhichHasTargetAnim(_stars.shown, "rank_01_getin", [&panel](Node* node) {
            if (Timeline* timeline = LayoutCache::getTimelineFromNode(node)) {
                panel.sequence.resetSequenceTimeline(timeline, "rank_01_getin");
                timeline->play("rank_01_getin");
            }
        });
    }
    if (holder)
        holder->setVisible(true);
}

// Takes a panel through setting up, entering, standing, closing and being taken off. A Show that
// finds it in Closing goes through TakeOff, Off and AwaitFaded to SetUp in four passes. The
// command stays pending all the way, because each of these steps needs it or leaves it alone, and
// Entering finally clears it.
void GachaCutsceneLayer::_runPanel(Panel& panel, const PanelLook& look, float dt)
{
    using S = PanelStep;
    panel.tick(dt);
    for (int32_t guard = 0; guard < 4; ++guard) {
        const S before = panel.state();
        switch (panel.state()) {
        case S::AwaitFaded: {
            Node* node = _find(look.node);
            // Waits while the node's opacity is below 128; a node that is not found does not hold
            // the panel back.
            if (node && node->getOpacity() < OPAQUE_ENOUGH)
                break;
            panel.set(S::SetUp);
            break;
        }
        case S::SetUp:
            (this->*look.setUp)(panel);
            panel.set(S::Entering);
            break;
        case S::Entering:
            // This is the Show that brought the panel in, or a repeat of it. Left pending, it
            // would count as a new command and cut the entry short.
            if (panel.command == PanelCommand::Show)
                panel.command = PanelCommand::None;
            // A Hide during the entry skips the rest of it: Entering, In, Standing and Close all
            // pass in this frame, and Closing drops the Hide in the next.
            if (panel.sequence.isEndSequence() || panel.command != PanelCommand::None)
                panel.set(S::In);
            break;
        case S::In:
            if (Timeline* timeline = look.loop ? panel.sequence.getTimeline() : nullptr)
                timeline->play(look.loop, true);
            if (Node* node = look.showsWithLoop ? _find(look.node) : nullptr)
                node->setVisible(true);
            panel.set(S::Standing);
            break;
        case S::Standing:
            // A panel that does not stay keeps the Show pending, closes, and is set up again with
            // the current result.
            if (look.staysOnShow && panel.command == PanelCommand::Show)
                panel.command = PanelCommand::None;
            if (panel.command != PanelCommand::None)
                panel.set(S::Close);
            break;
        case S::Close:
            if (look.closesWithSequence && _stars.shown) {
                Pemo::processAllNodesWhichHasTargetAnim(_stars.shown, "rank_01_getin", [&panel](Node* node) {
                    if (Timeline* timeline = LayoutCache::getTimelineFromNode(node)) {
                        panel.sequence.resetSequenceTimeline(timeline, "rank_01_closing");
                        timeline->play("rank_01_closing");
                    }
                });
            }
            panel.set(S::Closing);
            break;
        case S::Closing:
            if (panel.command == PanelCommand::Hide)
                panel.command = PanelCommand::None;
            // The stars move on when their closing animation ends. The other panels wait here
            // until the next Show, so it is that Show which has them taken off before they return.
            if (panel.command != PanelCommand::None || (look.closesWithSequence && panel.sequence.isEndSequence()))
                panel.set(S::TakeOff);
            break;
        case S::TakeOff:
            if (look.closesWithSequence) {
                if (Node* holder = _find(look.node))
                    holder->setVisible(false);
            } else if (Node* node = _find(look.node)) {
                if (Timeline* timeline = LayoutCache::getTimelineFromNode(node)) {
                    panel.sequence.resetSequenceTimeline(timeline, "animation0");
                    // Puts the entry animation back at its beginning, ready for the next time the
                    // panel is shown.
                    timeline->pauseAtStart("animation0");
                }
                node->setVisible(false);
            }
            panel.set(S::Off);
            break;
        case S::Off:
            if (panel.command == PanelCommand::Hide)
                panel.command = PanelCommand::None;
            if (panel.command != PanelCommand::None)
                panel.set(S::AwaitFaded);
            break;
        // The first run goes through Close, so a panel begins on its way out and needs a Show to
        // appear.
        case S::Start: panel.set(S::Close); break;
        }
        if (panel.state() == before)
            break;
    }
}

// Keeps the small new mark in line with the current result. Visibility is worked out again in
// every frame, so it follows a change of result without a new command.
void GachaCutsceneLayer::_runNewMark()
{
    // Zero means no command; any other value is used up here and stays in newMark until the next
    // one. Only 2 allows the mark to show.
    if (_bigNew.newMarkCommand != 0)
        _bigNew.newMark = std::exchange(_bigNew.newMarkCommand, 0);
    // Looked up until it is found, then kept.
    if (!_bigNew.newNode)
        _bigNew.newNode = _tryFind("pq_new");
    if (_bigNew.newNode)
        _bigNew.newNode->setVisible(_bigNew.newMark == 2 && _current.isNew && _current.rarity >= 2 &&
                                    _current.rarity <= 5);
}
