#pragma once

#include "base/sound/SoundIndex.h"
#include "data/saves/OptionSetting.h"
#include "shell/scene/SceneBaseLayer.h"
#include "ui/nodes/Element.h"
#include "ui/touch/ButtonGroup.h"

class DialogConfirm;
class DialogResult;
class DialogWebView;
class MenuNode;
class SoundPlayer;

namespace engine {
class ScrollView;
class Slider;
}  // namespace engine

/// The options: music, effect and voice volumes, five switches, the defaults and the help. A change is heard at once
/// and saved; the push notices are settled with the server when the player leaves.
class OptionLayer : public SceneBaseLayer {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/25_iroiro/ui_25_Option.csb";
    static constexpr float HOLD_DELAY = 0.5f;
    static constexpr float HOLD_STEP = 0.075f;
    static constexpr float SCROLL_TOLERANCE = 30;

    enum class Volume { Bgm, Se, Voice };
    enum class Switch { EffectCut, ElementShow, StoryReplay, PushNotification, StaminaNotification };

    bool initWithIntent(const Intent* intent, engine::Object* setting) override;
    void update(float dt) override;

    void setVolumeBGM(int32_t percent);
    void setVolumeSE(int32_t percent);
    void setVolumeVOICE(int32_t percent);
    void setChangButtonValue(Switch which, bool on);
    void updateLongTouchSoundVolume(float dt);
    void save();
    void rewind();
    bool isListScrolled() const { return _scrolled > SCROLL_TOLERANCE; }
    bool isNecessaryCallDeviceTokenAPI() const;

    const OptionParam& getParam() const { return _param; }
    int32_t getVolume(Volume which) const;
    bool getSwitch(Switch which) const { return _switches[static_cast<size_t>(which)].value; }

private:
    struct VolumeGroup {
        engine::Slider* slider = nullptr;  // owned by the layout
        engine::Widget* plus = nullptr;
        engine::Widget* minus = nullptr;
        ui::Element label;
    };

    struct SwitchGroup {
        engine::Widget* on = nullptr;
        engine::Widget* off = nullptr;
        bool value = false;
    };

    struct Hold {
        std::optional<Volume> group;
        float time = -1;
        float accumulated = 0;
        int32_t direction = 0;
    };

    void initSoundVolumeSlider();
    void initChangeButton();
    void initNotifyButton();
    void initButton();
    void initScrollView();
    void initMenuWindowButtonCallback();
    /// Puts every volume and switch back, saves them, and says so.
    void _restoreDefaults();

    void _wireVolume(Volume which, const std::string& path, const std::string& names);
    void _onSlider(Volume which, int32_t event);
    void _onStepButton(Volume which, int32_t direction, engine::TouchPhase phase);
    void _wireSwitch(Switch which, const std::string& onPath, const std::string& offPath);
    void _onSwitchButton(Switch which, bool on, engine::TouchPhase phase);
    void _showVolume(Volume which, int32_t percent);
    /// Stores and applies it, as a step of the slider or of a hold does.
    void _applyVolume(Volume which, int32_t percent);
    void setChangeVolumeButtonEnable(Volume which);
    void _endHold();
    void _showAll();
    /// Settles the push notices with the server if need be, saves, and then runs the switch.
    void _leave(std::function<void()> sceneSwitch);
    void _finishLeaving(bool storesPush, const std::function<void()>& sceneSwitch);
    int32_t& _field(Switch which);

    ui::Element _root;
    TouchManager _lock;
    ButtonGroup _buttons{&_lock};
    OptionParam _param;
    bool _pushAtEntry = true;
    std::array<VolumeGroup, 3> _volumes;
    std::array<SwitchGroup, 5> _switches;
    Hold _hold;
    engine::Ref<SoundPlayer> _sePreview;
    engine::Ref<SoundPlayer> _voicePreview;
    engine::ScrollView* _scroll = nullptr;
    float _lastInnerY = 0;
    float _scrolled = 0;
    bool _watchesScroll = false;
    MenuNode* _menu = nullptr;  // belongs to the layout
    DialogConfirm* _confirm = nullptr;
    DialogResult* _result = nullptr;
    engine::Weak<DialogWebView> _help;  // the page closes and goes by itself
    bool _isLeaving = false;
};
