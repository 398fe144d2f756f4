#pragma once

#include "base/platform/KeepScreen.h"
#include "shell/scene/SceneBaseLayer.h"
#include "ui/nodes/Element.h"
#include "ui/pemo/beat/Beat.h"
#include "ui/touch/ButtonGroup.h"

class DownloadCharaInfo;
class DownloadEffect;
class ResourceDownloaderNode;

/// What the download and the recovery screens share: a resource job run full screen, with a bar, a carousel of
/// dancers and a crowd that gathers as the bar fills. The job starts once the screen has faded in.
class ResourceBaseLayer : public SceneBaseLayer {
public:
    bool initWithIntent(const Intent* intent, engine::Object* setting) override;
    void onEnterTransitionFinished() override;
    void update(float dt) override;
    std::vector<std::string> precreateCsbFilename() override;
    void preloadFile() override;

    virtual eSceneID getSceneID() const = 0;
    virtual int32_t getDLType() const { return 0; }

    /// From 0 to 1.
    void setProgress(float progress);
    float getProgress() const { return _progress; }
    bool isStepFinish() const;
    bool isScreenFinish() const { return isStepFinish(); }
    /// The boot scene stands for a restart of the game.
    void transitionsScene(eSceneID scene, engine::Object* setting);
    ResourceDownloaderNode* getJob() const { return _job; }

protected:
    virtual const char* layoutFile() const = 0;
    virtual const char* wordsFile() const = 0;
    virtual ResourceDownloaderNode* createJob() const = 0;
    virtual void updateUI_ProgressCountText(const ui::Element& countText) = 0;

    void setupButton(const std::string& name, std::function<void()> action);
    void setupLoadingAnimation(engine::Node* words);
    /// At most 0.99 until the job has finished.
    void showProgress(float share);

    ui::Element _layout;

private:
    TouchManager _lock;
    ButtonGroup _buttons{&_lock};
    ui::Element _bar;
    ui::Element _fileCount;
    ui::Element _percent;
    DownloadCharaInfo* _carousel = nullptr;  // children of the layer
    DownloadEffect* _crowd = nullptr;
    float _progress = 0;
    Pemo::AnimationIntoBeat _beat;
    KeepScreen _keepScreen;
    ResourceDownloaderNode* _job = nullptr;
    bool _isLeaving = false;
};
