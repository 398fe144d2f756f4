/*
 * Runs the map screen of one area: it works out which area, difficulty and stage to open on,
 * places the area's layout with its stage icons and dancer, and keeps the set-up dialog over it.
 * Entry goes through initWithIntent, whose steps lean on one another: the stage list and icon
 * positions come first, then the chrome, the dialog, the starting stage and last the dancer. After
 * that, update drives the camera and the stage effects until the dialog opens, which stops the map
 * until it closes again. Stage numbers count from 1 and indices into the stage and icon lists from
 * 0, so conversions between the two run through the whole code.
 */
#include "screens/localmap/LocalMapLayer.h"

#include "base/app/GameApp.h"
#include "base/logic/ContentsOpen.h"
#include "base/platform/UserPreferences.h"
#include "base/sound/NextBgmMute.h"
#include "base/sound/SoundPlayer.h"
#include "base/sound/SoundUtils.h"
#include "base/text/FormatText.h"
#include "base/text/SystemMessage.h"
#include "battle/engine/controller/StageController.h"
#include "chrome/MenuNode.h"
#include "chrome/MenuScenes.h"
#include "chrome/MenuWindowNode.h"
#include "chrome/ScreenChrome.h"
#include "chrome/StatusBarNode.h"
#include "data/account/AccountData.h"
#include "data/account/records/UnitData.h"
#include "data/master/ConstData.h"
#include "data/master/records/StageRecords.h"
#include "data/master/records/UnitRecords.h"
#include "data/saves/OptionSetting.h"
#include "data/saves/SaveParams.h"
#include "engine/actions/Actions.h"
#include "engine/layout/LayoutPreload.h"
#include "engine/layout/Timeline.h"
#include "engine/services/Files.h"
#include "engine/widgets/LoadingBar.h"
#include "engine/widgets/Widget.h"
#include "net/call/ServerAPICall.h"
#include "parts/dancers/CharaSprite.h"
#include "parts/drama/CharaGekiLayer.h"
#include "parts/result/ResultSettingData.h"
#include "parts/setup/DialogSetup.h"
#include "parts/setup/StageDetailBoothParts.h"
#include "parts/team/TeamSelectParts.h"
#include "shell/guide/TutorialOutGame.h"
#include "shell/intents/LocalMapIntent.h"
#include "shell/maps/MapLeader.h"
#include "shell/maps/WorldMapSaves.h"
#include "shell/scene/Leave.h"
#include "ui/chrome/ChromePreload.h"
#include "ui/chrome/TitleBand.h"
#include "ui/dialogs/DialogResult.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/dialogs/UtilDialogManager.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/nodes/NodeUtils.h"

using namespace engine;
using namespace engine::act;

namespace {

// Serves both as the area opened when none is saved and as the fallback when an area has no record
// or its layout file is missing.
constexpr int32_t DEFAULT_AREA = 1;
constexpr int32_t NORMAL = 1;
constexpr int32_t TITLE_BAND_TYPE = 99;
constexpr int32_t MESSAGE_RECOMMENDED_TEAM = 40003;
constexpr int32_t MESSAGE_NORMAL = 40004;
constexpr int32_t MESSAGE_HARD = 40005;
constexpr int32_t LAYOUT_PRIORITY = 1234;
constexpr int32_t MENU_WINDOW_Z = 10;
// The value of ResultSettingData::getResult() that counts as a clear on entry: it keeps the dancer
// in place during the tutorials and lets the stage's closing story play.
constexpr int32_t STAGE_CLEARED = 3;
constexpr int32_t STAGE_DETAIL_PRIORITY = 1;

UserPreferences& preferences()
{
    return *UserPreferences::getInstance();
}

}  // namespace

// A starting tempo only: _initAnimation replaces it with the tempo of the music once the entrance
// has finished.
LocalMapLayer::LocalMapLayer()
{
    _bpm.setBpm(128, 4);
}

LocalMapLayer::~LocalMapLayer()
{
    if (walkLoop)
        walkLoop->requestStop();
}

std::vector<std::string> LocalMapLayer::precreateCsbFilename()
{
    return withChromeLayouts({CSB_LOCAL_MAP}, {{CSB_DIALOG_STAGE_DETAIL}});
}

// Covers the layouts that do not depend on where the map opens; the overload with an intent adds
// the area's own layout and the dancers.
void LocalMapLayer::preloadFile()
{
    UtilDialogManager::preloadFile();
    LayoutCache::loadData(CSB_DIALOG_STAGE_DETAIL, STAGE_DETAIL_PRIORITY);
    // The map's first frame builds these: here they are read and parsed, and their sheets loaded, beforehand.
    for (const char* file :
         {CSB_LOCAL_MAP, CSB_DIALOG_STAGE_DETAIL, DialogSetup::CSB_FILE_NAME, StageDetailBoothParts::CSB_FILE_NAME})
        engine::preloadLayout(file);
    ui::preloadChrome();
}

// Asks the same _chooseArea as initWithIntent, so what is loaded here is what the map then asks
// for. This works because _chooseArea leaves the saved preferences in place; initWithIntent
// deletes them later.
void LocalMapLayer::preloadFile(const Intent* intent, Object*)
{
    // The map's first frame also builds the area's own layout, which depends on where the map opens.
    const AreaChoice choice = _chooseArea(intent);
    // A map that names no layout of its own, as the live map does, returns an empty name and skips
    // this step.
    if (const std::string file = _stageLayoutFile(choice.area); !file.empty() && Files::exists(file))
        engine::preloadLayout(file);
    // A few frames later the set-up's team pager shows the team that it opens with, between its two neighbours.
    AccountData* account = AccountData::getInstance();
    const std::vector<TeamData>& teams = account->getTeams();
    const auto count = static_cast<int32_t>(teams.size());
    // Must follow the same rule as initWithIntent: with a stage to open, the team index comes from
    // the intent, or 0; otherwise it is the player's current team.
    const int32_t shown = choice.openStageId != 0 ? LocalMapIntent::readFrom(intent).defaultTeamIndex.value_or(0)
                                                  : account->getTeamIndexFromTeamNo(account->getCurrentTeamNo());
    // With no teams, count is 0 and this returns for whatever index came out, which also keeps the
    // remainders below from dividing by zero.
    if (shown < 0 || shown >= count)
        return;
    // The neighbours wrap around: with 5 teams and team 0 shown, the sheets of teams 0, 4 and 1
    // are loaded. With a single team all three are team 0.
    for (const int32_t team : {shown, (shown + count - 1) % count, (shown + 1) % count}) {
        for (const int32_t unit : teams[static_cast<size_t>(team)].unit_no) {
            // A slot number below 1 is not looked up. Other numbers name a unit the player owns,
            // and its m_unit_id then selects the sprite sheet.
            if (const UnitData* owned = unit >= 1 ? account->getUnitDataFromUBID(unit) : nullptr)
                CharaSprite::loadSpriteFrameCache(owned->m_unit_id);
        }
    }
}

std::string LocalMapLayer::_stageLayoutFile(int32_t area) const
{
    const AreaInfo* info = ConstData::getInstance()->getAreaInfoFromAreaID(area);
    return info ? info->filename_localmap_csb : "";
}

// Later sources override earlier ones: the saved area, the intent's map number, the stage to go
// back to, the tutorial's current stage, and finally the stage just played. It changes no state,
// so preloading and opening can both call it and get the same answer.
LocalMapLayer::AreaChoice LocalMapLayer::_chooseArea(const Intent* intent) const
{
    const ConstData* data = ConstData::getInstance();
    const LocalMapIntent asked = LocalMapIntent::readFrom(intent);
    AreaChoice choice{.area = preferences().getIntegerForKey(PREF_MAP_ID, DEFAULT_AREA),
                      .difficulty = asked.difficulty.value_or(difficulty)};
    const auto openStage = [&choice](const StageInfo& stage) {
        choice.area = stage.area_id;
        choice.difficulty = stage.difficult;
        choice.openStageNum = stage.area_index;
        choice.openStageId = stage.stage_id;
    };
    if (intent) {
        // The intent counts maps from 0 and areas count from 1, so map number 0 is area 1.
        if (asked.mapNumber)
            choice.area = *asked.mapNumber + 1;
        if (const StageInfo* stage = data->getStageInfoFromStageID(asked.backToStageId.value_or(0)))
            openStage(*stage);
    }
    // Until the first tutorials are over, the stage of the current step wins over whatever the
    // intent asked for, and it is also the stage whose set-up opens.
    if (!TutorialOutGame::isFirstTimeTutorialAllEnded()) {
        if (const StageInfo* stage = data->getStageInfoFromStageID(TutorialOutGame::getCurrentStepStageId()))
            openStage(*stage);
    }
    // A stage just played decides the area and difficulty but asks for no set-up dialog, so the
    // openStage fields are left as they are.
    if (const int32_t played = preferences().getIntegerForKey(PREF_PLAYED_STAGE_ID, 0); played > 0) {
        if (const StageInfo* stage = data->getStageInfoFromStageID(played)) {
            choice.area = stage->area_id;
            choice.difficulty = stage->difficult;
        }
    }
    return choice;
}

// The order matters. _initStage creates _root and the stage list, which the chrome and the
// starting stage need; the dialog must exist before _chooseStartStage, which may open it; and the
// dancer is built once the starting index is known.
bool LocalMapLayer::initWithIntent(const Intent* intent, Object* setting)
{
    if (!SceneBaseLayer::initWithIntent(intent, setting))
        return false;

    lastOpenStageNum = 0;
    startDramaPlayed.fill(0);
    endDramaPlayed.fill(0);
    _initLiveEventValues();
    touchButtonEnd(nullptr);

    // Taken before the preferences below are deleted, since the choice is read from them.
    const AreaChoice choice = _chooseArea(intent);
    areaId = choice.area;
    difficulty = choice.difficulty;
    const int32_t openStageNum = choice.openStageNum;
    const int32_t openStageId = choice.openStageId;
    // The saved values are spent.
    if (preferences().getIntegerForKey(PREF_MAP_ID, DEFAULT_AREA) > DEFAULT_AREA)
        preferences().deleteValueForKey(PREF_MAP_ID);
    // The stage number has its own key, PREF_PLAYED_STAGE_NUM, which _chooseStartStage reads and
    // deletes later.
    if (preferences().getIntegerForKey(PREF_PLAYED_STAGE_ID, 0) > 0)
        preferences().deleteValueForKey(PREF_PLAYED_STAGE_ID);
    const LocalMapIntent asked = LocalMapIntent::readFrom(intent);
    const int32_t teamIndex = asked.defaultTeamIndex.value_or(0);
    const bool openHelper = asked.openHelperDialog.value_or(0) != 0;

    // The area returned can differ from the one asked for, because _initStage may fall back to the
    // default; the result is stored first so that the save below records the area really shown.
    areaId = _initStage(areaId);
    _rememberAreaEntered();

    designOffset = ui::designOrigin();
    // Has to come before _chooseStartStage: opening the set-up dialog there unschedules the
    // update, and scheduling it afterwards would set the map moving again under the dialog.
    scheduleUpdate();
    _touchManager.setIsTouch(false);

    _placeChrome();

    AccountData* account = AccountData::getInstance();
    const int32_t team = openStageId != 0 ? teamIndex : account->getTeamIndexFromTeamNo(account->getCurrentTeamNo());
    _addSetupDialog(team, openHelper);

    _chooseStartStage(openStageNum, openStageId);

    _buildChara();
    _registerPathCallbacks();
    if (Node* jog = _root.optional(NN_JOG_NODE))
        jog->setVisible(false);
    // _chooseStartStage may have moved only the current index, so the target is brought level with
    // it before the map is positioned.
    targetStageIndex = currentStageIndex;
    setMapPos();
    _setupDialog->mapId = areaId;

    setName("LOCALMAP");
    NodeUtils::addEventListenerTouchOneByOne(this);
    NodeUtils::addEventListenerKeyboard(this);
    // The title band was placed with titleOnEntrance off, so its animation waits for this
    // callback, as do the decorations, which take their tempo from the music.
    setOnEnterTransitionFinished([this] {
        if (_titleBand)
            _titleBand->playAnim();
        _initAnimation();
    });

    _initLiveLocalMap();
    loadCharaGekiLocalData();

    // The setting may be null or of another type; the result is then null and the entry counts as
    // not coming from a battle.
    const auto* result = dynamic_cast<const ResultSettingData*>(setting);
    _placeCharaOnEntry(result, openStageId);

    _playEntryStories(result);
    return true;
}

// The chrome, with the area's name and difficulty on the title band, which plays with the map's entrance.
void LocalMapLayer::_placeChrome()
{
    // The difficulty is added only once the player can change it; a difficulty other than NORMAL
    // is titled as hard.
    std::string title = _getAreaName();
    if (_showsDifficulty() && ContentsOpen::isOpenedStageDifficultyChange())
        title += messageText(difficulty == NORMAL ? MESSAGE_NORMAL : MESSAGE_HARD);
    const ui::Chrome chrome = ui::placeChrome(this, _root,
                                              {.lock = &_touchManager,
                                               .place = false,
                                               .holders = {.dialogs = _root.optional(NN_DIALOG_NODE2),
                                                           .menu = _getMenuJointNode(),
                                                           .window = _getMenuWindowJointNode(),
                                                           .invite = _root.optional(NN_MULTI_INVITE),
                                                           .back = _getBackJointNode(),
                                                           .title = _root.optional("pq_TitleBandNode")},
                                               .statusBackground = false,
                                               .rhythm = true,
                                               .menuWindowZ = MENU_WINDOW_Z,
                                               .backStack = &_back,
                                               .backKey = false,
                                               .backAt = _getBackButtonPos(),
                                               .title = TITLE_BAND_TYPE,
                                               .titleText = title,
                                               .titleOnEntrance = false});
    _utilDialog = chrome.dialogs;
    _menu = chrome.menu;
    _backButton = chrome.back;
    _titleBand = chrome.title;
    // Back is ignored while a stage effect runs, closes the set-up dialog if it is open, and
    // otherwise leaves the map. The address of the pointer is passed rather than its value because
    // _addSetupDialog fills it in only after the chrome is placed.
    _back.ignoreWhile([this] { return isStageEffectActive(); }).sound().close(&_setupDialog).leave([] {
        MenuNode::setBackSceneMenuButtonPosition();
        ui::leaveBack();
    });
}

void LocalMapLayer::_addSetupDialog(int32_t team, bool openHelper)
{
    // Captures the method's parameters by reference, so it may run only while this method is still
    // running and must not be stored for later.
    const auto setUp = [&](DialogSetup& made) {
        made.openHelperOnOpen = openHelper;
        made.menuWindowHost = _root.optional(NN_MENU_WINDOW);
        made.dialogHost = _root.optional(NN_DIALOG_NODE2);
        // The set-up's chrome and its team pager come in the next two frames, or before the dialog is first used, so
        // that no frame builds the map, its chrome and the whole set-up at once.
        made.setupFrame(team, _isMapPlayable());
        // Counts down the parts still to build: 2 means chrome and teams, 1 the teams, 0 nothing.
        _setupPartsPending = 2;
        made.setServerAPICall(getServerAPICall());
    };
    // A layout without the joint node still gets its dialog, attached to the layer itself.
    Node* joint = _getSetupDialogJointNode();
    _setupDialog = ui::addDialog<DialogSetup>(ui::DialogPlace::onceSetUp(joint ? joint : this), &_touchManager,
                                              ui::setUpWith(setUp));
    _setupDialog->setCloseBeginCallback([this] { _onSetupClose(); });
}

// The stage that the map opens on: the one played last or the one asked for, or the last one while the area's clear
// is still to be shown.
void LocalMapLayer::_chooseStartStage(int32_t openStageNum, int32_t openStageId)
{
    currentStageIndex = targetStageIndex = 0;
    if (const int32_t played = preferences().getIntegerForKey(PREF_PLAYED_STAGE_NUM, 0); played > 0) {
        currentStageIndex = played;
        preferences().deleteValueForKey(PREF_PLAYED_STAGE_NUM);
        // Zero tells _placeCharaOnEntry to keep the stage chosen here; otherwise it would move the
        // dancer to the last opened stage.
        lastOpenStageNum = 0;
    }
    if (openStageId > 0) {
        lastOpenStageNum = 0;
        _initWithOpenStageSetup(openStageNum, openStageId);
    }
    // The lower bound of 0 keeps the index from becoming -1 when the area has no stages.
    const int32_t lastIndex = std::max(0, static_cast<int32_t>(stages.size()) - 1);
    if (pendingEffects.empty() && areaClearState == AreaClearStep::Start)
        currentStageIndex = lastIndex;
}

// Where the dancer stands on entry: on the last opened stage, or, during the tutorials, a stage back unless the
// stage was just cleared.
void LocalMapLayer::_placeCharaOnEntry(const ResultSettingData* result, int32_t openStageId)
{
    if (TutorialOutGame::isFirstTimeTutorialAllEnded()) {
        // Converts a number to an index: with stage 4 the last one opened, the dancer stands at
        // index 3. A stage opened by request keeps its own position instead.
        if (lastOpenStageNum > 0 && openStageId == 0)
            currentStageIndex = targetStageIndex = lastOpenStageNum - 1;
    } else {
        // Without a result and with stage 4 the last one opened, the index becomes 3 and then 2,
        // so the dancer waits one stage before the new one. After a clear the step is 0; on the
        // first stage the index stays at 0.
        int32_t stepBack = 1;
        if (result)
            stepBack = result->getResult() == STAGE_CLEARED ? 0 : 1;
        else if (lastOpenStageNum > 0 && openStageId == 0)
            currentStageIndex = targetStageIndex = lastOpenStageNum - 1;
        currentStageIndex = std::max(0, currentStageIndex - stepBack);
        targetStageIndex = std::max(0, targetStageIndex - stepBack);
    }
    if (_charaNode && currentStageIndex < static_cast<int32_t>(charaPositions.size()))
        _charaNode.setPosition(charaPositions[static_cast<size_t>(currentStageIndex)]);
    setMapPos();
}

// The tutorial's next step, and the story after a stage that was just cleared.
void LocalMapLayer::_playEntryStories(const ResultSettingData* result)
{
    // The tutorial waits while stage effects are still pending, so that the two do not run over
    // each other.
    if (pendingEffects.empty()) {
        TutorialOutGame::playTutorialOutGameFirstTime(this, getServerAPICall(), [this](auto type, const void* data) {
            if (type == nsCharaGeki::TriggerType::Pan)
                onTutorialCameraPan(data);
        });
    }

    // While the area's clear is pending this is skipped, as _initStage has already dealt with the
    // last stage's story. Otherwise the story plays if it has not been seen, or if the replay
    // option is on; an id of 0 means the stage has no closing story.
    if (!areaClearPending && result && result->getResult() == STAGE_CLEARED && result->mController &&
        (!isCurrentCharaStageNumCharagekiPlayed(false) || _storyReplay())) {
        if (const StageInfo* played = result->mController->getStageInfo(); played && played->chara_geki_stg_end > 0) {
            playCharagekiStageEnd(played->chara_geki_stg_end);
            NextBgmMute::set(true);
        }
    }
}

void LocalMapLayer::_rememberAreaEntered()
{
    WorldMapSaves saved;
    saved.readUp(WorldMapSaves::KEY);
    // Only two lists exist in the save, so a difficulty other than LIST_HARD is filed under the
    // normal one.
    const int32_t list = difficulty == WorldMapSaves::LIST_HARD ? WorldMapSaves::LIST_HARD : WorldMapSaves::LIST_NORMAL;
    saved.doneEntered({areaId, list});
    saved.writeDown();
}

// Builds the map of the area and returns the area actually used. An unknown area, or one whose
// layout file is missing, is replaced by the default; if that has no record either, _root still
// exists but there is no map and no stages are loaded.
int32_t LocalMapLayer::_initStage(int32_t area)
{
    ConstData* data = ConstData::getInstance();
    AccountData* account = AccountData::getInstance();
    areaInfo = data->getAreaInfoFromAreaID(area);
    if (!areaInfo) {
        area = DEFAULT_AREA;
        areaInfo = data->getAreaInfoFromAreaID(area);
    }

    _root = LayoutCache::createNodeAndTimeline(CSB_LOCAL_MAP);
    addChild(_root);
    _root.setPosition(ui::designOrigin());

    if (areaInfo && !Files::exists(areaInfo->filename_localmap_csb)) {
        area = DEFAULT_AREA;
        areaInfo = data->getAreaInfoFromAreaID(area);
    }
    if (!areaInfo)
        return area;

    _placeMap(areaInfo->filename_localmap_csb);

    stages = data->getStageInfoListFromAreaIDAndDifficulty(area, difficulty);
    // An area with no stages at the higher difficulty shows its normal stages instead.
    if (difficulty > NORMAL && stages.empty())
        stages = data->getStageInfoListFromAreaIDAndDifficulty(area, NORMAL);
    saveParams = account->getStageSaveParamFromStageInfoList(stages);
    std::vector<const ResponseStageInfoList*> records = account->getResponseStageInfoFromStageInfoList(stages);

    areaId = area;
    // The area-clear scene below asks whether it was seen, so the played flags of this area are read first.
    loadCharaGekiLocalData();
    _initStageOpenedList(&stages, &records);
    const AreaSaveParam* areaSave = account->getAreaSaveParamFromAreaID(area);
    areaClearPending = areaSave && !areaSave->isClearEffectEnd(difficulty);

    // Must run in list order, because setupOneStageProgress appends to stageIcons and
    // charaPositions, and both are later read by stage index.
    for (size_t index = 0; index < stages.size(); ++index) {
        setupOneStageProgress(static_cast<int32_t>(index), stages[index]->stage_id,
                              account->getResponseStageInfoFromStageID(stages[index]->stage_id));
    }

    // With the area's clear still to be shown, a last stage that has an unseen story plays it and
    // returns at once, so the next-stage effects below do not start. Without such a story the
    // clear animation is started instead.
    if (allCleared) {
        areaClearState = AreaClearStep::None;
        if (areaClearPending) {
            const int32_t lastIndex = static_cast<int32_t>(stages.size()) - 1;
            currentStageIndex = lastIndex;
            const StageInfo* last = stages.empty() ? nullptr : stages.back();
            if (last && (!isStageNumCharagekiPlayed(lastIndex, false) || _storyReplay()) &&
                last->chara_geki_stg_end > 0) {
                playCharagekiAreaClear(last->chara_geki_stg_end);
                NextBgmMute::set(true);
                return area;
            }
            areaClearState = AreaClearStep::Start;
        }
    }
    checkNextStageEffectStart();
    setupNextStageIcon();
    return area;
}

// A stage is in one of three states: opened, waiting (it has a save but is not open yet), or
// without a save. The first two get a button, the third only its icon. The first stage counts as
// opened whatever its save says.
void LocalMapLayer::setupOneStageProgress(int32_t index, int32_t stageId, const ResponseStageInfoList* record)
{
    const StageSaveParam* save = AccountData::getInstance()->getStageSaveParamFromStageID(stageId);
    bool opened = save && save->isOpend();
    bool waiting = save && !opened;
    const bool shown = save && save->isClearEffectEnd();
    if (index == 0) {
        opened = true;
        waiting = false;
    }
    const int32_t stageNum = index + 1;
    const bool isLast = stageNum >= static_cast<int32_t>(stages.size());
    // Empties the bar of the path that leads to this stage: the third stage has index 2, so its
    // bar is "02".
    if (!opened && index > 0)
        progressParent.optional("load").optional(formatText("%02d", index)).setPercent(0);

    const ui::Element map(_mapNodeRef.get());
    Node* icon = map.optional(formatText("stage_%02d", stageNum));
    if (opened) {
        _setClearStatusVisible(true, shown || allCleared, record, stageNum);
    } else {
        // The last stage is left out, so its icon keeps its sprites even while locked.
        if (!isLast)
            setIsStageIconSilhouette(icon, stageNum, true);
        _setClearStatusVisible(false, false, record, stageNum);
    }
    _addStageIcon(icon);

    if (!opened && !waiting)
        return;
    _addStageButton(icon, index);
    // Normally climbs to the highest opened stage: with stages 1 to 3 open out of 5 it ends at 3.
    // When the area is all cleared it stays at the first stage that set it, so the dancer starts
    // from stage 1.
    if (opened && (lastOpenStageNum == 0 || (!allCleared && lastOpenStageNum < stageNum)))
        lastOpenStageNum = stageNum;
}

void LocalMapLayer::_placeMap(const std::string& file)
{
    _mapNodeRef = LayoutCache::createNodeAndTimeline(file, LAYOUT_PRIORITY);
    const ui::Element holder = _root.optional(NN_MAP_NODE);
    holder.addChild(_mapNodeRef.get());
    holder.setPosition({0, 0});
    _mapNode = ui::Element(_mapNodeRef.get());
    _mapNode.setPosition({0, 0});
    _mapTimeline = _mapNodeRef ? Timeline::of(_mapNodeRef.get()) : nullptr;
    _mapNormalSpeed = _mapTimeline ? _mapTimeline->getSpeed() : 1;

    const Size design = GameApp::getDesignSize();
    const ui::Element map(_mapNodeRef.get());
    progressParent = map.optional(NN_PROGRESS_LOAD_NODE);
    const float mapHeight = map.optional("bg_area") ? map.optional("bg_area")->getContentSize().height : 0;
    // The lowest position the map may scroll to. At scale 1, a background 2000 high on a design
    // height of 1136 with no adjustment gives -864; a map shorter than the screen gives 0 and does
    // not scroll.
    scrollLowerY = std::min(0.0f, -(mapHeight * mapScale - design.height - GameApp::getDrawAdjustSize().height));
}

// Adds an entry even for a missing icon, with the point (0, 0), so that the positions in both
// lists keep matching the stage indices.
void LocalMapLayer::_addStageIcon(Node* icon)
{
    stageIcons.emplace_back(icon);
    Vec2 point = icon ? icon->getPosition() : Vec2();
    // The anchor's position is relative to the icon, so it is added to the icon's to get a point
    // on the map.
    if (Node* anchor = icon ? icon->getChildByName("charaAnchor") : nullptr)
        point += anchor->getPosition();
    charaPositions.push_back(point);
}

void LocalMapLayer::_addStageButton(Node* icon, int32_t index)
{
    auto* button = icon ? dynamic_cast<Widget*>(icon->getChildByName("Button_1")) : nullptr;
    if (button) {
        button->setName("stageButton");
        // Stages without a button leave no gap in stageButtons, so the stage has to be read from
        // this tag and not from the position in the list.
        button->setTag(index);
        // Lets a drag that begins on a button reach the map's own touch listener as well.
        button->setSwallowTouches(false);
        stageButtons.push_back(button);
    }
}

void LocalMapLayer::setIsStageIconSilhouette(Node* icon, int32_t, bool silhouette)
{
    if (!icon)
        return;
    // The sprites are numbered from 1 without gaps; the first missing number ends the search, so a
    // sprite after a gap would keep its visibility.
    for (int32_t n = 1;; ++n) {
        Node* sprite = icon->getChildByName(formatText("Sprite_%d", n));
        if (!sprite)
            break;
        sprite->setVisible(!silhouette);
    }
}

void LocalMapLayer::_buildChara()
{
    _charaNode = ui::Element(_mapNodeRef.get()).optional("charaNode");
    if (!_charaNode)
        return;
    if (currentStageIndex < static_cast<int32_t>(charaPositions.size()))
        _charaNode.setPosition(charaPositions[static_cast<size_t>(currentStageIndex)]);
    // Without a leader the node stays on the map with no dancer in it.
    const int32_t unitId = MapLeader::unitId();
    if (unitId == 0)
        return;
    _charaSprite = CharaSprite::create();
    _charaSprite->setup(unitId);
    _charaSprite->setAnchorPoint({0, 0});
    _charaSprite->setPosition(charaSpritePosition);
    _charaSprite->setScale(charaSpriteScale);
    _charaSprite->playAnime("wait", true);
    _charaNode.addChild(_charaSprite);
}

void LocalMapLayer::_registerPathCallbacks()
{
    if (!_mapTimeline)
        return;
    for (int32_t k = 0; k + 1 < static_cast<int32_t>(stages.size()); ++k) {
        // Both directions between neighbours are registered: three stages give 1_2, 2_1, 2_3 and
        // 3_2. The end of one such section lets the walk go on to its next step.
        for (const std::string& name : {formatText("%d_%d", k + 1, k + 2), formatText("%d_%d", k + 2, k + 1)}) {
            _mapTimeline->setOnEnd(name, [this] { updateCharactorMoveAnimation(true); });
        }
    }
}

std::string LocalMapLayer::_getAreaName() const
{
    return areaInfo ? areaInfo->name : std::string();
}

int32_t LocalMapLayer::_getLocalmapAnimId() const
{
    return areaInfo ? areaInfo->localmap_anim_id : 0;
}

void LocalMapLayer::_initAnimation()
{
    _bpm.setBpm(SoundUtils::getBgmBpm(SoundUtils::getLastedBgmPlayer(true)), 4);
    _decorations = LocalMapAnimation();
    _decorations.setBpm(_bpm.bpm);
    _decorations.parseJson(_getLocalmapAnimId());
    _decorations.startAnimation(_mapNodeRef.get());
    _decorationsRunning = true;
}

Node* LocalMapLayer::_getMenuJointNode()
{
    return _root.optional(NN_MENU_NODE);
}

Node* LocalMapLayer::_getBackJointNode()
{
    return _root.optional(NN_BACK_BUTTON_NODE);
}

Node* LocalMapLayer::_getMenuWindowJointNode()
{
    return _root.optional(NN_MENU_WINDOW);
}

Node* LocalMapLayer::_getSetupDialogJointNode()
{
    return _root.optional(NN_SETUP_DIALOG_NODE);
}

Node* LocalMapLayer::_getDialogJointNode()
{
    return _root.optional(NN_DIALOG_NODE);
}

// The set-up dialog

void LocalMapLayer::_buildSetupDialogPart()
{
    // Called from update, it builds one part a frame: chrome in the first, teams in the second.
    // After that _finishSetupDialog returns at once.
    if (_setupPartsPending == 2) {
        _setupPartsPending = 1;
        if (_setupDialog)
            _setupDialog->setupChrome();
        return;
    }
    _finishSetupDialog();
}

// Can be called repeatedly; the teams are built once. Whatever uses the dialog calls this first,
// in case the player is quicker than the frames that build it.
void LocalMapLayer::_finishSetupDialog()
{
    if (!_setupDialog || _setupPartsPending == 0)
        return;
    _setupPartsPending = 0;
    _setupDialog->setupTeams();
    if (TeamSelectParts* pager = _setupDialog->getTeamPager()) {
        pager->recommendScrollEndCallback = [this] {
            if (DialogResult* notice = _utilDialog->showMessage(messageText(MESSAGE_RECOMMENDED_TEAM)))
                notice->setEnabledCloseButton(false);
        };
    }
}

void LocalMapLayer::selectStageFunc()
{
    _finishSetupDialog();
    selectState = SELECT_PREPARED;
    const size_t index = static_cast<size_t>(targetStageIndex);
    // The sign is checked as well as the size, since a negative index turns into a huge number
    // when cast to size_t. The dialog takes the stage number, hence the 1 added.
    if (_setupDialog && targetStageIndex >= 0 && index < stages.size())
        _setupDialog->setupStage(areaId, targetStageIndex + 1, stages[index]->stage_id);
}

void LocalMapLayer::openSetup(bool withSound)
{
    Node* host = _getSetupDialogJointNode();
    if (!host)
        host = this;
    // The zero delay leaves the opening to the action system, so the dialog does not open in the
    // middle of the caller's own work.
    host->runAction(sequence(delay(0), call([this, withSound] { _openSetupDialog(withSound); })));
}

void LocalMapLayer::_openSetupDialog(bool withSound)
{
    _unlockAll();
    if (withSound)
        SoundUtils::playSe(SE_SYS_OK);
    if (!_setupDialog)
        return;
    // Needed before the update is unscheduled below, because no later frame would build the
    // missing parts while the dialog is open.
    _finishSetupDialog();
    _setupDialog->openDialog();
    _setupOpen = true;
    // The dialog covers the whole screen, so the map below it neither draws nor moves while it is open.
    _hiddenNodes = {_mapNode, ui::Element(_titleBand), ui::Element(_menu), ui::Element(_getDialogJointNode()),
                    ui::Element(_getBackJointNode())};
    for (const ui::Element& node : _hiddenNodes) {
        if (node) {
            node.hide();
            node->pause();
        }
    }
    _updating = false;
    unscheduleUpdate();
    _decorations.pauseAnimation();
    _decorationsRunning = false;
}

void LocalMapLayer::_onSetupClose()
{
    _decorations.resumeAnimation(_mapNodeRef.get());
    _decorationsRunning = true;
    _updating = true;
    scheduleUpdate();
    // Nodes in the list come back visible, so a node that should stay hidden after the dialog
    // closes must not be added to it.
    for (const ui::Element& node : _hiddenNodes) {
        if (node) {
            node->resume();
            node.show();
        }
    }
    _hiddenNodes.clear();
    _setupOpen = false;
}

// Used while the map is still being built: it selects the stage, given by its number from 1, and
// opens the dialog directly and without a sound.
void LocalMapLayer::_initWithOpenStageSetup(int32_t stageNum, int32_t stageId)
{
    currentStageIndex = stageNum - 1;
    _finishSetupDialog();
    if (_setupDialog)
        _setupDialog->setupStage(areaId, stageNum, stageId);
    _openSetupDialog(false);
}

// Leaving

bool LocalMapLayer::isStageEffectActive() const
{
    return !effectQueue.empty() || openAnimState != OpenStep::None || clearAnimState != ClearStep::None ||
           areaClearState != AreaClearStep::None;
}

void LocalMapLayer::onKeyReleased(KeyEvent& event)
{
    // During the first tutorials, and below during a drama, the key is left alone and the event
    // keeps travelling to other listeners.
    if (event.key != Key::Back || !TutorialOutGame::isFirstTimeTutorialAllEnded())
        return;
    if (CharaGekiLayer::isCharagekiPlay)
        return;
    event.stopPropagation();
    backButtonFunc();
}

// Locks

void LocalMapLayer::touchButtonBegan(Node* node)
{
    // The shop button in the status bar is switched off along with the lock and on again in
    // touchButtonEnd, so the two must be called in pairs.
    _touchManager.touchButtonBegin(node);
    if (_menu && _menu->statusBarNode) {
        if (auto* shop = static_cast<Node*>(_menu->statusBarNode)->tryFind<Widget>("//DiamondNode/ShopButton"))
            shop->setTouchEnabled(false);
    }
}

void LocalMapLayer::touchButtonEnd(Node* node)
{
    _touchManager.touchButtonEnd(node);
    if (_menu && _menu->statusBarNode) {
        if (auto* shop = static_cast<Node*>(_menu->statusBarNode)->tryFind<Widget>("//DiamondNode/ShopButton"))
            shop->setTouchEnabled(true);
    }
}

// Drops the lock that is held and takes a new one for this node. It goes straight to
// _touchManager, so the shop button keeps its state.
void LocalMapLayer::disableTouchButton(Node* node)
{
    _touchManager.touchButtonEnd(nullptr);
    _touchManager.touchButtonBegin(node);
}

void LocalMapLayer::_lockAll()
{
    disableTouchButton(nullptr);
}

void LocalMapLayer::_unlockAll()
{
    touchButtonEnd(nullptr);
}

// Per frame

void LocalMapLayer::update(float dt)
{
    // Stands before the check of _updating, so the dialog's parts are built even when the map
    // itself is not moving.
    _buildSetupDialogPart();
    if (!_updating)
        return;
    // The camera follows the map only after a stage was selected and while no opening, area clear,
    // tutorial or drama is running; otherwise only the inertia of a scroll is carried on.
    const bool camera = selectState != SELECT_NONE && openAnimState == OpenStep::None &&
                        areaClearState == AreaClearStep::None && !TutorialOutGame::getIsTutorialPlaying() &&
                        !dramaPlaying;
    if (camera)
        updateMapPos(dt);
    else
        updateInertia();
    updateAreaClearAnimation(dt);
    updateNextStageOpenAnimation(dt);
    updateStageClearAnimation(dt);
    updateCurrentStageIcon(dt);
    updateNextStageIcon(dt);
}

// Lookups

Node* LocalMapLayer::_iconOf(int32_t stageNum) const
{
    const size_t index = static_cast<size_t>(stageNum - 1);
    // Number 0 would wrap to a huge index, so the lower bound is tested before the list is read; a
    // number outside the list gives null, as in the two lookups below.
    return stageNum >= 1 && index < stageIcons.size() ? stageIcons[index].get() : nullptr;
}

const ResponseStageInfoList* LocalMapLayer::_recordOf(int32_t stageNum) const
{
    const size_t index = static_cast<size_t>(stageNum - 1);
    if (stageNum < 1 || index >= stages.size())
        return nullptr;
    return AccountData::getInstance()->getResponseStageInfoFromStageID(stages[index]->stage_id);
}

StageSaveParam* LocalMapLayer::_saveOf(int32_t stageNum) const
{
    const size_t index = static_cast<size_t>(stageNum - 1);
    if (stageNum < 1 || index >= stages.size())
        return nullptr;
    return AccountData::getInstance()->getStageSaveParamFromStageID(stages[index]->stage_id);
}

bool LocalMapLayer::_storyReplay() const
{
    // When this option is on, stories that were already seen play again on entry.
    return OptionSetting::getInstance()->getParam().mStoryReplay != 0;
}
