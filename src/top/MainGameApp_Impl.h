#pragma once

#include "top/MainGameApp.h"

class AdventEventData;
class EndContentsData;
class LiveEventData;
class MultiDataManager;
class NetworkLogic;
class OptionSetting;
class PackFileController;
class PhotonEngineListener;
class PluginController;
class SoundUtils;
class TowerEventData;
class VeloManager;
class SuspendDataManager;

/// The singletons. Later ones may use earlier ones while they are made and while they go.
class MainGameApp::Impl {
public:
    Impl();
    ~Impl();

    void createClasses();
    void deleteClasses();

private:
    SingletonSlot<PluginController> _plugins;
    SingletonSlot<ConstData> _constData;
    SingletonSlot<AccountData> _accountData;
    SingletonSlot<SoundManager> _soundManager;
    SingletonSlot<SoundUtils> _soundUtils;
    SingletonSlot<VeloManager> _bodyCipher;
    SingletonSlot<PackFileController> _packController;
    SingletonSlot<PhotonEngineListener> _photonListener;
    SingletonSlot<NetworkLogic> _networkLogic;
    SingletonSlot<MultiDataManager> _multiData;
    SingletonSlot<OptionSetting> _options;
    SingletonSlot<EndContentsData> _endContents;
    SingletonSlot<LiveEventData> _liveEvent;
    SingletonSlot<AdventEventData> _adventEvent;
    SingletonSlot<TowerEventData> _towerEvent;
    SingletonSlot<SuspendDataManager> _suspendData;  ///< made and deleted in its place among the others
};
