/*
 * Gathers the loading calls of the boot in three stages that build on each other. BootLayer runs
 * the first from its update, the second on its worker thread and the third from update again, once
 * the worker is done.
 */
#include "screens/boot/BootLoads.h"

#include "base/app/GameApp.h"
#include "base/logic/ContentsOpen.h"
#include "base/platform/StorageUtils.h"
#include "base/resources/PackManager.h"
#include "base/sound/CriUtils.h"
#include "base/sound/SoundManager.h"
#include "base/sound/SoundUtils.h"
#include "base/text/SystemMessage.h"
#include "data/account/AccountData.h"
#include "data/events/AdventEventData.h"
#include "data/events/EndContentsData.h"
#include "data/events/LiveEventData.h"
#include "data/saves/OptionSetting.h"
#include "net/connection/HttpContext.h"

namespace BootLoads {

namespace {

void loadMessages()
{
    GameApp::getSystemMessage()->loadFromFile(0, "dat/sysmes.json");
}

}  // namespace

void loadFirstData()
{
    CriUtils::initialize();
    StorageUtils::initialize();
    HttpContext::getInstance()->init();
    PackManager::getInstance()->init();
    OptionSetting::getInstance()->load();
    GameApp::loadFirstConstData();
    loadMessages();
}

bool loadGameData()
{
    // The same path that loadFirstData read before the boot downloads, read again now that they
    // are in place.
    loadMessages();
    // The result is kept rather than returned at once, so the loads below run even when a table is
    // missing.
    const bool complete = GameApp::loadConstData();
    EndContentsData::getInstance()->loadData();
    LiveEventData::getInstance()->loadData();
    AdventEventData::getInstance()->loadData();
    // Takes the master tables as its argument, so it has to follow loadConstData.
    GameApp::getAccountData()->loadData(*GameApp::getConstData());
    ContentsOpen::loadData();
    return complete;
}

void startSound()
{
    GameApp::getSoundManager()->initialize("sound/", "ORVN");
    SoundUtils::getInstance()->beginScheduler();
    SoundUtils::setBgmVolume(1.0f, true);
    SoundUtils::setSeVolume(1.0f, true);
    SoundUtils::setVoiceVolume(1.0f, true);
}

}  // namespace BootLoads
