#pragma once

#include "data/json/Json.h"
#include "data/saves/DeviceTokenCall.h"

/// The options at their defaults. Volumes run from 0 to 100; the rest are switches.
struct OptionParam {
    int32_t mBgmVolume = 100;
    int32_t mSeVolume = 100;
    int32_t mVoiceVolume = 100;
    int32_t mEffectCutMode = 0;
    int32_t mElementShow = 1;
    int32_t mStoryReplay = 0;
    int32_t mPushNotification = 1;
    int32_t mPushNotify_Stamina = 1;

    bool operator==(const OptionParam&) const = default;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, mBgmVolume, mSeVolume, mVoiceVolume, mEffectCutMode, mElementShow, mStoryReplay,
                    mPushNotification, mPushNotify_Stamina);
    }
};

/// The player's options, kept among the preferences.
class OptionSetting {
public:
    static OptionSetting* getInstance();

    const OptionParam& getParam() const { return _param; }
    void setParam(const OptionParam& param);
    /// Goes back to the defaults.
    void rewind(bool changed);

    /// Unless forced, only after a change. False when nothing was written.
    bool save(bool force);
    /// False, with the defaults in place, when nothing usable was saved.
    bool load();

    /// Gives the server this device's push token, or takes it back. False when there is no token to give, and so
    /// nothing is sent.
    bool callDeviceTokenAPI(DeviceTokenCall* call, bool enabled, engine::HttpClient::Completion completion,
                            int32_t slot);

private:
    OptionParam _param;
    bool _changed = false;
};
