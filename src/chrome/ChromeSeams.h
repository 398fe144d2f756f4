#pragma once

#include "engine/base/Object.h"
#include "shell/scene/eSceneID.h"

#include <cstdint>
#include <functional>

namespace engine {
class Node;
}  // namespace engine

class DialogBase;
class ServerAPICall;
class TouchManager;

/// What the bars round every screen open of the parts above them: the bingo sheets, the disk shop and an invited
/// room. The application fills it as it starts (`top/`); until then the bars open none of them. The dramas, which the
/// guide needs too, are in `GuideSeams`.
struct ChromeSeams {
    // The bingo sheets of the menu window

    /// The bingo dialog, added to `parent` at `z` under `lock` and hidden: it shows the challenge that the player
    /// saved, else a running event bingo, else the normal one. A scene switch from it goes to `sceneSwitch`.
    std::function<DialogBase*(engine::Node* parent, int32_t z, TouchManager* lock,
                              std::function<void(eSceneID)> sceneSwitch)>
        createBingo;

    // The disk shop of the status bar

    /// The disk shop, added to `parent` and set up with `lock` and `call`, not yet opened: `closeButton` runs on its
    /// close button, `closed` once it has closed.
    std::function<DialogBase*(engine::Node* parent, TouchManager* lock, ServerAPICall* call,
                              std::function<void()> closeButton, std::function<void()> closed)>
        createShop;
    /// What the back key closes of the open shop: its innermost window.
    std::function<void(DialogBase* shop)> closeInShop;

    // An invited room, from the menu bar

    /// An invitation waits: its display has time left, and a messenger invitation carries its key.
    std::function<bool()> isInvitationWaiting;
    /// What carries out the waiting invitation, not yet started: its fade goes onto `layer`, its dialogs onto
    /// `dialogParent` under `lock`. `joined` gets the joined room's stage and number, `stopped` why the join does
    /// not go on.
    std::function<engine::Ref<engine::Object>(
        engine::Node* layer, ServerAPICall* call, engine::Node* dialogParent, TouchManager* lock,
        std::function<void(int32_t stage, int32_t room)> joined, std::function<void(int32_t reason)> stopped)>
        createInvitationJoin;
    std::function<void(engine::Object* join)> startInvitationJoin;
};

/// The one table, of the whole process.
ChromeSeams& chromeSeams();
