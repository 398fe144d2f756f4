// The show's steps for each result, the result list and drawing again, and what they build.

#include "screens/gacha/GachaCutsceneLayer.h"
#include "screens/gacha/GachaVendingmachineLayer.h"
#include "shell/intents/AccessoryIntent.h"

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
#include "shell/intents/GachaCutsceneIntent.h"
#include "shell/intents/GachaVendingmachineIntent.h"
#include "shell/scene/CustomSceneManager.h"
#include "ui/chrome/TitleBand.h"
#include "ui/dialogs/DialogResult.h"
#include "ui/icons/IconNode.h"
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
constexpr int32_t SCREEN_VARIANT_NAME = 1;
constexpr int32_t COLUMNS = 5;
constexpr float ICON_STEP = 112;
// The frames of dancers and the pictures of pieces reach the icon's edge: this leaves 8 between neighbours.
constexpr float ICON_SCALE = (ICON_STEP - 8) / IconNode::SIZE;

void setText(Node* node, const std::string& text)
{
    if (auto* label = dynamic_cast<Text*>(node))
        label->setString(text);
}

}  // namespace

// Each result in turn

int32_t GachaCutsceneLayer::_resultCount() const
{
    return static_cast<int32_t>(AccountData::getInstance()->getDrawGacha().gacha_result.size());
}

bool GachaCutsceneLayer::_resultLetGo() const
{
    return _okPressed || _skipAll || (_frameTapped && _steps.time() > 0 && !_screenFace->isTouched());
}

void GachaCutsceneLayer::_stepNextResult()
{
    _machine.tapAction = TouchAction::Hurry;
    _tapped = _skipAll;
    _machine.skipAction = _resultCount() == 1 ? TouchAction::Hurry : TouchAction::SkipAll;
    _steps.go(Step::ClassifyResult);
}

void GachaCutsceneLayer::_stepClassifyResult()
{
    _okPressed = false;
    _okLocked = true;
    if (_skipAll || _resultIndex >= _resultCount())
        return _steps.go(Step::ResultList);
    _classifyCurrent();
    const bool presented =
        _current.kind == KIND_PIECE || _current.kind == KIND_CHARA || _current.kind == KIND_ACCESSORY;
    _steps.go(presented ? Step::ResultIn : Step::ResultList);
}

// What tells the presentation of one kind of result from another: what it shows on entering, the sequences it plays
// and the events that they send. A dancer lands and poses in steps of its own; pieces show the dancer's soul once it
// has landed; an accessory goes straight to showing.

struct GachaCutsceneLayer::ResultLook {
    void (GachaCutsceneLayer::*nameIt)();  // the name, and what the kind shows beside it
    Step afterEntrance;
    bool dancer;  // the dancer jumps on with it, and takes off
    bool soul;    // no OK at first, no "new", a flash only for a known rarity, and a tap ends the loop at the OK
    const char* entrance;
    const char* loop;  // null for none
    const char* leave;
    // The events of its showing; null where it has none
    const char* newEvent;
    const char* getEvent;
    const char* starStart;
    const char* okEvent;
    const char* poseOn;
    const char* poseOff;
    const char* soulCue;
    // and of its leaving
    const char* starEnd;
    const char* takeoff;
};

const GachaCutsceneLayer::ResultLook GachaCutsceneLayer::RESULT_LOOKS[] = {
    {&GachaCutsceneLayer::_nameDancer, Step::CharaLanding, true, false, "GetChara_1", nullptr, "GetChara_3", nullptr,
     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "star_c_end", "takeoff"},
    {&GachaCutsceneLayer::_nameAccessory, Step::ResultShowing, false, false, "GetAcs_1", "GetAcs_ef", "GetAcs_2",
     "new_a", "get_a", "star_a_start", "Button_a", "signaturepose_a_on", "signaturepose_a_off", nullptr, "star_a_end",
     "takeoff_a"},
    {&GachaCutsceneLayer::_namePieces, Step::PieceLanding, true, true, "GetChara_1", "CharaSoul_2", "CharaSoul_3",
     "new_s", "get_s", "star_s_start", "Button_s", nullptr, "signaturepose_s_off", "se_sys_gcha_soul", "star_s_end",
     "takeoff_s"},
};

const GachaCutsceneLayer::ResultLook& GachaCutsceneLayer::_resultLook() const
{
    switch (_current.kind) {
    case KIND_ACCESSORY: return RESULT_LOOKS[1];
    case KIND_PIECE: return RESULT_LOOKS[2];
    default: return RESULT_LOOKS[0];
    }
}

bool GachaCutsceneLayer::_heard(const char* event)
{
    return event && _machine.main.digestEvent(event);
}

void GachaCutsceneLayer::_nameDancer()
{
    if (const UnitDataBase* unit = ConstData::getInstance()->getUnitBase(_current.unitId))
        Pemo::setStringWithSuitableFontSize(dynamic_cast<Text*>(_find("pq_name_0")), SCREEN_VARIANT_NAME, unit->name);
}

void GachaCutsceneLayer::_nameAccessory()
{
    if (const AccessoryDataBase* accessory = ConstData::getInstance()->getAccessoryBase(_current.accessoryId)) {
        Pemo::setStringWithSuitableFontSize(dynamic_cast<Text*>(_find("pq_name_0")), SCREEN_VARIANT_NAME,
                                            accessory->name);
        if (auto* icon = dynamic_cast<Sprite*>(Pemo::tryFindNodeByName(_accessoryIcon, "Accessory", &_accessoryMap)))
            icon->setPicture(Pemo::getAccessoryIconPath(accessory->image_id));
    }
}

void GachaCutsceneLayer::_namePieces()
{
    _nameDancer();
    setText(_find("pq_PieceNum"), formatText("%d", _current.fragments));
}

void GachaCutsceneLayer::_stepResultIn()
{
    const ResultLook& look = _resultLook();
    _bigNew.newMarkCommand = 2;
    (this->*look.nameIt)();
    _find("OKButton")->setVisible(!look.soul);
    if (look.dancer)
        _performer.wantedPlace = 1;
    _sequence(_machine.main, look.entrance);
    const int32_t rarity = _current.rarity;
    const bool flashes = !look.soul || (rarity >= 1 && rarity <= 5);
    _rotationFlash(!flashes ? 0 : rarity <= 2 ? 1 : rarity == 3 ? 2 : 3);
    if (look.dancer) {
        _performer.landed = _performer.landedAgain = _performer.tookOff = _performer.done = false;
        _performer.request(PerformerStep::Appear);
    }
    _steps.go(look.afterEntrance);
}

// A dancer

void GachaCutsceneLayer::_stepCharaLanding()
{
    if (_machine.main.digestEvent("signaturepose_c_on"))
        _audience.signaturePose = true;
    _rarityEffects(_machine.main.digestEvent("rotation") || _tapped, false);
    _rarityEffects(false, _machine.main.digestEvent("shine") || _tapped);
    if (_machine.main.digestEvent("land"))
        _performer.landed = _performer.landedAgain = true;
    if (_machine.main.digestEvent("Button_c") || _tapped)
        _okLocked = false;
    if (_tapped)
        _machine.main.endSequence();
    if (_machine.main.isEndSequence())
        _steps.go(Step::CharaPose);
}

void GachaCutsceneLayer::_stepCharaPose()
{
    _sequence(_machine.main, "GetChara_2");
    _steps.go(Step::CharaPosing);
}

void GachaCutsceneLayer::_stepCharaPosing()
{
    if (_tapped || _okPressed) {
        _bigNew.command = _getText.command = _stars.command = _comment.command = PanelCommand::Show;
        _audience.signaturePose = false;
    }
    if (_machine.main.digestEvent("new_c"))
        _bigNew.command = PanelCommand::Show;
    if (_machine.main.digestEvent("get_c"))
        _getText.command = PanelCommand::Show;
    if (_machine.main.digestEvent("star_c_start"))
        _stars.command = PanelCommand::Show;
    if (_machine.main.digestEvent("event_c"))
        _comment.command = PanelCommand::Show;
    if (_machine.main.digestEvent("signaturepose_c_off"))
        _audience.signaturePose = false;
    if (_machine.main.digestEvent("land"))
        _performer.landed = _performer.landedAgain = true;
    if (_machine.main.digestEvent("Button_c"))
        _okLocked = false;
    if (!_okPressed && !_tapped && !_machine.main.isEndSequence())
        return;
    _okPressed = false;
    _steps.go(Step::CharaAwaitOk);
}

void GachaCutsceneLayer::_stepCharaAwaitOk()
{
    if (_tapped) {
        _audience.signaturePose = false;
        _okLocked = false;
    }
    if (_machine.main.digestEvent("signaturepose_c_off"))
        _audience.signaturePose = false;
    if (_machine.main.digestEvent("land"))
        _performer.landed = _performer.landedAgain = true;
    if (_machine.main.digestEvent("Button_c"))
        _okLocked = false;
    if (_resultLetGo())
        _steps.go(Step::ResultLeave);
}

// Pieces of a dancer already owned: the dancer lands, and its soul shows

void GachaCutsceneLayer::_stepPieceLanding()
{
    if (_machine.main.digestEvent("signaturepose_c_on"))
        _audience.signaturePose = true;
    _rarityEffects(_machine.main.digestEvent("rotation") || _tapped, false);
    _rarityEffects(false, _machine.main.digestEvent("shine") || _tapped);
    _afterSequence<Step::PieceSoul>();
}

void GachaCutsceneLayer::_stepPieceSoul()
{
    _find("OKButton")->setVisible(true);
    _performer.wantedPlace = 2;
    _sequence(_machine.main, "CharaSoul");
    if (auto* face = dynamic_cast<Sprite*>(Pemo::tryFindNodeByName(_pieceIcon, "chara_icon_0001_1", &_pieceMap)))
        face->setPicture(_current.imagePath);
    _steps.go(Step::ResultShowing);
}

// The showing of an accessory or of pieces, and the leaving of every kind

void GachaCutsceneLayer::_stepResultShowing()
{
    const ResultLook& look = _resultLook();
    // What has no landing shows its rarity here.
    if (look.afterEntrance == Step::ResultShowing) {
        _rarityEffects(_machine.main.digestEvent("rotation") || _tapped, false);
        _rarityEffects(false, _machine.main.digestEvent("shine") || _tapped);
    }
    if (_tapped) {
        _bigNew.command = _getText.command = _stars.command = PanelCommand::Show;
        _okLocked = false;
        _audience.signaturePose = false;
    }
    if (_heard(look.newEvent))
        _bigNew.command = PanelCommand::Show;
    if (_heard(look.getEvent))
        _getText.command = PanelCommand::Show;
    if (_heard(look.starStart))
        _stars.command = PanelCommand::Show;
    if (_heard(look.okEvent))
        _okLocked = false;
    if (_heard(look.poseOn))
        _audience.signaturePose = true;
    if (_heard(look.poseOff))
        _audience.signaturePose = false;
    if (_heard(look.soulCue))
        SoundUtils::playSe(SE_SYS_GCHA_SOUL);
    _afterSequence<Step::ResultLoop>();
}

void GachaCutsceneLayer::_stepResultLoop()
{
    _sequence(_machine.main, _resultLook().loop, true);
    _steps.go(Step::ResultAwaitOk);
}

void GachaCutsceneLayer::_stepResultAwaitOk()
{
    if (!_resultLetGo())
        return;
    if (_resultLook().soul && _tapped)
        _machine.main.endSequence();
    _steps.go(Step::ResultLeave);
}

void GachaCutsceneLayer::_stepResultLeave()
{
    const ResultLook& look = _resultLook();
    _okLocked = true;
    if (look.dancer && !look.soul)  // the dancer itself stands on the stage
        _performer.landed = _performer.landedAgain = true;
    _sequence(_machine.main, look.leave);
    _steps.go(Step::ResultLeaving);
}

void GachaCutsceneLayer::_stepResultLeaving()
{
    const ResultLook& look = _resultLook();
    if (_heard(look.starEnd))
        _stars.command = PanelCommand::Hide;
    if (_heard(look.takeoff)) {
        SoundUtils::playSe(SE_SYS_GCHA_OUT);
        if (look.dancer)
            _performer.tookOff = true;
    }
    if (_tapped)
        _machine.main.endSequence();
    if (!_machine.main.isEndSequence())
        return;
    if (look.dancer && !look.soul) {
        _performer.landed = _performer.landedAgain = _performer.tookOff = _performer.done = true;
        _comment.command = PanelCommand::Hide;
    }
    _stars.command = _getText.command = PanelCommand::Hide;
    if (!look.soul) {
        _bigNew.command = PanelCommand::Hide;
        _bigNew.newMarkCommand = 1;
    }
    _steps.go(Step::ResultDone);
}

void GachaCutsceneLayer::_stepResultDone()
{
    ++_resultIndex;
    _steps.set(Step::NextResult);  // the next result begins in the next frame
}

// The result list, and drawing again

void GachaCutsceneLayer::_stepResultList()
{
    _machine.tapAction = TouchAction::None;
    _machine.skipAction = TouchAction::None;
    _tapped = _skipAll;
    _steps.go(Step::ShowResultList);
}

void GachaCutsceneLayer::_stepShowResultList()
{
    _find("SkipButton")->setVisible(false);
    _buildResultList();
    _resultLayout->setVisible(true);
    _titleBand->playAnim();
    _steps.go(Step::BonusNotice);
}

void GachaCutsceneLayer::_stepBonusNotice()
{
    if (AccountData::getInstance()->getDrawGacha().gacha_extra_group_id == -1)
        return _steps.go(Step::ResultMenu);
    _notice->setString(Pemo::getNotifyDialogTitleText_mono(), messageText(MESSAGE_BONUS_GACHA),
                       Pemo::getNotifyDialogOkButtonText());
    _notice->openDialog();
    _steps.go(Step::AwaitBonusNotice);
}

void GachaCutsceneLayer::_stepAwaitBonusNotice()
{
    if (!_notice->isVisible())
        _steps.go(Step::ResultMenu);
}

void GachaCutsceneLayer::_stepResultMenu()
{
    _resultOkPressed = false;
    _againPressed = false;
    _steps.go(Step::AwaitResultMenu);
}

void GachaCutsceneLayer::_stepAwaitResultMenu()
{
    if (_againPressed)
        return _steps.go(Step::OpenConfirm);
    if (_resultOkPressed)
        _steps.set(Step::ToMachine);
}

void GachaCutsceneLayer::_stepOpenConfirm()
{
    _confirm->setArg(_againButton.getButtonData(), _againButton.getGroupId());
    _confirm->setClosedCallback([this] { _confirmOpen = false; });
    _confirmOpen = true;
    _confirm->openDialog();
    _steps.go(Step::AwaitConfirm);
}

void GachaCutsceneLayer::_stepAwaitConfirm()
{
    if (_steps.time() > 0 && !_confirmOpen)
        _steps.go(Step::Confirmed);
}

void GachaCutsceneLayer::_stepConfirmed()
{
    switch (_confirm->getResult()) {
    case DialogConfirmGachaPurchase::RESULT_DRAW:
        _purchasing.start(Pemo::GachaPurchasing::KIND_DRAW, _againButton, getServerAPICall(), this);
        return _steps.go(Step::Drawing);
    case DialogConfirmGachaPurchase::RESULT_CLOSED: return _steps.go(Step::BackToResultMenu);
    case DialogConfirmGachaPurchase::RESULT_TO_ACCESSORIES: return _steps.go(Step::ToAccessories);
    default: return _steps.set(Step::CloseConfirm);
    }
}

void GachaCutsceneLayer::_stepDrawing()
{
    if (!_purchasing.update(_frameDt))
        _steps.go(Step::Drawn);
}

void GachaCutsceneLayer::_stepDrawn()
{
    if (_purchasing.getResult() == Pemo::GachaPurchasing::RESULT_SUCCEEDED)
        return _steps.go(Step::DrawAgain);
    if (_purchasing.getResult() == Pemo::GachaPurchasing::RESULT_FAILED)
        _steps.set(Step::CloseConfirm);
}

void GachaCutsceneLayer::_stepBackToResultMenu()
{
    _steps.set(Step::ResultMenu);
}

void GachaCutsceneLayer::_stepDrawAgain()
{
    // What was seen is kept before leaving, or the same things would show "new" again.
    _writeSeenRewards();
    const Intent intent = GachaCutsceneIntent{.hasGachaButton = _hasGachaButton && _purchasing.isRepurchasable(),
                                              .groupId = _againButton.getGroupId(),
                                              .buttonIndex = _againButton.getButtonIndex()}
                              .toIntent();
    _switchScene(SCENE_GACHA_CUTSCENE, &intent);
    _steps.go(Step::Leaving);
}

void GachaCutsceneLayer::_stepToAccessories()
{
    _writeSeenRewards();
    const Intent intent = AccessoryIntent{.mode = AccessoryIntent::MODE_SALE}.toIntent();
    _switchScene(SCENE_ACCESSORY, &intent);
    _steps.go(Step::Leaving);
}

void GachaCutsceneLayer::_stepCloseConfirm()
{
    if (!_confirm->closeSomething())
        _steps.go(Step::BackToResultMenu);
}

void GachaCutsceneLayer::_stepWait() {}

void GachaCutsceneLayer::_stepToMachine()
{
    _gachaMusic.request(MusicStep::Settle);
    _writeSeenRewards();
    const Intent intent = GachaVendingmachineIntent{.groupId = _groupId}.toIntent();
    _switchScene(SCENE_GACHA, &intent);
    _steps.set(Step::Left);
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

Node* GachaCutsceneLayer::_resultIcon(const OpenedGachaCapsule& capsule)
{
    if (capsule.kind == KIND_CHARA) {
        auto* chara = CharaIconNode::create();
        chara->initSetup();
        chara->setupIconOnly(capsule.unitId);
        chara->setupNewIconOnly(true);
        chara->setupParamaterOnly(formatText("%d", capsule.unitLevel), true);
        chara->showTypeIcon();
        chara->setupCharaTypeOnly(capsule.unitId);
        Pemo::disableAllSwallowers(chara);
        _details.createTouchableCoverWidget(ServerObjectType_Unit, capsule.unitId, capsule.fragments, capsule.isNew,
                                            chara, true);
        _conductor.adjust(LayoutCache::getTimelineFromNode(chara));
        return chara;
    }
    if (capsule.kind == KIND_ACCESSORY) {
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
        return accessory;
    }
    Node* icon = LayoutCache::createNodeAndTimeline("menu/00_common/ui_00_KakeraIcon.csb");
    if (!icon)
        return nullptr;
    Pemo::NodeMap parts;
    for (const char* hidden : {"New", "pq_Button"})
        if (Node* node = Pemo::tryFindNodeByName(icon, hidden, &parts))
            node->setVisible(false);
    setText(Pemo::findNodeByName(icon, "pq_Num", &parts),
            messageText(MESSAGE_PIECES) + formatText("%d", capsule.fragments));
    if (auto* face = dynamic_cast<Sprite*>(Pemo::findNodeByName(icon, "chara_icon_0001_1", &parts)))
        face->setPicture(capsule.imagePath);
    Pemo::disableAllSwallowers(icon);
    _details.createTouchableCoverWidget(ServerObjectType_Piece, capsule.unitId, capsule.fragments, false, icon, true);
    return icon;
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
            Node* icon = _resultIcon(capsule);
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
