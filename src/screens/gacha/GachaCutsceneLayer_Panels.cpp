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

enum PanelKind : int32_t { COMMENT = 0, GET_TEXT = 1, BIG_NEW = 2, STARS = 3 };
/// A panel's steps: it waits for the one before it to fade, sets itself up, comes in, stands, closes and goes; a
/// command to show or hide moves it on.
enum PanelState : int32_t {
    PANEL_AWAIT_FADED = 1,
    PANEL_SET_UP = 3,
    PANEL_ENTERING = 4,
    PANEL_IN = 5,
    PANEL_STANDING = 6,
    PANEL_CLOSE = 7,
    PANEL_CLOSING = 8,
    PANEL_TAKE_OFF = 9,
    PANEL_OFF = 10,
};
constexpr const char* GACHA_FOLDER = "menu/08_gacha/ui_08_gacha/";
constexpr uint8_t OPAQUE_ENOUGH = 128;

void setVolume(SoundPlayer* player, float volume)
{
    if (player)
        player->setVolume(volume, true);
}

}  // namespace

bool GachaCutsceneLayer::Fader::step(float dt)
{
    if (duration == 0) {
        current = target;
    } else {
        const float stride = (target - start) * dt / duration;
        if (std::abs(target - current) > std::abs(stride))
            current += stride;
        else
            current = target;
    }
    return current == target;
}

void GachaCutsceneLayer::_runForeshadow(float dt)
{
    SmallMachine& m = _foreshadow;
    Fader& f = _foreshadow.fade;
    m.tick(dt);
    for (int32_t guard = 0; guard < 4; ++guard) {
        bool moved = false;
        switch (m.state()) {
        case 1:
            f = {};
            m.set(2);
            moved = true;
            break;
        case 2:
            if (m.command == 3 || m.command == 7) {
                m.set(std::exchange(m.command, 0));
                moved = true;
            }
            break;
        case 3:
            if (Timeline* timeline =
                    _foreshadow.layout ? LayoutCache::getTimelineFromNode(_foreshadow.layout) : nullptr) {
                timeline->play("zawatuki", true);
                timeline->setSpeed(1.5f);
            }
            if (_foreshadow.layout)
                _foreshadow.layout->setVisible(true);
            f.fadeTo(1, 0.5f);
            m.set(4);
            moved = true;
            break;
        case 4:
            if (m.command == 7) {
                m.command = 0;
                m.set(7);
                moved = true;
            } else if (f.step(dt)) {
                m.set(6);
                moved = true;
            }
            break;
        case 6:
            if (m.command == 7 || m.time() > 2.1f) {
                m.command = 0;
                m.set(7);
                moved = true;
            }
            break;
        case 7:
            f.fadeTo(0, 0.5f);
            m.set(8);
            moved = true;
            break;
        case 8:
            if (f.step(dt)) {
                m.set(9);
                moved = true;
            }
            break;
        case 9:
            if (_foreshadow.layout)
                _foreshadow.layout->setVisible(false);
            m.set(10);
            break;
        case 10: break;
        default:
            m.set(1);
            moved = true;
            break;
        }
        if (!moved)
            break;
    }
    if (_foreshadow.layout && _foreshadow.layout->isVisible())
        _foreshadow.layout->setOpacity(static_cast<uint8_t>(f.current * 255));
}

void GachaCutsceneLayer::_runMurmur(float dt)
{
    SmallMachine& m = _murmur;
    Fader& f = _murmur.fade;
    m.tick(dt);
    switch (m.state()) {
    case 2:
        if (m.command == 3 || m.command == 7)
            m.set(std::exchange(m.command, 0));
        else
            f.step(dt);
        break;
    case 3:
        f.fadeTo(1.0f, 0.5f);
        m.set(4);
        break;
    case 4:
        if (m.command == 7)
            m.set(std::exchange(m.command, 0));
        else if (f.step(dt))
            m.set(6);
        break;
    case 6:
        if (m.command == 7)
            m.set(std::exchange(m.command, 0));
        break;
    case 7:
        f.fadeTo(0, 1.0f);
        m.set(8);
        break;
    case 8:
        if (f.step(dt))
            m.set(9);
        break;
    case 9:
        if (_murmur.player)
            _murmur.player->requestStop();
        _murmur.player = nullptr;
        m.set(10);
        break;
    case 10: break;
    default:
        _murmur.player = SoundUtils::playSe(SE_SYS_GCHA_ZAWAWA);
        f = {};
        f.fadeTo(0.35f, 0.5f);
        m.set(2);
        break;
    }
    setVolume(_murmur.player, f.current);
}

void GachaCutsceneLayer::_runCheer(float dt)
{
    SmallMachine& m = _cheer;
    Fader& f = _cheer.fade;
    m.tick(dt);
    for (int32_t guard = 0; guard < 4; ++guard) {
        const int32_t before = m.state();
        switch (m.state()) {
        case 1:
            f = {};
            m.set(2);
            break;
        case 2:
            if (m.command == 3 || m.command == 4) {
                m.command = 0;
                m.set(4);
            }
            break;
        case 4:
            if (!_cheer.player)
                _cheer.player = SoundUtils::playSe(SE_SYS_GCHA_CHEER);
            f = {1, 1, 1, 0};
            m.set(5);
            break;
        case 5:
            _audience.boost = 1.2f;
            if (m.command == 8) {
                m.command = 0;
                m.set(8);
            } else {
                m.set(7);
            }
            break;
        case 7:
            if (m.command == 8) {
                m.command = 0;
                m.set(8);
            }
            break;
        case 8:
            if (m.time() > 1.0f)
                m.set(9);
            break;
        case 9:
            if (!_cheer.player)
                _cheer.player = SoundUtils::playSe(SE_SYS_GCHA_CHEER);
            f.fadeTo(0, 2.0f);
            m.set(10);
            break;
        case 10:
            if (f.step(dt))
                m.set(11);
            break;
        case 11:
            if (_cheer.player)
                _cheer.player->requestStop();
            _cheer.player = nullptr;
            m.set(12);
            break;
        case 12: break;
        default: m.set(1); break;
        }
        if (m.state() == before || m.state() == 5 || m.state() == 8)
            break;
    }
    setVolume(_cheer.player, f.current);
}

void GachaCutsceneLayer::_runIntroMusic(float dt)
{
    SmallMachine& m = _intro;
    Fader& f = _intro.fade;
    m.tick(dt);
    const int32_t id = _handle.id();
    const auto start = [this, id] {
        _intro.started = true;
        _intro.player = SoundUtils::playSe(SE_SYS_GCHA_1ST);
        if (!_intro.player)
            return;
        // The player may end after the scene: its callback asks the registry whether the scene still lives.
        _intro.player->setPlayEndCallback([id] {
            GachaCutsceneLayer* self = Pemo::Handler<GachaCutsceneLayer>::find(id);
            if (!self)
                return;
            if (self->_clock.followed == self->_intro.player)
                self->_clock.followed = nullptr;
            self->_intro.player = nullptr;
        });
    };
    for (int32_t guard = 0; guard < 4; ++guard) {
        const int32_t before = m.state();
        switch (m.state()) {
        case 1:
            _intro.started = false;
            f.current = 1;
            m.set(2);
            break;
        case 2:
            if (m.command == 3 || m.command == 5)
                m.set(std::exchange(m.command, 0));
            break;
        case 3:
            if (!_intro.started) {
                start();
                _clock.followed = _intro.player;
                _clock.musicOffset = static_cast<int64_t>(_clock.time);
            }
            m.set(4);
            break;
        case 4:
            if (m.command == 5 || m.command == 7)
                m.set(std::exchange(m.command, 0));
            else if (!_intro.player)
                m.set(9);
            break;
        case 5:
            if (!_intro.started)
                start();
            if (_clock.followed && _clock.followed == _intro.player)
                _clock.followed = nullptr;
            m.set(6);
            break;
        case 6:
            if (m.command == 7 || m.time() > 1.5f) {
                m.command = 0;
                m.set(7);
            }
            break;
        case 7:
            f.fadeTo(0, 1.5f);
            m.set(8);
            break;
        case 8:
            if (f.step(dt))
                m.set(9);
            break;
        case 9: break;
        default: m.set(1); break;
        }
        if (m.state() == before)
            break;
    }
    setVolume(_intro.player, f.current);
}

void GachaCutsceneLayer::_runGachaMusic(float dt)
{
    SmallMachine& m = _gachaMusic;
    Fader& f = _gachaMusic.fade;
    m.tick(dt);
    switch (m.state()) {
    case 1:
        f = {};
        m.set(2);
        break;
    case 2:
        if (m.command == 3) {
            m.command = 0;
            m.set(3);
        }
        break;
    case 3:
        if (m.time() > 1.0f)
            m.set(4);
        break;
    case 4:
        if (m.time() <= 0)
            break;
        _gachaMusic.player = SoundUtils::playBgm(BGM_GACHA, false, true, 0);
        _clock.followed = _gachaMusic.player;
        _clock.musicOffset = static_cast<int64_t>(_clock.time);
        f = {};
        f.fadeTo(1.0f, 2.0f);
        m.set(5);
        break;
    case 5:
        if (m.command == 8) {
            m.command = 0;
            m.set(8);
        } else if (f.step(dt)) {
            m.set(7);
        }
        break;
    case 7:
        if (m.command == 8) {
            m.command = 0;
            m.set(8);
        }
        break;
    case 8:
        if (_gachaMusic.player)
            f.current = 1.0f;
        m.set(9);
        break;
    case 9: break;
    default: m.set(1); break;
    }
    setVolume(_gachaMusic.player, f.current);
}

// The dancer on stage

void GachaCutsceneLayer::_runPerformer(float dt)
{
    if (!_performer.chara) {
        _performer.chara = CharaSprite::create();
        _retainer.retain(_performer.chara);
        _performer.chara->setPosition(0, 43);
        _performer.chara->setScale(2.0f);
        _performer.chara->setVisible(false);
    }
    if (_performer.wantedPlace != _performer.place) {
        _performer.place = _performer.wantedPlace;
        const char* holder = _performer.place == 1   ? "/Node/pq_CharaNode"
                             : _performer.place == 2 ? "/Node/CharaSoulNode/pq_CharaNode"
                                                     : nullptr;
        if (Node* parent = holder ? _find(holder) : nullptr) {
            _performer.chara->removeFromParent(false);
            parent->addChild(_performer.chara);
        }
    }
    SmallMachine& m = _performer;
    m.tick(dt);
    if (m.command == 3) {
        m.command = 0;
        m.set(3);
    }
    switch (m.state()) {
    case 3:
        _performer.chara->setup(_current.unitId);
        _performer.chara->setVisible(true);
        m.set(4);
        break;
    case 4:
    case 10:
        _performer.chara->playAnime("jump_2", true, 1.0f);
        m.set(m.state() + 1);
        break;
    case 5:
        if (_performer.landed)
            m.set(6);
        break;
    case 6:
    case 8:
        _performer.chara->playAnime("wait", true, 1.0f);
        m.set(m.state() + 1);
        break;
    case 7:
        if (_performer.landedAgain)
            m.set(8);
        break;
    case 9:
        if (_performer.tookOff)
            m.set(10);
        break;
    case 11:
        if (_performer.done)
            m.set(12);
        break;
    case 12:
        _performer.chara->setVisible(false);
        m.set(13);
        break;
    case 13: break;
    default: m.set(13); break;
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
    if (_stars.shown)
        _stars.shown->removeFromParent(false);
    const int32_t rarity = _current.rarity;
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

void GachaCutsceneLayer::_runPanel(Panel& panel, const PanelLook& look, float dt)
{
    panel.tick(dt);
    for (int32_t guard = 0; guard < 4; ++guard) {
        const int32_t before = panel.state();
        switch (panel.state()) {
        case PANEL_AWAIT_FADED: {
            Node* node = _find(look.node);
            if (node && node->getOpacity() < OPAQUE_ENOUGH)
                break;
            panel.set(PANEL_SET_UP);
            break;
        }
        case PANEL_SET_UP:
            (this->*look.setUp)(panel);
            panel.set(PANEL_ENTERING);
            break;
        case PANEL_ENTERING:
            if (panel.command == PANEL_SHOW)
                panel.command = 0;
            if (panel.sequence.isEndSequence() || panel.command != 0)
                panel.set(PANEL_IN);
            break;
        case PANEL_IN:
            if (Timeline* timeline = look.loop ? panel.sequence.getTimeline() : nullptr)
                timeline->play(look.loop, true);
            if (Node* node = look.showsWithLoop ? _find(look.node) : nullptr)
                node->setVisible(true);
            panel.set(PANEL_STANDING);
            break;
        case PANEL_STANDING:
            if (look.staysOnShow && panel.command == PANEL_SHOW)
                panel.command = 0;
            if (panel.command != 0)
                panel.set(PANEL_CLOSE);
            break;
        case PANEL_CLOSE:
            if (look.closesWithSequence && _stars.shown) {
                Pemo::processAllNodesWhichHasTargetAnim(_stars.shown, "rank_01_getin", [&panel](Node* node) {
                    if (Timeline* timeline = LayoutCache::getTimelineFromNode(node)) {
                        panel.sequence.resetSequenceTimeline(timeline, "rank_01_closing");
                        timeline->play("rank_01_closing");
                    }
                });
            }
            panel.set(PANEL_CLOSING);
            break;
        case PANEL_CLOSING:
            if (panel.command == PANEL_HIDE)
                panel.command = 0;
            if (panel.command != 0 || (look.closesWithSequence && panel.sequence.isEndSequence()))
                panel.set(PANEL_TAKE_OFF);
            break;
        case PANEL_TAKE_OFF:
            if (look.closesWithSequence) {
                if (Node* holder = _find(look.node))
                    holder->setVisible(false);
            } else if (Node* node = _find(look.node)) {
                if (Timeline* timeline = LayoutCache::getTimelineFromNode(node)) {
                    panel.sequence.resetSequenceTimeline(timeline, "animation0");
                    timeline->pauseAtStart("animation0");
                }
                node->setVisible(false);
            }
            panel.set(PANEL_OFF);
            break;
        case PANEL_OFF:
            if (panel.command == PANEL_HIDE)
                panel.command = 0;
            if (panel.command != 0)
                panel.set(PANEL_AWAIT_FADED);
            break;
        default: panel.set(PANEL_CLOSE); break;
        }
        if (panel.state() == before)
            break;
    }
}

void GachaCutsceneLayer::_runNewMark()
{
    if (_bigNew.newMarkCommand != 0)
        _bigNew.newMark = std::exchange(_bigNew.newMarkCommand, 0);
    if (!_bigNew.newNode)
        _bigNew.newNode = _tryFind("pq_new");
    if (_bigNew.newNode)
        _bigNew.newNode->setVisible(_bigNew.newMark == 2 && _current.isNew && _current.rarity >= 2 &&
                                    _current.rarity <= 5);
}
