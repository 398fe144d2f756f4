#pragma once

#include "chrome/ScreenChrome.h"
#include "shell/scene/SceneBaseLayer.h"
#include "ui/pemo/nodes/ScreenHelpers.h"
#include "ui/steps/RequestChain.h"
#include "ui/touch/TouchManager.h"

class EventListbox;

/// The list of what runs now: events, high-rate and co-op schedules. The list box does the work; the scene holds
/// the chrome, restores the selection that a stage's set-up, battle or team screen came back with, and hands over
/// to an event's own scene or the co-op rooms.
class EventLayer : public SceneBaseLayer {
public:
    std::vector<std::string> precreateCsbFilename() override;
    bool requestInitConnection(ServerAPICall* call, const engine::HttpClient::Completion& completion) override;
    bool initWithIntent(const Intent* intent, engine::Object* setting) override;

    /// The list's last selection, as a way back to its set-up (`SetupReturnIntent`); empty without the list.
    Intent getValueMapForIntent() const;

private:
    bool _onEventSelected(const struct EventDetailInfo* event);
    bool _onStageSelected(const struct EventDetailInfo* event, const struct StageInfo* stage);

    TouchManager _lock;
    EventListbox* _listbox = nullptr;
    ui::Chrome _chrome;
    ui::RequestChain _entry;
    Pemo::OpeningManager _opening;
    bool _ready = false;
};
