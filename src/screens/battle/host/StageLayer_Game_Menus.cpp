// Holding the battle still, the menus over it, and the count-down that lets it go again.

#include "base/app/GameApp.h"
#include "base/sound/SoundUtils.h"
#include "battle/engine/controller/StageController.h"
#include "data/saves/OptionSetting.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Scheduler.h"
#include "engine/text/Label.h"
#include "screens/battle/host/StageLayer_Continue.h"
#include "screens/battle/host/StageLayer_Disconnect.h"
#include "screens/battle/host/StageLayer_Game.h"
#include "screens/battle/host/StageLayer_Pause.h"
#include "screens/battle/host/StageLayer_Retire.h"
#include "ui/Ui.h"

namespace {

// These three values form a ladder among siblings: the shade at 70000, nodes lifted by a menu at
// 80000 above it, and the resume overlay at 100000 above both. Changing one means keeping that
// order, or the overlay could end up under a menu's shade.
constexpr int32_t Z_MENU_BG = 70000;
constexpr int32_t Z_RAISED_BY_MENU = 80000;
constexpr int32_t Z_RESUME_OVERLAY = 100000;
constexpr uint8_t MENU_BG_OPACITY = 128;
constexpr int32_t BACKGROUND_COUNTDOWN = 3;
// Serves both as the filter _skillPause uses to pick nodes and as the tag on the overlay's
// caption, so that caption counts as an effect too.
constexpr int32_t EFFECT_TAG = 10000;
constexpr const char* COUNT_LABEL = "count";

// Records just the nodes that had actions to pause, so _unpause wakes exactly that set. A negative
// tag matches every node. The search covers what lies below root and not root itself, which is why
// _pause handles the scene separately.
void pauseActionsUnder(engine::Node* root, int32_t tag, std::vector<engine::Ref<engine::Node>>& paused)
{
    root->enumerate("//.*", [&](engine::Node* node) {
        if (!node->getActions().empty() && (tag < 0 || node->getTag() == tag)) {
            node->pauseActions();
            paused.emplace_back(node);
        }
        // False lets the enumeration go on to the next node; true would end it at the first match.
        return false;
    });
}

engine::Label* makeCaption(const std::string& text, float size, int32_t outline)
{
    engine::Label* label = engine::Label::create(text, "", size);
    label->setTextColor(engine::colors::white);
    label->enableOutline({255, 255, 255, 128}, outline);
    return label;
}

}  // namespace

// Each pause is kept under its name with a record of what it stopped. A second call with a held
// name changes nothing and returns false, so the first record isn't overwritten and its nodes and
// targets can still be resumed.
bool StageLayer_Game::_pause(const std::string& name, bool pauseSound, bool pauseActions, bool pauseSchedules,
                             int32_t actionTag)
{
    if (_pauses.contains(name))
        return false;
    PauseRecord& record = _pauses[name];
    if (pauseSound) {
        SoundUtils::pauseCategory(eSoundCategory::StageBgm, true);
        SoundUtils::pauseCategory(eSoundCategory::StageSe, true);
        record.sound = true;
    }
    if (pauseActions)
        if (engine::Node* scene = getScene() ? static_cast<engine::Node*>(getScene()) : this) {
            pauseActionsUnder(scene, actionTag, record.nodes);
            if (!scene->getActions().empty() && (actionTag < 0 || scene->getTag() == actionTag)) {
                scene->pauseActions();
                record.nodes.emplace_back(scene);
            }
        }
    if (pauseSchedules)
        record.targets = engine::scheduler().pauseFrom(0);
    return true;
}

// Returns false when the name isn't held, so callers may release without checking first. The
// references in the record keep the paused nodes alive until here, even if they were removed from
// the scene meanwhile.
bool StageLayer_Game::_unpause(const std::string& name)
{
    const auto found = _pauses.find(name);
    if (found == _pauses.end())
        return false;
    // The record leaves the map before anything is resumed, so the name is already free if
    // resuming leads to another _pause.
    const PauseRecord record = std::move(found->second);
    _pauses.erase(found);
    engine::scheduler().resume(record.targets);
    for (const engine::Ref<engine::Node>& node : record.nodes)
        node->resumeActions();
    if (record.sound) {
        SoundUtils::pauseCategory(eSoundCategory::StageSe, false);
        SoundUtils::pauseCategory(eSoundCategory::StageBgm, false);
    }
    return true;
}

// The shade follows the pause itself, not the number of calls: two calls with true add one hold on
// the shade, and one call with false takes it off again.
void StageLayer_Game::_gamePause(bool on)
{
    if (on) {
        if (_pause(PAUSE_ALL, true, true, true, -1))
            showMenuBG();
    } else if (_unpause(PAUSE_ALL)) {
        closeMenuBG(false);
    }
}

// Leaves the sound running and halts just the actions of nodes tagged EFFECT_TAG, along with the
// schedules. It has its own name, so it can be held at the same time as the full pause, and it
// shows no shade.
void StageLayer_Game::_skillPause(bool on)
{
    if (on)
        _pause(PAUSE_SKILL, false, true, true, EFFECT_TAG);
    else
        _unpause(PAUSE_SKILL);
}

// The shade is shared by counting: each caller adds one hold, but only the first builds the node.
// Each hold needs a matching closeMenuBG(false).
void StageLayer_Game::showMenuBG()
{
    ++_menuBGCount;
    if (_menuBG)
        return;
    _menuBG = NodeUtils::createFadeLayout(engine::colors::black, MENU_BG_OPACITY);
    // The back key stops here while a menu shows: the menu's own listener speaks for it.
    NodeUtils::addEventListenerBackKey(
        _menuBG, [] { return true; }, SE_NONE);
    _root->addChild(_menuBG, Z_MENU_BG);
}

// Without force, just the last hold removes the shade: at a count of 2 it drops to 1 and the shade
// stays, at 1 the node goes. Calling it at 0 is harmless, since the count is set to 0 and can't go
// negative. Force drops all holds at once.
void StageLayer_Game::closeMenuBG(bool force)
{
    if (!force && _menuBGCount > 1) {
        --_menuBGCount;
        return;
    }
    _menuBGCount = 0;
    if (_menuBG) {
        _menuBG->removeFromParent();
        _menuBG = nullptr;
    }
}

eStageMenuType StageLayer_Game::getTopMenuType() const
{
    return _menus.empty() ? eStageMenuType::None : _menus.back()->type;
}

// Menus form a stack in which only the top one has its node attached. The shade gets one hold for
// the whole stack, taken when the first menu opens and given back by closeMenu when the last one
// goes.
void StageLayer_Game::showMenu(eStageMenuType type)
{
    if (type == eStageMenuType::None)
        return;
    if (_menus.empty())
        showMenuBG();
    const auto same = std::ranges::find_if(_menus, [type](const auto& work) { return work->type == type; });
    // Reopening a type that is already in the stack closes it and everything above it. With Pause
    // and Retire open, asking for Pause closes both and then pushes a new Pause, so a type appears
    // at most once.
    if (same != _menus.end()) {
        for (auto closing = same; closing != _menus.end(); ++closing)
            (*closing)->close();
        _menus.erase(same, _menus.end());
    }
    // Covered menus lose their node but keep their entry; closeMenu builds a new node from the
    // entry's type when it comes back to the top.
    for (const engine::Ref<MenuWork>& work : _menus)
        if (work->node)
            work->node->removeFromParent();

    auto* work = engine::make<MenuWork>();
    work->type = type;
    work->node = _createMenu(type);
    _setMenuZOrderTarget(type, work);
    if (work->node)
        _layerMenu->addChild(work->node);
    // The entry is pushed even when no node could be created, so getTopMenuType still reports the
    // type.
    _menus.emplace_back(work);
}

// Builds a menu from its type alone, because closeMenu calls it again to restore a covered menu;
// state kept only in the old node is lost then. Returns null for a type without a case or when the
// menu's create fails, and both callers check for that.
engine::Node* StageLayer_Game::_createMenu(eStageMenuType type)
{
    StageController* controller = _controller.get();
    switch (type) {
    case eStageMenuType::Pause: {
        auto* menu = StageLayer_Pause::create(controller);
        if (!menu)
            return nullptr;
        for (const LauncherParam& launcher : _launchers)
            menu->setSkillRect(launcher.index, launcher.collision);
        // Retire goes on top of Pause, so cancelling it pops one entry and brings Pause back.
        menu->setCallbackRetire([this] { showMenu(eStageMenuType::Retire); }, SE_SYS_OK);
        menu->setCallbackCancel([this] { closeMenu(true, true); }, SE_SYS_CANSEL);
        return menu;
    }
    case eStageMenuType::Continue: {
        auto* menu = StageLayer_Continue::create(controller);
        if (!menu)
            return nullptr;
        // Accepting doesn't close the menu here; onContinueReturn is handed to the server call to
        // carry on from there.
        menu->setCallbackOK([this] { callServerAPI_continue([this] { return onContinueReturn(); }); }, SE_SYS_OK);
        menu->setCallbackCancel(
            [this] {
                setNextStageProgress(StageProgress::GameOver);
                closeMenu(false, false);
            },
            SE_SYS_CANSEL);
        return menu;
    }
    case eStageMenuType::Retire: {
        auto* menu = StageLayer_Retire::create(controller);
        if (!menu)
            return nullptr;
        menu->setCallbackRetire(
            [this] {
                // The result has to be set before the battle finishes: updateFinishedProcess reads
                // it, and Retired leads to the give-up call instead of the end-of-stage call.
                _controller->progress.result = eStageResult::Retired;
                setNextStageProgress(StageProgress::Finished);
                closeMenu(false, false);
            },
            SE_SYS_OK);
        menu->setCallbackCancel([this] { closeMenu(true, true); }, SE_SYS_CANSEL);
        return menu;
    }
    case eStageMenuType::Disconnect: {
        auto* menu = StageLayer_Disconnect::create(controller);
        if (!menu)
            return nullptr;
        menu->setCallbackOK([this] { closeMenu(true, true); }, SE_SYS_OK);
        return menu;
    }
    default: return nullptr;
    }
}

// Runs in showMenu only, not when closeMenu rebuilds a node. The Pause entry stays in the stack
// while Retire covers it, so its saved orders stay valid and the nodes stay raised.
void StageLayer_Game::_setMenuZOrderTarget(eStageMenuType type, MenuWork* work)
{
    if (type != eStageMenuType::Pause)
        return;
    // The team, the score and the attribute chart stay readable over the shade.
    for (engine::Node* node : {_layerPlayer, _scoreNode, _attributeChart}) {
        if (!node)
            continue;
        // The old order must be saved before the next line overwrites it, as it is the only copy.
        work->raised.emplace_back(node, node->getLocalZOrder());
        node->setLocalZOrder(Z_RAISED_BY_MENU);
    }
}

// popOne closes the top menu, otherwise the whole stack goes. The resume flag matters only when
// the stack empties after showPauseMenu: true starts the count-down, false lets the battle go at
// once.
void StageLayer_Game::closeMenu(bool popOne, bool resume)
{
    if (_menus.empty())
        return;
    if (popOne) {
        _menus.back()->close();
        _menus.pop_back();
    } else {
        for (const engine::Ref<MenuWork>& work : _menus)
            work->close();
        _menus.clear();
    }
    if (_menus.empty()) {
        if (OptionSetting* options = OptionSetting::getInstance())
            options->save(false);
        // Only showPauseMenu holds the battle, so a stack opened in another way, such as Continue,
        // has nothing to release here.
        if (_isPauseMenu) {
            if (resume)
                setResumeMode(false, BACKGROUND_COUNTDOWN);
            else
                _gamePause(false);
        }
        _isPauseMenu = false;
        // Gives back the stack's own hold. After a pause menu the count is 2, one from _gamePause
        // and one from showMenu; this leaves 1, so the shade stays through the count-down until
        // _gamePause(false) takes it to 0.
        closeMenuBG(false);
        return;
    }
    MenuWork* top = _menus.back().get();
    top->node = _createMenu(top->type);
    if (top->node)
        _layerMenu->addChild(top->node);
}

bool StageLayer_Game::showPauseMenu(eStageMenuType type)
{
    if (getStageProgress() != StageProgress::Playing)
        return false;
    // The battle is paused before the menu is built, because the pause records nodes that exist at
    // that moment. Built first, the menu's own actions would be stopped as well.
    _gamePause(true);
    _isPauseMenu = true;
    showMenu(type);
    return true;
}

// Asks for more than showPauseMenu does: no connected multiplayer, a mode that permits pausing,
// and the PauseButton flag.
void StageLayer_Game::_onPauseButtonAction()
{
    if (_controller->isMultiPlayConnecting() || !_controller->checkPauseIsEnabledMode())
        return;
    if (getStageProgress() != StageProgress::Playing ||
        (_controller->progress.updateFlags & UpdateFlags::PauseButton) == 0)
        return;
    showPauseMenu(eStageMenuType::Pause);
}

void StageLayer_Game::applicationDidEnterBackground()
{
    // The overlay goes up in either case; the seconds count only after a touch. With 0 the next
    // update ends the hold, which suits a game over or an open menu, where no play is about to
    // restart.
    const bool resumesAtOnce = getStageProgress() == StageProgress::GameOver || isMenuRunning();
    setResumeMode(true, resumesAtOnce ? 0 : BACKGROUND_COUNTDOWN);
}

void StageLayer_Game::applicationWillEnterForeground()
{
    // Other states keep the overlay after the return, and updateResumeMode waits for a touch
    // before counting.
    if (getStageProgress() == StageProgress::GameOver)
        setResumeMode(false, 0);
    createActionQueue_BurstSelectTarget(_controller->checkIsFever());
}

// Background wins over the seconds: (true, 0) gives HeldByBackground, (false, 3) CountingDown and
// (false, 0) Off. Asking for the mode already set does nothing, so a running count-down isn't
// restarted.
void StageLayer_Game::setResumeMode(bool background, int32_t seconds)
{
    using enum ResumeMode;
    const ResumeMode mode = background ? HeldByBackground : seconds < 1 ? Off : CountingDown;
    if (mode == _resume.mode)
        return;
    // Has no effect if the battle is already held. It comes before the overlay is built so that
    // the caption's own blinking isn't caught by the pause.
    _gamePause(true);
    if (_resume.overlay) {
        _resume.overlay->removeFromParent();
        _resume.overlay = nullptr;
    }
    _resume.mode = mode;
    _resume.shownSecond = seconds;
    _resume.time = static_cast<float>(seconds);
    _resume.touched = false;

    if (mode == Off) {
        // An open pause menu still owns the pause, so the overlay goes but the battle stays held
        // until closeMenu releases it.
        if (!(isMenuRunning() && _isPauseMenu))
            _gamePause(false);
        return;
    }
    const engine::Size design = GameApp::getDesignSize();
    auto* overlay = engine::ColorLayer::create({0, 0, 0, 128}, design);
    engine::TouchListener* touches = overlay->listenToTouches(true);
    touches->onBegan = [this](const engine::Touch&) {
        // Only noted here; updateResumeMode reads it on its next call and starts the count.
        _resume.touched = true;
        return true;
    };
    engine::KeyListener* keys = overlay->listenToKeys();
    keys->onPressed = [](engine::KeyEvent& event) { event.stopPropagation(); };
    keys->onReleased = [](engine::KeyEvent& event) { event.stopPropagation(); };
    _root->addChild(overlay, Z_RESUME_OVERLAY);
    _resume.overlay = overlay;

    if (mode == HeldByBackground) {
        engine::Label* caption = makeCaption("PAUSE!", 80, 2);
        caption->setTag(EFFECT_TAG);
        caption->setPosition({design.width / 2, design.height / 2});
        caption->runAction(engine::act::forever(engine::act::sequence(
            {engine::act::tintTo(1, {127, 127, 127}), engine::act::tintTo(1, engine::colors::white)})));
        overlay->addChild(caption);
    }
}

void StageLayer_Game::updateResumeMode(float dt)
{
    switch (_resume.mode) {
    case ResumeMode::HeldByBackground:
        if (!_resume.touched)
            return;
        _resume.mode = ResumeMode::CountingDown;
        // Takes the caption away but keeps the overlay, which goes on catching input during the
        // count.
        _resume.overlay->removeAllChildren();
        return;
    case ResumeMode::CountingDown: {
        _resume.time -= dt;
        if (_resume.time <= 0)
            return setResumeMode(false, 0);
        // Truncation makes each number last one second. From 3, the first update leaves about
        // 2.98, whole is 2 and "3" appears; just under 2 shows "2", just under 1 shows "1", and at
        // 0 the battle goes on. Comparing with shownSecond plays the sound once per number.
        const auto whole = static_cast<int32_t>(_resume.time);
        if (whole >= _resume.shownSecond)
            return;
        _resume.shownSecond = whole;
        _controller->playSeInGame(SoundUtils::SE_INDEX2NAME(SE_GAME_COUNT));
        // The label is made on the first number and found by name afterwards; the later ones only
        // change its text and scale.
        auto* count = static_cast<engine::Label*>(_resume.overlay->getChildByName(COUNT_LABEL));
        if (!count) {
            count = makeCaption("", 100, 5);
            count->setOpacity(200);
            const engine::Size design = GameApp::getDesignSize();
            count->setPosition({design.width / 2, design.height / 2});
            _resume.overlay->addChild(count, 0, COUNT_LABEL);
        }
        count->setString(std::to_string(whole + 1));
        count->setScale(static_cast<float>(whole + 1));
        return;
    }
    case ResumeMode::Off: return;
    }
}
