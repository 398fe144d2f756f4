// The show's main state machine: the intro and its foreshadowing, the rarity cut-in, the capsules, each result's
// presentation, and the result list with drawing again.

#include "screens/accessory/AccessoryLayer.h"
#include "screens/gacha/GachaCutsceneLayer.h"
#include "screens/gacha/GachaVendingmachineLayer.h"

#include "base/sound/SoundUtils.h"
#include "base/text/FormatText.h"
#include "base/text/SystemMessage.h"
#include "data/account/AccountData.h"
#include "data/master/ConstData.h"
#include "data/master/records/AccessoryRecords.h"
#include "data/master/records/UnitRecords.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Random.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"
#include "shell/scene/CustomSceneManager.h"
#include "ui/chrome/TitleBand.h"
#include "ui/dialogs/DialogResult.h"
#include "ui/icons/chara/CharaIconNode.h"
#include "ui/icons/objects/AccessoryIconNode.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/pemo/nodes/NodeHelpers.h"
#include "ui/pemo/rewards/AccessoryIcon.h"
#include "ui/pemo/text/Names.h"
#include "ui/pemo/text/PicturePaths.h"
#include "ui/pemo/touch/TouchCovers.h"

using namespace engine;

namespace {

constexpr int32_t MESSAGE_PIECES = 60020;
constexpr int32_t MESSAGE_BONUS_GACHA = 60030;
constexpr int32_t ACCESSORY_SALE = 3;  // the accessory scene's mode
constexpr int32_t SCREEN_VARIANT_NAME = 1;
constexpr int32_t COLUMNS = 5;
constexpr float ICON_STEP = 112;
constexpr float ICON_SCALE = 0.84f;  // so that icons of 128 points sit apart at that step
constexpr const char* GACHA_FOLDER = "menu/08_gacha/ui_08_gacha/";

void setText(Node* node, const std::string& text)
{
    if (auto* label = dynamic_cast<Text*>(node))
        label->setString(text);
}

}  // namespace

void GachaCutsceneLayer::_setState(int32_t state)
{
    if (_machine.state != state)
        _machine.time = 0;
    _machine.state = state;
}

bool GachaCutsceneLayer::_waitBeat(bool tapped, int32_t bar, int32_t division, int32_t step) const
{
    return !tapped && !catchTheBeat(8, bar, division, step);
}

void GachaCutsceneLayer::_sequence(Pemo::ChainedSequence& sequence, const std::string& animation, bool loop)
{
    Timeline* timeline =
        &sequence == &_machine.cutin ? _timelineOf("pq_CutinNode/Node") : LayoutCache::getTimelineFromNode(_main);
    if (!timeline)
        return;
    sequence.resetSequenceTimeline(timeline, animation);
    timeline->play(animation, loop);
}

void GachaCutsceneLayer::_runMachine(float dt)
{
    bool tapped = _frameTapped;
    for (int32_t guard = 0; guard < 64; ++guard) {
        const int32_t before = _machine.state;
        if (!_step(dt, tapped))
            return;
        if (_machine.state == before)
            return;
    }
}

void GachaCutsceneLayer::_rotationFlash(int32_t flash)
{
    Node* chosen = flash >= 1 && flash <= 3 ? _flashes[static_cast<size_t>(flash - 1)] : nullptr;
    if (chosen != _shownFlash) {
        if (_shownFlash)
            _shownFlash->removeFromParent(false);
        _shownFlash = chosen;
        if (chosen) {
            Node* holder = _find("/Node/pq_FlashNode");
            holder->addChild(chosen);
            holder->setVisible(true);
        }
    }
    if (Timeline* timeline = chosen ? LayoutCache::getTimelineFromNode(chosen) : nullptr) {
        if (!timeline->isPlaying())
            timeline->play("rotation", true);
    }
}

void GachaCutsceneLayer::_rarityEffects(bool sound, bool animation)
{
    const int32_t rarity = _current.rarity;
    if (rarity < 1 || rarity > 5)
        return;
    if (sound)
        SoundUtils::playSe(rarity <= 2 ? SE_SYS_GCHA_N : rarity == 3 ? SE_SYS_GCHA_R : SE_SYS_GCHA_SR);
    if (animation) {
        if (Timeline* effect = _timelineOf("pq_RareEffectNode"))
            effect->play(rarity <= 3 ? "RareEffect" : "SuperRareEffect", true);
    }
}

void GachaCutsceneLayer::_classifyCurrent()
{
    const ConstData* master = ConstData::getInstance();
    const auto& result = AccountData::getInstance()->getDrawGacha().gacha_result[static_cast<size_t>(_resultIndex)];
    _current = {};
    if (result.conv_to_soul == 1) {
        const UnitDataBase* unit = master->getUnitBase(result.unit_id);
        _current = {KIND_PIECE,
                    result.unit_id,
                    0,
                    0,
                    0,
                    result.fragment,
                    unit ? unit->rarity / 10 : 0,
                    false,
                    Pemo::getSoulInnerImagePath(result.unit_id)};
        _knowledge.isKnown({8, result.unit_id}, false);
    } else if (result.conv_to_soul == 0) {
        const UnitDataBase* unit = master->getUnitBase(result.unit_id);
        _current = {KIND_CHARA, result.unit_id, result.unit_level, 0, 0, 0, unit ? unit->rarity / 10 : 0, true, ""};
        _knowledge.isKnown({1, result.unit_id}, false);
    } else if (result.accessory_id != -1) {
        const AccessoryDataBase* accessory = master->getAccessoryBase(result.accessory_id);
        _current = {KIND_ACCESSORY,
                    0,
                    0,
                    result.accessory_id,
                    result.accessory_level,
                    0,
                    accessory ? accessory->rarity / 10 : 0,
                    !_knowledge.isKnown({2, result.accessory_id}, false),
                    ""};
    }
}

void GachaCutsceneLayer::_buildCutin()
{
    static const char* layouts[] = {
        "menu/08_gacha/ui_08_cutin_gacha_a_0.csb", "menu/08_gacha/ui_08_cutin_gacha_ag_0.csb",
        "menu/08_gacha/ui_08_cutin_gacha_b_0.csb", "menu/08_gacha/ui_08_cutin_gacha_c_0.csb"};
    static const char* animations[] = {"cutin_a", "cutin_a", "cutin_b", "cutin_c"};
    const auto index = static_cast<size_t>(_portent5 - 2);
    Node* cutin = LayoutCache::createNodeAndTimeline(layouts[index]);
    if (!cutin)
        return;
    _find("pq_CutinNode")->addChild(cutin);
    if (Timeline* timeline = LayoutCache::getTimelineFromNode(cutin)) {
        _machine.cutin.resetSequenceTimeline(timeline, animations[index]);
        timeline->play(animations[index]);
    }
    SoundUtils::playSe_GCHA_HANDSUP(_portent5);
    if (_portent5 == 2 || _portent5 == 3)
        SoundUtils::playSe(SE_SYS_GCHA_CUTIN);
    if (_portent5 == 3)
        SoundUtils::playVoice(VC_SRC_GCH_CUTIN, VOICE_ID_MASCOT);
}

bool GachaCutsceneLayer::_step(float dt, bool& tapped)
{
    const int32_t results = static_cast<int32_t>(AccountData::getInstance()->getDrawGacha().gacha_result.size());
    Timeline* stage = LayoutCache::getTimelineFromNode(_main);
    switch (_machine.state) {
    // The intro and its foreshadowing
    case 2:
        _machine.tapAction = 0;
        tapped = _skipAll || _skipIntro;
        _find("pq_NavicharaNode/pq_NavicharaNode")->setVisible(false);
        _audience.command = 2;
        _setState(3);
        return true;
    case 3:
        if (stage) {
            _machine.main.resetSequenceTimeline(stage, "yokoku");
            stage->pauseAtStart("yokoku");
        }
        _setState(4);
        return true;
    case 4:
        if (!_tapPressed && !tapped)
            return false;
        _find("TapButton/BgButton")->setVisible(false);
        _setState(5);
        return true;
    case 5:
        _machine.tapAction = 1;
        tapped = _skipAll || _skipIntro;
        _murmur.command = 3;
        if (stage)
            stage->setSpeed(3.0f);
        _sequence(_machine.main, "yokoku");
        _setState(7);
        return true;
    case 7:
        if (_portent1 == 1) {
            _navigatorTimer = Random::shared().real(0, 0.5f);
            if (Timeline* navigator = _timelineOf("/Node/pq_NavicharaNode/pq_NavicharaNode"))
                navigator->play("animation_00", true);
        }
        _setState(9);
        return true;
    case 9:
        _neon.command = 5;
        _lights.command = 4;
        _stageA.command = 5;
        _setState(10);
        return true;
    case 10:
        if (tapped) {
            _machine.main.endSequence();
        } else if (!_skipAll) {
            if (_portent1 == 3) {
                if (_machine.main.digestEvent("zawatsuki"))
                    _foreshadow.command = 3;
            } else if (_portent1 != 2) {
                if (_navigatorTimer >= dt) {
                    _navigatorTimer -= dt;
                } else {
                    // The navigator hops in; its sound goes with each hop, not with every frame of one.
                    _find("pq_NavicharaNode/pq_NavicharaNode")->setVisible(true);
                    Timeline* jumping = _timelineOf("/Node/pq_NavicharaNode");
                    if (jumping && !jumping->isPlaying()) {
                        SoundUtils::playSe(SE_SYS_GCHA_CUTIN);
                        jumping->play("jump");
                        _navigatorTimer = Random::shared().real(0, 0.25f);
                    }
                }
            }
        }
        if (!_machine.main.isEndSequence())
            return false;
        _setState(11);
        return true;
    case 11:
        if (stage)
            stage->setSpeed(1.0f);
        _sequence(_machine.main, "LightUp");
        if (tapped || _skipAll)
            _foreshadow.command = 7;
        _setState(12);
        return true;
    case 12:
        if (tapped)
            _machine.main.endSequence();
        if (!_machine.main.isEndSequence())
            return false;
        _setState(13);
        return true;
    case 13:
        if (!tapped && _machine.time < 0.1f)
            return false;
        _lights.pulse = true;
        _stageB.command = 5;
        _booth.command = 5;
        _setState(14);
        return true;
    case 14:
        if (!tapped && _machine.time < 0.7f)
            return false;
        _setState(15);
        return true;
    case 15:
        if (!tapped) {
            _clock.baseTempo = _clock.rampStartTempo = _clock.rampTempo = 0;
            _clock.targetTempo = 152;
            _clock.rampDuration = 0;
            _clock.time = 0;
            _intro.command = 3;
        }
        _setState(16);
        return true;
    case 16:
        if (!tapped && _machine.time <= 0)
            return false;
        _setState(17);
        return true;
    case 17:
        _murmur.command = 7;
        _sequence(_machine.main, "Start");
        _lights.command = 6;
        _stageA.command = 7;
        _speakers.command = 2;
        _setState(19);
        return true;
    case 19:
        if (_waitBeat(tapped, 2, 4, 0))
            return false;
        _setState(20);
        return true;
    case 20:
        if (!tapped) {
            for (const char* smoke : {"smoke_r", "smoke_l"}) {
                if (auto* particles = dynamic_cast<ParticleSystem*>(_tryFind(smoke)))
                    particles->restart();
            }
            SoundUtils::playSe(SE_SYS_GCHA_SMOKE);
        }
        _setState(21);
        return true;
    case 21:
        if (!tapped && _machine.time < 0.2f)
            return false;
        _audience.command = 4;
        _setState(22);
        return true;
    case 22:
        if (_waitBeat(tapped, 3, 4, 0))
            return false;
        _setState(23);
        return true;
    case 23:
        _machine.tapAction = 2;
        tapped = _skipAll || _skipIntro;
        _lights.heatup();
        _setState(25);
        return true;
    case 25:
        if (_waitBeat(tapped, 3, 4, 2))
            return false;
        _setState(26);
        return true;
    case 26:
        _audience.command = 6;
        _setState(28);
        return true;
    case 28:
        _lights.command = _portent4 == 3 ? 20 : _portent4 == 2 ? 16 : 12;
        _setState(29);
        return true;
    case 29:
        if (_waitBeat(tapped, 4, 4, 0))
            return false;
        _setState(30);
        return true;
    case 30:
        _lights.cooldown();
        _lights.pulse = false;
        _setState(31);
        return true;
    case 31:
        if (_waitBeat(tapped, 4, 8, 7))
            return false;
        _setState(32);
        return true;

    // The rarity cut-in
    case 32: {
        _lights.heatup();
        _cheer.command = _skipAll ? 4 : 3;
        float ramp = 4.0f;
        if (results > 0 && stage && stage->hasAnimation("jump")) {
            const FrameRange jump = stage->getAnimation("jump");
            ramp += static_cast<float>(results - 1) * static_cast<float>(jump.end - jump.start) / 60;
        }
        _clock.rampStartTempo = _clock.rampTempo = _clock.baseTempo;
        _clock.targetTempo = 180;
        _clock.rampDuration = tapped ? 0 : ramp;
        _clock.beatCallback = [this] {
            _gachaMusic.command = 3;
            _cheer.command = 8;
        };
        if (_portent5 == 3 || _portent5 == 5)
            _lights.command = 20;
        if (tapped) {
            _setState(33);
        } else if (_portent5 >= 2 && _portent5 <= 5) {
            _buildCutin();
            _setState(33);
        } else {
            _setState(34);
        }
        return true;
    }
    case 33:
        if (tapped) {
            _machine.main.endSequence();
            _machine.cutin.endSequence();
        }
        if (!_machine.cutin.isEndSequence())
            return false;
        _setState(34);
        return true;
    case 34:
        _capsuleCounter = 0;
        _setState(36);
        return true;

    // A capsule for each result
    case 35: {
        SoundUtils::playSe(SE_SYS_GCHA_JUMP);
        _sequence(_machine.main, "jump");
        const int32_t number = _capsuleCounter;
        Node* glow = _tryFind("pq_something_Ef");
        if (number < 1 || number > std::ssize(_rankClasses)) {
            if (_maru)
                Pemo::setSpriteFrameByNameSafely(_maru, std::string(GACHA_FOLDER) + "08_maru_b.png");
        } else {
            const int32_t rank = _rankClasses[static_cast<size_t>(number - 1)];
            const char* frames[] = {nullptr, "08_maru_b.png", "08_maru_g.png", "08_maru_r.png"};
            if (rank >= 1 && rank <= 3) {
                if (_maru)
                    Pemo::setSpriteFrameByNameSafely(_maru, std::string(GACHA_FOLDER) + frames[rank]);
                if (glow)
                    glow->setVisible(rank == 3);
            }
        }
        if ((_portent6 == 2 || _portent6 == 4) && _capsuleCounter == _surgeIndex)
            _lights.command = 20;
        _setState(36);
        return true;
    }
    case 36:
        if (tapped || _skipAll)
            _clock.rampDuration = 0;
        if (tapped) {
            _machine.main.endSequence();
            _setState(37);
            return true;
        }
        if (!_machine.main.isEndSequence())
            return false;
        if (_capsuleCounter < results) {
            ++_capsuleCounter;
            tapped = false;
            _setState(35);
            return true;
        }
        _setState(37);
        return true;
    case 37:
        _lights.cooldown();
        _setState(39);
        return true;
    case 39:
        if (_waitBeat(tapped, 0, 4, 3))
            return false;
        _setState(40);
        return true;
    case 40:
        _audience.command = tapped || _skipIntro || _skipAll ? 14 : 12;
        _setState(41);
        return true;
    case 41:
        if (!tapped && _machine.time < 0.6f)
            return false;
        _setState(42);
        return true;
    case 42:
        _machine.tapAction = 3;
        _machine.skipAction = results == 1 ? 3 : 4;
        _setState(43);
        return true;
    case 43:
        _resultIndex = 0;
        _setState(44);
        return true;

    // Each result in turn
    case 44:
        _machine.tapAction = 3;
        tapped = _skipAll;
        _machine.skipAction = results == 1 ? 3 : 4;
        _setState(45);
        return true;
    case 45:
        _okPressed = false;
        _okLocked = true;
        if (_skipAll || _resultIndex >= results) {
            _setState(69);
            return true;
        }
        _classifyCurrent();
        _setState(_current.kind == KIND_PIECE       ? 60
                  : _current.kind == KIND_CHARA     ? 46
                  : _current.kind == KIND_ACCESSORY ? 54
                                                    : 69);
        return true;

    case 46:
        _bigNew.newMarkCommand = 2;
        if (const UnitDataBase* unit = ConstData::getInstance()->getUnitBase(_current.unitId))
            Pemo::setStringWithSuitableFontSize(dynamic_cast<Text*>(_find("pq_name_0")), SCREEN_VARIANT_NAME,
                                                unit->name);
        _find("OKButton")->setVisible(true);
        _performer.wantedPlace = 1;
        _sequence(_machine.main, "GetChara_1");
        _rotationFlash(_current.rarity <= 2 ? 1 : _current.rarity == 3 ? 2 : 3);
        _performer.landed = _performer.landedAgain = _performer.tookOff = _performer.done = false;
        _performer.command = 3;
        _setState(47);
        return true;
    case 47:
        if (_machine.main.digestEvent("signaturepose_c_on"))
            _audience.signaturePose = true;
        _rarityEffects(_machine.main.digestEvent("rotation") || tapped, false);
        _rarityEffects(false, _machine.main.digestEvent("shine") || tapped);
        if (_machine.main.digestEvent("land"))
            _performer.landed = _performer.landedAgain = true;
        if (_machine.main.digestEvent("Button_c") || tapped)
            _okLocked = false;
        if (tapped)
            _machine.main.endSequence();
        if (!_machine.main.isEndSequence())
            return false;
        _setState(48);
        return true;
    case 48:
        _sequence(_machine.main, "GetChara_2");
        _setState(49);
        return true;
    case 49:
        if (tapped || _okPressed) {
            _bigNew.command = _getText.command = _stars.command = _comment.command = 3;
            _audience.signaturePose = false;
        }
        if (_machine.main.digestEvent("new_c"))
            _bigNew.command = 3;
        if (_machine.main.digestEvent("get_c"))
            _getText.command = 3;
        if (_machine.main.digestEvent("star_c_start"))
            _stars.command = 3;
        if (_machine.main.digestEvent("event_c"))
            _comment.command = 3;
        if (_machine.main.digestEvent("signaturepose_c_off"))
            _audience.signaturePose = false;
        if (_machine.main.digestEvent("land"))
            _performer.landed = _performer.landedAgain = true;
        if (_machine.main.digestEvent("Button_c"))
            _okLocked = false;
        if (!_okPressed && !tapped && !_machine.main.isEndSequence())
            return false;
        _okPressed = false;
        _setState(51);
        return true;
    case 51:
        if (tapped) {
            _audience.signaturePose = false;
            _okLocked = false;
        }
        if (_machine.main.digestEvent("signaturepose_c_off"))
            _audience.signaturePose = false;
        if (_machine.main.digestEvent("land"))
            _performer.landed = _performer.landedAgain = true;
        if (_machine.main.digestEvent("Button_c"))
            _okLocked = false;
        if (!_okPressed && !_skipAll && !(_frameTapped && _machine.time > 0 && !_screenFace->isTouched()))
            return false;
        _setState(52);
        return true;
    case 52:
        _okLocked = true;
        _performer.landed = _performer.landedAgain = true;
        _sequence(_machine.main, "GetChara_3");
        _setState(53);
        return true;
    case 53:
        if (_machine.main.digestEvent("star_c_end"))
            _stars.command = 7;
        if (_machine.main.digestEvent("takeoff")) {
            SoundUtils::playSe(SE_SYS_GCHA_OUT);
            _performer.tookOff = true;
        }
        if (tapped)
            _machine.main.endSequence();
        if (!_machine.main.isEndSequence())
            return false;
        _performer.landed = _performer.landedAgain = _performer.tookOff = _performer.done = true;
        _comment.command = _stars.command = _getText.command = _bigNew.command = 7;
        _bigNew.newMarkCommand = 1;
        _setState(68);
        return true;

    case 54:
        _bigNew.newMarkCommand = 2;
        if (const AccessoryDataBase* accessory = ConstData::getInstance()->getAccessoryBase(_current.accessoryId)) {
            Pemo::setStringWithSuitableFontSize(dynamic_cast<Text*>(_find("pq_name_0")), SCREEN_VARIANT_NAME,
                                                accessory->name);
            if (auto* icon =
                    dynamic_cast<Sprite*>(Pemo::tryFindNodeByName(_accessoryIcon, "Accessory", &_accessoryMap)))
                icon->setPicture(Pemo::getAccessoryIconPath(accessory->image_id));
        }
        _find("OKButton")->setVisible(true);
        _sequence(_machine.main, "GetAcs_1");
        _rotationFlash(_current.rarity <= 2 ? 1 : _current.rarity == 3 ? 2 : 3);
        _setState(55);
        return true;
    case 55:
        _rarityEffects(_machine.main.digestEvent("rotation") || tapped, false);
        _rarityEffects(false, _machine.main.digestEvent("shine") || tapped);
        if (tapped) {
            _bigNew.command = _getText.command = _stars.command = 3;
            _okLocked = false;
            _audience.signaturePose = false;
        }
        if (_machine.main.digestEvent("new_a"))
            _bigNew.command = 3;
        if (_machine.main.digestEvent("get_a"))
            _getText.command = 3;
        if (_machine.main.digestEvent("star_a_start"))
            _stars.command = 3;
        if (_machine.main.digestEvent("Button_a"))
            _okLocked = false;
        if (_machine.main.digestEvent("signaturepose_a_on"))
            _audience.signaturePose = true;
        if (_machine.main.digestEvent("signaturepose_a_off"))
            _audience.signaturePose = false;
        if (tapped)
            _machine.main.endSequence();
        if (!_machine.main.isEndSequence())
            return false;
        _setState(56);
        return true;
    case 56:
        _sequence(_machine.main, "GetAcs_ef", true);
        _setState(57);
        return true;
    case 57:
        if (!_okPressed && !_skipAll && !(_frameTapped && _machine.time > 0 && !_screenFace->isTouched()))
            return false;
        _setState(58);
        return true;
    case 58:
        _okLocked = true;
        _sequence(_machine.main, "GetAcs_2");
        _setState(59);
        return true;
    case 59:
        if (_machine.main.digestEvent("star_a_end"))
            _stars.command = 7;
        if (_machine.main.digestEvent("takeoff_a"))
            SoundUtils::playSe(SE_SYS_GCHA_OUT);
        if (tapped)
            _machine.main.endSequence();
        if (!_machine.main.isEndSequence())
            return false;
        _stars.command = _getText.command = _bigNew.command = 7;
        _bigNew.newMarkCommand = 1;
        _setState(68);
        return true;

    case 60:
        _bigNew.newMarkCommand = 2;
        if (const UnitDataBase* unit = ConstData::getInstance()->getUnitBase(_current.unitId))
            Pemo::setStringWithSuitableFontSize(dynamic_cast<Text*>(_find("pq_name_0")), SCREEN_VARIANT_NAME,
                                                unit->name);
        setText(_find("pq_PieceNum"), formatText("%d", _current.fragments));
        _find("OKButton")->setVisible(false);
        _performer.wantedPlace = 1;
        _sequence(_machine.main, "GetChara_1");
        _rotationFlash(_current.rarity >= 1 && _current.rarity <= 5 ? (_current.rarity <= 2   ? 1
                                                                       : _current.rarity == 3 ? 2
                                                                                              : 3)
                                                                    : 0);
        _performer.landed = _performer.landedAgain = _performer.tookOff = _performer.done = false;
        _performer.command = 3;
        _setState(61);
        return true;
    case 61:
        if (_machine.main.digestEvent("signaturepose_c_on"))
            _audience.signaturePose = true;
        _rarityEffects(_machine.main.digestEvent("rotation") || tapped, false);
        _rarityEffects(false, _machine.main.digestEvent("shine") || tapped);
        if (tapped)
            _machine.main.endSequence();
        if (!_machine.main.isEndSequence())
            return false;
        _setState(62);
        return true;
    case 62:
        _find("OKButton")->setVisible(true);
        _performer.wantedPlace = 2;
        _sequence(_machine.main, "CharaSoul");
        if (auto* face = dynamic_cast<Sprite*>(Pemo::tryFindNodeByName(_pieceIcon, "chara_icon_0001_1", &_pieceMap)))
            face->setPicture(_current.imagePath);
        _setState(63);
        return true;
    case 63:
        if (tapped) {
            _bigNew.command = _getText.command = _stars.command = 3;
            _okLocked = false;
            _audience.signaturePose = false;
        }
        if (_machine.main.digestEvent("new_s"))
            _bigNew.command = 3;
        if (_machine.main.digestEvent("get_s"))
            _getText.command = 3;
        if (_machine.main.digestEvent("star_s_start"))
            _stars.command = 3;
        if (_machine.main.digestEvent("Button_s"))
            _okLocked = false;
        if (_machine.main.digestEvent("signaturepose_s_off"))
            _audience.signaturePose = false;
        if (_machine.main.digestEvent("se_sys_gcha_soul"))
            SoundUtils::playSe(SE_SYS_GCHA_SOUL);
        if (tapped)
            _machine.main.endSequence();
        if (!_machine.main.isEndSequence())
            return false;
        _setState(64);
        return true;
    case 64:
        _sequence(_machine.main, "CharaSoul_2", true);
        _setState(65);
        return true;
    case 65:
        if (!_okPressed && !_skipAll && !(_frameTapped && _machine.time > 0 && !_screenFace->isTouched()))
            return false;
        if (tapped)
            _machine.main.endSequence();
        _setState(66);
        return true;
    case 66:
        _okLocked = true;
        _sequence(_machine.main, "CharaSoul_3");
        _setState(67);
        return true;
    case 67:
        if (_machine.main.digestEvent("star_s_end"))
            _stars.command = 7;
        if (_machine.main.digestEvent("takeoff_s")) {
            SoundUtils::playSe(SE_SYS_GCHA_OUT);
            _performer.tookOff = true;
        }
        if (tapped)
            _machine.main.endSequence();
        if (!_machine.main.isEndSequence())
            return false;
        _stars.command = _getText.command = 7;
        _setState(68);
        return true;
    case 68:
        ++_resultIndex;
        _setState(44);
        return false;  // the next result begins in the next frame

    // The result list, and drawing again
    case 69:
        _machine.tapAction = 0;
        _machine.skipAction = 0;
        tapped = _skipAll;
        _setState(73);
        return true;
    case 73:
        _find("SkipButton")->setVisible(false);
        _buildResultList();
        _resultLayout->setVisible(true);
        _titleBand->playAnim();
        _setState(74);
        return true;
    case 74:
        if (AccountData::getInstance()->getDrawGacha().gacha_extra_group_id == -1) {
            _setState(77);
            return true;
        }
        _notice->setString(Pemo::getNotifyDialogTitleText_mono(), messageText(MESSAGE_BONUS_GACHA),
                           Pemo::getNotifyDialogOkButtonText());
        _notice->openDialog();
        _setState(75);
        return true;
    case 75:
        if (_notice->isVisible())
            return false;
        _setState(77);
        return true;
    case 77:
        _resultOkPressed = false;
        _againPressed = false;
        _setState(78);
        return true;
    case 78:
        if (_againPressed) {
            _setState(79);
            return true;
        }
        if (_resultOkPressed)
            _setState(96);
        return false;
    case 79:
        _confirm->setArg(_againButton.getButtonData(), _againButton.getGroupId());
        _confirm->setClosedCallback([this] { _confirmOpen = false; });
        _confirmOpen = true;
        _confirm->openDialog();
        _setState(80);
        return true;
    case 80:
        if (_machine.time <= 0 || _confirmOpen)
            return false;
        _setState(81);
        return true;
    case 81:
        switch (_confirm->getResult()) {
        case DialogConfirmGachaPurchase::RESULT_DRAW:
            _purchasing.start(Pemo::GachaPurchasing::KIND_DRAW, _againButton, getServerAPICall());
            _setState(82);
            return true;
        case DialogConfirmGachaPurchase::RESULT_CLOSED: _setState(84); return true;
        case DialogConfirmGachaPurchase::RESULT_TO_ACCESSORIES: _setState(86); return true;
        default: _setState(89); return false;
        }
    case 82:
        if (_purchasing.update(dt))
            return false;
        _setState(83);
        return true;
    case 83:
        if (_purchasing.getResult() == Pemo::GachaPurchasing::RESULT_SUCCEEDED) {
            _setState(85);
            return true;
        }
        if (_purchasing.getResult() == Pemo::GachaPurchasing::RESULT_FAILED)
            _setState(89);
        return false;
    case 84: _setState(77); return false;
    case 85: {
        // What was seen is kept before leaving, or the same things would show "new" again.
        _writeSeenRewards();
        const Intent intent = {
            {Values::_key_hasGachaButton, _hasGachaButton && _purchasing.isRepurchasable()},
            {Values::_key_gachaButtonGroupId, _againButton.getGroupId()},
            {Values::_key_gachaButtonIndex, _againButton.getButtonIndex()},
        };
        _switchScene(SCENE_GACHA_CUTSCENE, &intent);
        _setState(90);
        return true;
    }
    case 86: {
        _writeSeenRewards();
        const Intent intent = {{AccessoryLayer::Values::_key_mode, ACCESSORY_SALE}};
        _switchScene(SCENE_ACCESSORY, &intent);
        _setState(90);
        return true;
    }
    case 89:
        if (_confirm->closeSomething())
            return false;
        _setState(84);
        return true;
    case 90: return false;
    case 96:
    case 97: {
        _gachaMusic.command = 8;
        _writeSeenRewards();
        const Intent intent = {{GachaVendingmachineLayer::Values::_key_gachaButtonGroupId, _groupId}};
        _switchScene(SCENE_GACHA, &intent);
        _setState(98);
        return false;
    }
    case 98: return false;
    default: _setState(2); return true;
    }
}

void GachaCutsceneLayer::_buildResultList()
{
    auto* scroll = dynamic_cast<ScrollView*>(_findResult("pq_Scroll"));
    if (!scroll)
        return;
    scroll->setBarAutoHide(false);
    scroll->getBarStyle().fromCorner = {14, 14};
    scroll->getBarStyle().width = 8;
    Pemo::setupScrollbar(scroll, {0, 0});
    Node* list = Pemo::createNamedNode("namelessNode");
    scroll->addChild(list);
    float x = 0, y = 0;
    for (int32_t rarity = 5; rarity >= 1; --rarity) {
        const std::vector<OpenedGachaCapsule>& group = _result.ofRarity(rarity);
        if (group.empty())
            continue;
        x = 0;
        if (Node* frame = LayoutCache::createNodeAndTimeline("menu/08_gacha/ui_08_ResultRarityFrame.csb")) {
            frame->setPosition(x + 298, y - 32);
            list->addChild(frame);
            setText(Pemo::findNodeByName(frame, "RareNum"), formatText("%d", rarity));
            const std::string star = Pemo::getRarityStarImagePath(rarity);
            if (auto* sprite = dynamic_cast<Sprite*>(Pemo::findNodeByName(frame, "Star")); sprite && !star.empty())
                Pemo::setSpriteFrameByNameSafely(sprite, star);
        }
        y -= 51;
        int32_t count = 0;
        for (const OpenedGachaCapsule& capsule : group) {
            if (count >= COLUMNS) {
                count = 0;
                x = 0;
                y -= ICON_STEP;
            }
            Node* icon = nullptr;
            if (capsule.kind == KIND_CHARA) {
                auto* chara = CharaIconNode::create();
                chara->initSetup();
                chara->setupIconOnly(capsule.unitId);
                chara->setupNewIconOnly(true);
                chara->setupParamaterOnly(formatText("%d", capsule.unitLevel), true);
                chara->showTypeIcon();
                chara->setupCharaTypeOnly(capsule.unitId);
                Pemo::disableAllSwallowers(chara);
                _details.createTouchableCoverWidget(ServerObjectType_Unit, capsule.unitId, capsule.fragments,
                                                    capsule.isNew, chara, true);
                _conductor.adjust(LayoutCache::getTimelineFromNode(chara));
                icon = chara;
            } else if (capsule.kind == KIND_ACCESSORY) {
                auto* accessory = Pemo::AccessoryIcon::create();
                accessory->initSetup();
                accessory->setupLockUi(Pemo::AccessoryIcon::Mode::Hidden);
                accessory->setupIconOnly(capsule.accessoryId);
                accessory->setupNewIconOnly(capsule.isNew);
                accessory->setupEvolutionCountOnly(0);
                accessory->setupParamaterOnly("");
                Pemo::disableAllSwallowers(accessory);
                _details.createTouchableCoverWidget(ServerObjectType_Accessory, capsule.accessoryId, 0, capsule.isNew,
                                                    accessory, true);
                _conductor.adjust(LayoutCache::getTimelineFromNode(accessory));
                icon = accessory;
            } else if ((icon = LayoutCache::createNodeAndTimeline("menu/00_common/ui_00_KakeraIcon.csb"))) {
                Pemo::NodeMap parts;
                for (const char* hidden : {"New", "pq_Button"})
                    if (Node* node = Pemo::tryFindNodeByName(icon, hidden, &parts))
                        node->setVisible(false);
                setText(Pemo::findNodeByName(icon, "pq_Num", &parts),
                        messageText(MESSAGE_PIECES) + formatText("%d", capsule.fragments));
                if (auto* face = dynamic_cast<Sprite*>(Pemo::findNodeByName(icon, "chara_icon_0001_1", &parts)))
                    face->setPicture(capsule.imagePath);
                Pemo::disableAllSwallowers(icon);
                _details.createTouchableCoverWidget(ServerObjectType_Piece, capsule.unitId, capsule.fragments, false,
                                                    icon, true);
            }
            if (icon) {
                icon->setScale(ICON_SCALE);
                icon->setPosition(x + 66, y - 64);
                list->addChild(icon);
            }
            x += ICON_STEP;
            ++count;
        }
        if (count != 0) {
            x = 0;
            y -= ICON_STEP;
        }
    }
    const float height = std::max(24 - y, scroll->getContentSize().height);
    scroll->setInnerSize({scroll->getInnerSize().width, height});
    list->setPosition(0, height);
    scroll->scrollToTop();
}
