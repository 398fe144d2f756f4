/*
 * Plays the first-time tutorial step by step, together with the dramas and server reports that
 * belong to each step. A step is first settled against the server's progress and the current
 * scene; then the reports go out, and their answers start the drama. A drama's Finished trigger
 * leads to the next drama of the group or to the end callback, which moves the progress on. The
 * steps share the static progress, the play state, the cover and the touch blocker, while
 * callbacks hold layers weakly because a scene may go before an answer comes. The drama functions
 * in guideSeams() must be filled before a drama can play.
 */
#include "base/app/GameApp.h"
#include "base/crypto/SHA256.h"
#include "base/platform/UserPreferences.h"
#include "base/sound/NextBgmMute.h"
#include "base/sound/SoundUtils.h"
#include "data/json/Json.h"
#include "data/master/ConstData.h"
#include "data/master/records/GuideRecords.h"
#include "engine/Engine.h"
#include "engine/widgets/Panel.h"
#include "net/requests/TutorialRequests.h"
#include "shell/guide/GuideSeams.h"
#include "shell/guide/TutorialOutGame.h"
#include "shell/guide/TutorialRecords.h"
#include "shell/scene/CustomSceneManager.h"
#include "shell/scene/Leave.h"
#include "ui/nodes/NodeUtils.h"

#include <set>

using namespace engine;
using namespace tutorial;

namespace {

enum ReportType : int32_t { REPORT_BEGIN = 1, REPORT_END = 2 };
enum ReportSlot : int32_t { SLOT_BEGIN = 0, SLOT_END = 1 };

constexpr float COVER_SECONDS = 0.5f;
constexpr float SWALLOW_SECONDS = 0.5f;

const ConstData* master()
{
    return ConstData::getInstance();
}

/// Follows next_step links from a step, while `goesOn` holds for it, to the first step shown on the scene.
std::optional<TutorialData> findStepOnScene(int32_t from, int32_t scene, const std::function<bool(int32_t)>& goesOn)
{
    // Remembers visited steps so that links forming a circle end the search instead of looping
    // forever.
    std::set<int32_t> seen;
    for (int32_t step = from; goesOn(step) && seen.insert(step).second;) {
        const auto record = stepRecord(step);
        if (!record)
            return std::nullopt;
        if (record->scene_id == scene)
            return record;
        step = record->next_step;
    }
    return std::nullopt;
}

}  // namespace

// The first-time tutorial

bool TutorialOutGame::playTutorialOutGameFirstTime(Node* layer, ServerAPICall* api, TriggerCallback trigger,
                                                   Callback end)
{
    // Clears what an earlier run left before the checks, so a call that returns false also resets
    // the state and dismisses the old blocker.
    tutorialPlayState = PlayState::Idle;
    bgCover = nullptr;
    destroyTouchSwallowLayout();
    if (!isOpeningTutorialAllEnded() || !layer || !api || _currentStep() > LAST_PLAYING_STEP)
        return false;
    std::optional<TutorialData> step = _settleStep();
    if (!step)
        return false;
    if (!_fitStepToScene(*step))
        return false;

    if (hasBit(*step, BLACK_COVER)) {
        Panel* cover = Panel::create(visibleSize());
        cover->setFill(colors::black);
        cover->setAnchorPoint({});
        cover->setPosition({});
        layer->addChild(cover);
        bgCover = cover;
    }
    // The blocker goes up before any report is sent, so it is in place while the answers are
    // awaited.
    createTouchSwallowLayout(layer);
    // Keeps a copy of the record, since the end comes long after this call has returned.
    const Callback endStep = [record = *step, api, end] { _endStep(record, api, end); };
    if (hasBit(*step, MUTE_NEXT_BGM))
        NextBgmMute::set(true);
    tutorialPlayState = PlayState::Starting;

    // Fixes the step number now, because begin may run only after an answer and tutorialStep is
    // shared.
    const int32_t current = tutorialStep;
    const Callback begin = [current, host = Weak<Node>(layer), api, trigger = std::move(trigger), endStep] {
        _beginStep(current, host.get(), api, trigger, endStep);
    };
    // Only whether a step leads here matters, not its contents. If one does and the current step
    // is not server-linked, the end of the previous step is reported first and its answer starts
    // this one; otherwise this one begins at once.
    TutorialData before;
    if (!master()->getTutorialDataFromNextStep(current, &before) || isServerLinkedFirstTimeTutorialStep(current))
        begin();
    else
        sendTutorialStep(tutorialStepPrev, false, api, SLOT_END, begin);
    return true;
}

std::optional<TutorialData> TutorialOutGame::_settleStep()
{
    std::optional<TutorialData> step = stepRecord(_currentStep());
    if (!step)
        return std::nullopt;
    // The server can only move the step forward. With local step 9 and a server step whose next is
    // 11, play goes on at 11; a next of 9 or lower changes nothing.
    if (hasBit(*step, SERVER_LINKED)) {
        const auto server = stepRecord(tutorialStepServerSaved);
        if (server && server->next_step > tutorialStep) {
            tutorialStep = server->next_step;
            if (!(step = stepRecord(tutorialStep)))
                return std::nullopt;
        }
    }
    if (const int32_t resumed = getResumeTutorialStepByStageClear(tutorialStep); resumed != tutorialStep) {
        tutorialStep = resumed;
        step = stepRecord(tutorialStep);
    }
    // Whatever the server's step said at login, a lesson whose free draw has been made is over: pointing at the
    // single once more would lead into a draw that the player pays for.
    if (_isSpentDrawLesson(step)) {
        tutorialStep = step->next_step;
        step = stepRecord(tutorialStep);
    }
    return step;
}

bool TutorialOutGame::_isSpentDrawLesson(const std::optional<TutorialData>& step)
{
    return step && step->scene_id == SCENE_GACHA && hasBit(*step, SERVER_LINKED) &&
           getTutorialOtherBitFlag(FLAG_GACHA_DRAWN);
}

bool TutorialOutGame::_fitStepToScene(TutorialData& step)
{
    CustomSceneManager* scenes = CustomSceneManager::getInstance();
    // While the loading scene is up, the scene it leads to is the one that counts.
    eSceneID scene = scenes->getCurrentSceneID();
    if (scene == SCENE_LOADING)
        scene = scenes->getLoadingNextSceneID();
    if (step.scene_id == scene)
        return true;

    const int32_t current = tutorialStep;
    // Looks ahead first, then from the first step up to, but not including, the current one, so a
    // later step on this scene wins over an earlier one. tutorialStep must move together with the
    // record, as the caller uses both.
    auto found = findStepOnScene(step.next_step, scene, [](int32_t) { return true; });
    if (!found) {
        found = findStepOnScene(FIRST_STEP, scene, [current](int32_t at) { return at < current; });
        // Back at the gacha after its lesson, the lesson and its closing words have played once: the machine is the
        // player's, with nothing more to show.
        if (_isSpentDrawLesson(found))
            return false;
    }
    if (found) {
        tutorialStep = found->step;
        step = *found;
        return true;
    }
    ui::leave(getTutorialContinueSceneID());
    return true;
}

void TutorialOutGame::_beginStep(int32_t step, Node* layer, ServerAPICall* api, TriggerCallback trigger, Callback end)
{
    // Everything below waits for the begin report to be answered or skipped. The record is looked
    // up again by number, and a layer that has gone by then arrives as null, so no drama is made.
    sendTutorialStep(step, true, api, SLOT_BEGIN, [step, host = Weak<Node>(layer), trigger, end] {
        const auto record = stepRecord(step);
        if (!record)
            return;
        createScenarioLayer(*record, host.get(), 0, trigger, end);
        if (hasBit(*record, SAVE_ON_START))
            setLocalSaveTutorialStep();
        // The cover outlasts the start of the drama by half a second. It is looked up again when
        // the time is up, as the end of a drama also removes it.
        if (Node* cover = bgCover.get())
            cover->runAction(act::after(COVER_SECONDS, [] {
                if (Node* shown = bgCover.get())
                    shown->removeFromParent();
                bgCover = nullptr;
            }));
    });
}

void TutorialOutGame::_endStep(const TutorialData& step, ServerAPICall* api, const Callback& end)
{
    // The finished step becomes the previous one, whose end is normally reported when the next
    // step starts. Ending step 11 with next step 12 leaves 11 as previous and 12 as current. This
    // happens before the callback, so a scene change made there already sees the new step.
    tutorialStepPrev = tutorialStep;
    tutorialStep = step.next_step;
    if (end)
        end();
    if (hasBit(step, SAVE_ON_END))
        setLocalSaveTutorialStep();
    // No further step will start and report this end, so it is sent here, and a blocker that was
    // kept for the last drama goes too.
    if (tutorialStep >= FINISHED_STEP) {
        sendTutorialStep(tutorialStepPrev, false, api, SLOT_END);
        destroyTouchSwallowLayout();
    }
}

// Dramas

void TutorialOutGame::createScenarioLayer(const TutorialData& data, Node* layer, int32_t index,
                                          const TriggerCallback& trigger, const Callback& end)
{
    // When the step leads past the last playing step, the blocker stays until _endStep removes it.
    if (data.next_step <= LAST_PLAYING_STEP)
        destroyTouchSwallowLayout();
    const int32_t scenario = scenarioOf(data, index);
    const GuideSeams& seams = guideSeams();
    // With no layer, no scenario at this index or no way to make a drama, nothing plays and
    // neither callback is run.
    if (!layer || scenario <= 0 || !seams.createDrama)
        return;

    Node* drama = seams.createDrama();
    layer->addChild(drama);
    const Vec2 shift = layer->getPosition();
    // On a layer shifted right or up, the drama is moved back by the centre of the difference
    // between the visible and the design size; otherwise it sits at the layer's origin.
    drama->setPosition(shift.x > 0 || shift.y > 0 ? -(visibleSize() - GameApp::getDesignSize()).center() : Vec2());
    seams.loadDrama(drama, scenario);
    tutorialPlayState = PlayState::Playing;
    // The caller's trigger hears each message first, Finished included. The record is copied and
    // the layer held weakly, as both may be gone when the drama ends.
    seams.setDramaTrigger(drama, [drama, data, host = Weak<Node>(layer), index, trigger,
                                  end](nsCharaGeki::TriggerType type, const void* payload) {
        if (trigger)
            trigger(type, payload);
        if (type != nsCharaGeki::TriggerType::Finished)
            return;
        // Holds the drama through the end callback, which may tear down the layer, so that
        // removing it afterwards still acts on a live node.
        const Ref<Node> alive = drama;  // the callback goes with it
        finishScenarioLayer(data, host.get(), index, trigger, end);
        drama->removeFromParent();
    });
}

void TutorialOutGame::finishScenarioLayer(const TutorialData& data, Node* layer, int32_t index,
                                          const TriggerCallback& trigger, const Callback& end)
{
    SoundUtils::setBgmVolume(1, true);
    if (Node* cover = bgCover.get())
        cover->removeFromParent();
    bgCover = nullptr;
    // Plays the group in order and stops at the first index without a scenario: with scenarios at
    // 0, 1 and 2, the end callback runs once, after the third.
    if (scenarioOf(data, index + 1) > 0)
        return createScenarioLayer(data, layer, index + 1, trigger, end);
    if (end)
        end();
    tutorialPlayState = PlayState::Idle;
}

void TutorialOutGame::createTouchSwallowLayout(Node* layer)
{
    if (!layer)
        return;
    Panel* blocker = NodeUtils::createTouchLayout();
    layer->addChild(blocker);
    _touchSwallowLayout = blocker;
}

void TutorialOutGame::destroyTouchSwallowLayout()
{
    if (Node* blocker = _touchSwallowLayout.get())
        blocker->runAction(act::after(SWALLOW_SECONDS, act::removeSelf()));
    // Forgetting the blocker at once keeps a second call from scheduling its removal again, and
    // lets a new one be created while the old is still waiting to go.
    _touchSwallowLayout = nullptr;
}

// Reports

void TutorialOutGame::sendTutorialStep(int32_t step, bool begin, ServerAPICall* api, int32_t slot, Callback done)
{
    // Only steps below the server's are skipped: with 9 saved there, 8 is not sent but 9 still is.
    if (!api || step < tutorialStepServerSaved) {
        if (done)
            done();
        return;
    }
    PostDataKVS_setTutorialStep report;
    report.tutorial_step = step;
    report.type = begin ? REPORT_BEGIN : REPORT_END;
    // Given up or not, the tutorial goes on: the server's record of it is no reason to stop the player.
    api->request(
        report,
        [done = std::move(done)](HttpClient*, HttpResponse*) {
            if (done)
                done();
        },
        slot);
}

bool TutorialOutGame::callOpeningTutorialStepAPI(ServerAPICall* api, int32_t slot, bool begin, eOPENING_TUTORIAL id,
                                                 HttpClient::Completion callback, bool showLoading)
{
    if (!api)
        return false;
    PostDataKVS_setTutorialStep report;
    report.tutorial_step = id;
    report.type = begin ? REPORT_BEGIN : REPORT_END;
    api->setShowLoading(showLoading);
    if (begin) {
        api->request(report, std::move(callback), slot);
        return true;
    }
    api->request(
        report,
        [id, callback = std::move(callback)](HttpClient* client, HttpResponse* response) {
            // The flag needs a response, whatever it says, and is set first so that the callback
            // already sees it. A begin report never touches it.
            if (response)
                setOpeningTutorialFlag(id, true);
            if (callback)
                callback(client, response);
        },
        slot);
    return true;
}
