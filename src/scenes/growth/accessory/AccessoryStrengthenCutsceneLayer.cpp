/*
 * Runs two step counters side by side from one update: one for the direction's animation, one for
 * the result window. initWithIntent reads the intent, loads both layouts and holds the animation
 * at its start. The direction counter then plays it, and its start event sets _resultReady, which
 * the window counter waits for before it fills and unrolls the window. The OK button and the back
 * key only set a flag; the direction counter reads it in step 5 and replaces the scene. The
 * figures shown come from the account, while the intent's before and after pairs only choose their
 * colours.
 */
#include "scenes/growth/accessory/AccessoryStrengthenCutsceneLayer.h"

#include "data/account/AccountData.h"
#include "data/account/records/UnitData.h"
#include "data/master/ConstData.h"
#include "data/master/records/AccessoryRecords.h"
#include "data/master/records/SkillRecords.h"
#include "net/call/ServerAPICall.h"
#include "scenes/growth/accessory/AccessoryLayer.h"
#include "shell/app/GameApp.h"
#include "shell/scene/CustomSceneManager.h"
#include "ui/Ui.h"
#include "ui/chrome/MenuNode.h"
#include "ui/dialogs/ScrollDialogSteps.h"
#include "ui/dialogs/UtilDialogManager.h"
#include "ui/pemo/rewards/AccessoryIcon.h"
#include "ui/pemo/text/Formats.h"
#include "ui/pemo/text/Names.h"
#include "ui/pemo/text/PicturePaths.h"
#include "ui/pemo/touch/TouchCovers.h"

using namespace engine;

namespace {

constexpr int32_t MESSAGE_TITLE = 150034;
// Used both to hold the first pose in initWithIntent and to play in step 3, so the two must name
// the same animation.
constexpr const char* DIRECTION_ANIMATION = "Event";
constexpr const char* START_EVENT = "start";
constexpr const char* WINDOW_FRAME = "pq_ScrollFrame_S";
constexpr Rgb RISE{0, 180, 237};
constexpr Rgb FALL{206, 0, 13};
constexpr Rgb SAME{255, 255, 255};

}  // namespace

// The count picks the file: 3 gives StrengtheningCompletion03.csb, while 0 or 7 gives 05.
std::string AccessoryStrengthenCutsceneLayer::directionLayoutFor(size_t materials)
{
    const size_t shown = materials >= 1 && materials <= 4 ? materials : 5;
    return "menu/00_common/stage_effects/StrengtheningCompletion0" + std::to_string(shown) + ".csb";
}

// Only the direction of the change counts, not its size. Equal values, including a pair missing
// from the intent and so read as 0 and 0, give SAME.
Rgb AccessoryStrengthenCutsceneLayer::getColorByBeforeAfter(double before, double after)
{
    return after > before ? RISE : after < before ? FALL : SAME;
}

// Adds the menu's layouts to those of the dialogs. The direction and window layouts are not
// listed; initWithIntent loads them itself, the first by the number of materials.
std::vector<std::string> AccessoryStrengthenCutsceneLayer::precreateCsbFilename()
{
    std::vector<std::string> files = UtilDialogManager::precreateCsbFilename();
    for (const std::string& file : MenuNode::precreateCsbFilename())
        files.push_back(file);
    return files;
}

bool AccessoryStrengthenCutsceneLayer::initWithIntent(const Intent* intent, Object* setting)
{
    if (!SceneBaseLayer::initWithIntent(intent, setting))
        return false;
    _accessoryId = intentValue<int32_t>(intent, Values::_key_acc_id, 0);
    // Missing keys leave no gap: with only material1 and material3 given, _materials has two
    // entries, the layout for two is chosen and the pictures go to icons 01 and 02. A key that is
    // present with the value 0 still counts as a material.
    for (const char* key : Values::_key_material) {
        if (intent && intent->contains(key))
            _materials.push_back(intentValue<int32_t>(intent, key, 0));
    }
    _beforeLevel = intentValue<int32_t>(intent, Values::_key_before_level, 0);
    _afterLevel = intentValue<int32_t>(intent, Values::_key_after_level, 0);
    _beforeAtk = intentValue<int32_t>(intent, Values::_key_before_atk, 0);
    _afterAtk = intentValue<int32_t>(intent, Values::_key_after_atk, 0);
    _beforeHp = intentValue<int32_t>(intent, Values::_key_before_hp, 0);
    _afterHp = intentValue<int32_t>(intent, Values::_key_after_hp, 0);
    _beforeHeal = intentValue<int32_t>(intent, Values::_key_before_heal, 0);
    _afterHeal = intentValue<int32_t>(intent, Values::_key_after_heal, 0);
    _beforeLuck = intentValue<int32_t>(intent, Values::_key_before_luck, 0);
    _afterLuck = intentValue<int32_t>(intent, Values::_key_after_luck, 0);
    _beforeAbility = intentValue<float>(intent, Values::_key_before_abilityValue, 0);
    _afterAbility = intentValue<float>(intent, Values::_key_after_abilityValue, 0);

    scheduleUpdate();
    enableTouches();
    enableKeys();
    // The group keeps a pointer to _lock, which is declared before _buttons and so outlives it.
    // onTouchEnded releases the same lock.
    _buttons.setTouchManager(&_lock);

    _direction = ui::load(directionLayoutFor(_materials.size()), this);
    _direction.setPosition((GameApp::getVisibleSize() - GameApp::getDesignSize()).center());
    _direction["//text_Node"].hide();
    // Whatever the layout holds in this node is cleared first, so that the result window is its
    // only child.
    _direction["//pq_DialogEnhancementResult"].removeAllChildren();
    _window = ui::load(CSB_RESULT, _direction["//pq_DialogEnhancementResult"]);
    _window.hide();

    // An accessory that is no longer owned, or a material the tables do not know, leaves its picture as it is.
    const AccessoryData* accessory = AccountData::getInstance()->getAccessoryData(_accessoryId);
    // Two different ids: _accessoryId names the owned accessory, and its m_accessory_id names the
    // kind in the master tables.
    const AccessoryDataBase* kind =
        accessory ? ConstData::getInstance()->getAccessoryBase(accessory->m_accessory_id) : nullptr;
    if (kind)
        _direction["//pq_accessory_icon"].setPicture(Pemo::getAccessoryIconPath(kind->image_id));
    for (size_t n = 0; n < _materials.size() && n < std::size(Values::_key_material); ++n) {
        if (ConstData::getInstance()->getItemBase(_materials[n]))
            _direction["//pq_material_icon_0" + std::to_string(n + 1)].setPicture(
                Pemo::getMaterialIconPath(_materials[n]));
    }
    if (Timeline* timeline = _direction.getTimeline()) {
        timeline->play(DIRECTION_ANIMATION);
        timeline->pauseAtStart(DIRECTION_ANIMATION);
    }

    _face = add<Pemo::TouchableScreenFace>();
    _face->setup();
    getServerAPICall()->setParentNode(this, 0);
    _newMark = ui::load(CSB_NEW_MARK, this);
    _newMark.hide();
    _newMark["Node"].loop("loop");
    return true;
}

// Zeroing the time matters to update, which adds dt before it looks: in the first frame of a step,
// the time less dt is exactly 0.
void AccessoryStrengthenCutsceneLayer::_setWindowStep(int32_t step)
{
    _windowStep = step;
    _windowTime = 0;
}

void AccessoryStrengthenCutsceneLayer::_setDirectionStep(int32_t step)
{
    _directionStep = step;
    _directionTime = 0;
}

// The window's switch runs before the direction's, so a _resultReady set in one frame is seen by
// the window in the next. Each switch handles one step per frame, apart from the fall through on
// the back key.
void AccessoryStrengthenCutsceneLayer::update(float dt)
{
    _windowTime += dt;
    switch (_windowStep) {
    case 0: _setWindowStep(1); break;
    case 1:
        _buildWindow();
        _setWindowStep(2);
        break;
    case 2:
        if (_resultReady)
            _setWindowStep(3);
        break;
    case 3:
        _fillWindow();
        _setWindowStep(4);
        break;
    case 4:
        // Step 4 repeats until this returns true. It is given the time before this frame, so
        // unrolling starts from 0. Step 7 has no case, and the window then rests.
        if (!ui::unrollScroll(_window, _window[WINDOW_FRAME].getTimeline(), _windowTime - dt, true))
            break;
        _setWindowStep(7);
        break;
    default: break;
    }

    _directionTime += dt;
    switch (_directionStep) {
    case 0: _setDirectionStep(1); break;
    case 1:
    case 2:
        // Lets one whole frame pass first. With dt at 0.016, the first check gives 0 and stays;
        // the second gives 0.032 - 0.016 and moves on to step 3.
        if (_directionTime - dt > 0)
            _setDirectionStep(3);
        break;
    case 3:
        _sequence.resetSequenceTimeline(_direction.getTimeline(), DIRECTION_ANIMATION);
        if (Timeline* timeline = _direction.getTimeline())
            timeline->play(DIRECTION_ANIMATION);
        SoundUtils::playSe(SE_SYS_ACC_EVOL);
        _setDirectionStep(5);
        break;
    case 5:
        // The back key is tested before OK and leaves in this same frame, even if the window has
        // not opened yet. OK goes through step 6 and leaves one frame later.
        if (_requestedStep == 7) {
            _requestedStep = 0;
            _setDirectionStep(7);
            [[fallthrough]];
        } else {
            if (_sequence.digestEvent(START_EVENT))
                _resultReady = true;
            if (_ok)
                _setDirectionStep(6);
            break;
        }
    case 6:
    case 7: {
        Intent intent;
        // Returns to the strengthening flow. No other key is set, so the accessory scene uses its
        // defaults for the rest.
        intent[AccessoryLayer::Values::_key_mode] = 1;
        CustomSceneManager* scenes = GameApp::getSceneManager();
        scenes->setTransitionMode(TRANSITION_FADE);
        scenes->toReplaceScene(SCENE_ACCESSORY, &intent);
        // Step 8 has no case, so further updates cannot ask for the scene change a second time.
        _setDirectionStep(8);
        break;
    }
    default: break;
    }
}

// Must run before _fillWindow, which uses _icon without a check; window steps 1 to 3 keep that
// order.
void AccessoryStrengthenCutsceneLayer::_buildWindow()
{
    _window["//pq_MaterialIcon"].removeAllChildren();
    _icon = _window["//pq_MaterialIcon"].add<Pemo::AccessoryIcon>();
    _icon->initSetup();
    _icon->setupLockUi(Pemo::AccessoryIcon::Mode::ShowLock);
    if (Node* close = _window.optional("//CloseButton"))
        close->removeFromParent();
    _window["//TitleText"].setMessage(MESSAGE_TITLE);
}

void AccessoryStrengthenCutsceneLayer::_fillWindow()
{
    // Read again from the account, which must already hold the strengthened values when this runs.
    // Otherwise old figures would appear in the colours of a change.
    const AccessoryData* accessory = AccountData::getInstance()->getAccessoryData(_accessoryId);
    const AccessoryDataBase* kind =
        accessory ? ConstData::getInstance()->getAccessoryBase(accessory->m_accessory_id) : nullptr;
    if (accessory && kind) {
        using Info = Pemo::AccessoryIconInfoType;
        _window["//pq_text"].setText(kind->name);
        _icon->setAccessoryId(_accessoryId, Info::Level, false, false, false);
        _window["//ParaNum"].setTextColor(Rgba{getColorByBeforeAfter(_beforeLevel, _afterLevel)});
        // Exactly one of the two level nodes is visible: at level 40 of 40 the Max one, at 39 of
        // 40 the plain one. Both receive the text and colour.
        const bool atTop = accessory->accessory_level >= accessory->max_level;
        const std::string level =
            Pemo::getAccessoryDetailParameterDecimalString(Info::Level, accessory->accessory_level, false);
        const Rgba levelColor{getColorByBeforeAfter(_beforeLevel, _afterLevel)};
        _window["//pq_ReinforceCountText"].setVisible(!atTop).setText(level).setTextColor(levelColor);
        _window["//pq_ReinforceCountTextMax"].setVisible(atTop);
        _window["//pq_ReinforceCountTextMax/pq_Num"].setText(level).setTextColor(levelColor);
        // The shown figure and its colour have separate sources: an attack of 150 from the account
        // is drawn in RISE when the intent says 120 before and 150 after.
        const auto value = [&](const char* node, Info info, int32_t shown, bool rate, int32_t before, int32_t after) {
            _window[std::string("//") + node]
                .setText(Pemo::getAccessoryDetailParameterDecimalString(info, shown, rate))
                .setTextColor(Rgba{getColorByBeforeAfter(before, after)});
        };
        value("pq_PowerCountText", Info::Attack, accessory->attack, kind->is_atk_rate != 0, _beforeAtk, _afterAtk);
        value("pq_HpCountText", Info::Hp, accessory->hp, kind->is_hp_rate != 0, _beforeHp, _afterHp);
        value("pq_HeartCountText", Info::Heal, accessory->heal, kind->is_heal_rate != 0, _beforeHeal, _afterHeal);
        value("pq_LuckCountText", Info::Luck, accessory->luck, kind->is_luck_rate != 0, _beforeLuck, _afterLuck);
        _window["//AbilityNode"].show();
        _window["//pq_AbilityName"].show();
        _window["//pq_AbilityDiscription"].show();
        // A kind without an ability shows the "nothing" text in both places and no icon. An id
        // whose record is not found keeps the layout's own picture and texts.
        if (kind->ability_id > 0) {
            _window["//pq_AbilityIcon"].show();
            if (const AbilityDataBase* ability = accessory->getAbilityBasePtr()) {
                _window["//pq_AbilityIcon"].setPicture(Pemo::getAbilityIconFilename(ability->icon_no));
                _window["//pq_AbilityName"].setText(accessory->getAbilityName());
                _window["//pq_AbilityDiscription"]
                    .setText(accessory->getAbilityText())
                    .setTextColor(Rgba{Rgb{0, 0, 0}});
            }
        } else {
            _window["//pq_AbilityIcon"].hide();
            _window["//pq_AbilityName"].setText(Pemo::getAbilitilesDescriptionText_nothing());
            _window["//pq_AbilityDiscription"].setText(Pemo::getAbilitilesDescriptionText_nothing());
        }
    }
    // Wired outside the check above, so the player can still leave when the accessory or its kind
    // is not found.
    _buttons.wire(_window["//OKButton/BgButton"], [this] { _ok = true; });
}

bool AccessoryStrengthenCutsceneLayer::onTouchBegan(const Touch& touch)
{
    // Only the touch with id 0 is accepted; further fingers are refused.
    return touch.id == 0;
}

void AccessoryStrengthenCutsceneLayer::onTouchEnded(const Touch&)
{
    _lock.touchButtonEnd();
}

void AccessoryStrengthenCutsceneLayer::onKeyReleased(KeyEvent& event)
{
    if (event.key == Key::Back)
        backButtonFunc();
}

void AccessoryStrengthenCutsceneLayer::backButtonFunc()
{
    SoundUtils::playSe(SE_SYS_CANSEL);
    // The request is kept until direction step 5 reads it, so a press during the earlier steps
    // still takes effect, once the animation has been started.
    _requestedStep = 7;
}
