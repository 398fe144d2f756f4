/*
 * Builds the game's singletons one by one and takes them down again in a hand-written order. The
 * callbacks into higher parts of the program are installed before and after the building, and the
 * destructor runs the same teardown as an explicit call of deleteClasses.
 */
#include "top/MainGameApp_Impl.h"

#include "base/crypto/VeloManager.h"
#include "base/platform/PluginController.h"
#include "base/resources/PackFileController.h"
#include "base/sound/SoundManager.h"
#include "base/sound/SoundUtils.h"
#include "battle/engine/suspend/SuspendDataManager.h"
#include "data/account/AccountData.h"
#include "data/events/AdventEventData.h"
#include "data/events/EndContentsData.h"
#include "data/events/LiveEventData.h"
#include "data/events/TowerEventData.h"
#include "data/master/ConstData.h"
#include "data/saves/OptionSetting.h"
#include "session/MultiDataManager.h"
#include "session/NetworkLogic.h"
#include "top/Seams_Battle.h"
#include "top/Seams_Chrome.h"
#include "top/Seams_Connection.h"

MainGameApp::Impl::Impl() = default;

MainGameApp::Impl::~Impl()
{
    // Left to themselves, the members would go in reverse order of declaration, with _suspendData
    // first; the explicit teardown lets it go only after _multiData.
    deleteClasses();
}

void MainGameApp::Impl::createClasses()
{
    // The functions handed over here look up the scene manager and the connection when they are
    // called, so neither needs to exist yet.
    installConnectionSeams();
    installBattleSeams();
    _plugins.emplace();
    _constData.adopt(ConstData::createInstance());
    _accountData.adopt(AccountData::createInstance());
    _soundManager.emplace();
    _soundUtils.emplace();
    _bodyCipher.emplace();
    _packController.emplace();

    // The session tells itself of a new state first, and the game second.
    PhotonEngineListener& photonListener = _photonListener.emplace();
    _networkLogic.emplace(&photonListener).registerForStateUpdates(&photonListener);

    _suspendData.emplace();

    _multiData.emplace();

    _options.emplace();
    _endContents.emplace();
    _liveEvent.emplace();
    _adventEvent.emplace();
    _towerEvent.emplace();
    installChromeSeams();
}

void MainGameApp::Impl::deleteClasses()
{
    _towerEvent.reset();
    _adventEvent.reset();
    _liveEvent.reset();
    _endContents.reset();
    _options.reset();
    _packController.reset();

    _multiData.reset();

    _suspendData.reset();

    // The session was given the listener's address, so it goes before the listener.
    _networkLogic.reset();
    _photonListener.reset();

    _bodyCipher.reset();
    _soundUtils.reset();
    _soundManager.reset();
    _accountData.reset();
    _constData.reset();
    _plugins.reset();
}
