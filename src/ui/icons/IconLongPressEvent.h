#pragma once

#include "data/master/AssetObjectData.h"
#include "ui/nodes/TNodeObject.h"

class DialogBase;

/// What a pressed icon stands for; the payload of its event.
struct IconLongPressEventData {
    static constexpr const char* DEFAULT_EVENT_NAME = "IconLongPressEvent";

    eServerObjectType type = ServerObjectType_None;
    int32_t id = 0;
    int32_t count = 0;
    bool flag = false;     ///< For the detail dialog; a reward passes whether it is new.
    void* data = nullptr;  ///< For a screen's own dialog factory.
};

/// Added to a button, it takes over the button's touch handler and reports each press once: when it has lasted
/// LONG_PRESS_SECONDS, or on an earlier release. Hide it to keep it quiet.
class IconLongPressEventSenderInterface : public TNodeObject<IconLongPressEventSenderInterface> {
public:
    static constexpr float LONG_PRESS_SECONDS = 0.685f;

    bool init() override { return init(std::string()); }
    /// An empty name stands for the default one.
    virtual bool init(const std::string& eventName);
    const std::string& getEventName() const { return _eventName; }
    virtual void sendEvent() = 0;

    void onEnter() override;
    void update(float dt) override;

private:
    void _onTouch(engine::TouchPhase phase);
    void _stopTiming();

    std::optional<float> _heldSeconds;
    std::string _eventName;
};

class IconLongPressEventSender : public TNodeObject<IconLongPressEventSender, IconLongPressEventSenderInterface> {
public:
    using IconLongPressEventSenderInterface::init;
    virtual bool init(int32_t type, int32_t id, int32_t count, bool flag, const std::string& eventName = {});

    void setValue(int32_t type, int32_t id, int32_t count, bool flag);
    void setDataPtr(void* data) { _value.data = data; }
    void sendEvent() override;

private:
    IconLongPressEventData _value;
};

/// Opens the details of whichever icon on its screen is pressed, as its own child and one at a time.
class IconLongPressEventReceiver : public TNodeObject<IconLongPressEventReceiver> {
public:
    using DialogFactory = std::function<DialogBase*(eServerObjectType, int32_t id, int32_t count, bool flag, void*)>;

    bool init() override { return init(std::string()); }
    /// An empty name stands for the default one.
    bool init(const std::string& eventName);
    /// Asked first; where it gives null, the usual dialog of the kind opens.
    void setDialogCreateFunction(DialogFactory factory) { _factory = std::move(factory); }
    /// False when the kind has no dialog.
    bool openDialog(eServerObjectType type, int32_t id, int32_t count, bool flag, void* data);

private:
    void _onPress(engine::CustomEvent& event);

    DialogFactory _factory;
    engine::Subscription _listener;
};
