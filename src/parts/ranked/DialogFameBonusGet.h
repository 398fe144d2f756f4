#pragma once

#include "ui/dialogs/DialogBase.h"
#include "ui/nodes/TNodeObject.h"

#include <vector>

struct ResultItemData;

namespace engine {
class Widget;
}

/// Tells that a ranked battle raised the fans past a fan reward, and shows that reward as received. It cannot be
/// closed in its first second in the scene.
class DialogFameBonusGet : public TNodeObject<DialogFameBonusGet, DialogBase> {
public:
    DialogFameBonusGet() : TNodeObject({.buttonsJoinLock = false, .dropsLockOnExit = true}) {}
    static constexpr const char* CSB_FILE = "menu/33_battle/ui_33_FameGet.csb";
    static constexpr float LOCKED_SECONDS = 1.0f;

    virtual bool setup(int32_t rewardId, const std::vector<ResultItemData>& items);
    virtual void setupNodes(int32_t rewardId, const std::vector<ResultItemData>& items);
    virtual void setupKeys();
    void update(float dt) override;
    void onEnter() override;
    void onCloseButtonAction();

    float getElapsed() const { return _elapsed; }
    bool isClosable() const { return _elapsed >= LOCKED_SECONDS; }

private:
    TouchManager _lock;
    float _elapsed = 0;
    engine::Widget* _closeButton = nullptr;  // in the layout
};
