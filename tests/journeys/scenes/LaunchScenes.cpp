// Ways into the download screen and the store, for the journeys of the launch.

#include "battle/engine/suspend/StageSaveData.h"
#include "journeys/runner/TestScene.h"
#include "net/call/ServerAPICall.h"
#include "parts/download/DownloadLayerParam.h"
#include "shell/guide/TutorialOutGame.h"
#include "shell/resume/SuspendDataProcess.h"
#include "shell/scene/CustomSceneManager.h"
#include "shell/store/IAPManager.h"
#include "ui/Ui.h"

using namespace engine;

namespace {

constexpr const char* FONT = "fonts/Display.ttf";
constexpr const char* PRODUCT = "disks_60";

Text* addText(Node& parent, const std::string& string, Vec2 position, const std::string& name)
{
    Text* text = Text::create(string, FONT, 28);
    text->setPosition(position);
    text->setName(name);
    parent.addChild(text);
    return text;
}

Button* addButton(Node& parent, const std::string& title, Vec2 position, std::function<void()> action)
{
    auto* button = Button::create("ui/button/violet.png");
    button->setInsets({36, 0, 36, 0});
    button->setFixedSize({224, 72});
    button->setPosition(position);
    addText(*button, title, {112, 38}, "Title");
    button->setOnClick(std::move(action));
    parent.addChild(button);
    return button;
}

/// Fetches every pack, and then shows the options.
const journey::TestScene download("download", [](Layer& layer) {
    spriteFrames().loadSheet("ui/theme.plist");
    addButton(layer, "Download all", {320, 568}, [] {
        auto* param = engine::make<DownloadLayerParam>();
        param->level = DOWNLOAD_EVERYTHING;
        param->nextScene = SCENE_OPTION;
        CustomSceneManager::getInstance()->toReplaceScene(SCENE_RESOURCE_DOWNLOAD, nullptr, param);
    });
    // The first download of the opening, which the server hears begin and end.
    addButton(layer, "First download", {320, 400}, [] {
        auto* param = engine::make<DownloadLayerParam>();
        param->level = DOWNLOAD_NOTHING;
        param->nextScene = SCENE_OPTION;
        param->openingTutorialId = TutorialOutGame::OPENING_FIRST_DOWNLOAD;
        CustomSceneManager::getInstance()->toReplaceScene(SCENE_RESOURCE_DOWNLOAD, nullptr, param);
    });
});

/// A shop with one product. Like the way to the home screen, it first finishes what an earlier launch left undone.
class StoreStand : public Node {
public:
    bool init() override
    {
        _status = addText(*this, "Finishing", {320, 420}, "Status");
        _call.setParentNode(this, 10);
        _store = add<IAPManager>(&_call);
        _store->setLocalZOrder(10);  // over the button, for its error window
        _store->setReportsInitFailure(false);
        _store->bootIAPLibrary([this] { _status->setString("Ready"); }, false);
        addButton(*this, "Buy", {320, 640}, [this] { _buy(); });
        return true;
    }

private:
    void _buy()
    {
        const bool started = _store->startPurchase(
            PRODUCT, [this] { _status->setString(_store->isSucceed() ? "Bought" : "Not bought"); }, true);
        if (started)
            _status->setString("Buying");
    }

    Text* _status = nullptr;
    ServerAPICall _call;
    IAPManager* _store = nullptr;
};

const journey::TestScene store("store", [](Layer& layer) {
    spriteFrames().loadSheet("ui/theme.plist");
    layer.add<StoreStand>();
});

/// The offer to go back into a battle of stage 101 that was cut off.
class ResumeStand : public Node {
public:
    bool init() override
    {
        _status = addText(*this, "Offered", {320, 120}, "Status");
        _call.setParentNode(this, 10);
        StageSaveData snapshot;
        snapshot.mStage.mNo = 101;
        auto* offer = add<SuspendDataProcess>();
        offer->setServerAPICall(&_call);
        offer->setup(snapshot);
        offer->setClosedCallback([this, offer] {
            _status->setString("Answered");
            offer->removeFromParent();
        });
        offer->openDialog();
        return true;
    }

private:
    Text* _status = nullptr;
    ServerAPICall _call;
};

const journey::TestScene resume("resume", [](Layer& layer) { layer.add<ResumeStand>(); });

}  // namespace
