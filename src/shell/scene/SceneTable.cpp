/*
 * Turns a scene id into a new screen object, and is where the ids and the concrete screen classes
 * meet. A caller knows only the id and gets back a SceneBaseLayer pointer, so it can prepare and
 * show a screen without including that screen's header. The single function keeps no state: two
 * calls with the same id make two separate layers. The intent and the setting record play no part
 * here; they reach the screen later, through the virtual operations of SceneBaseLayer.
 */
#include "shell/scene/SceneTable.h"

#include "battle/scene/host/StageLayer.h"
#include "scenes/chara/list/CharacterListLayer.h"
#include "scenes/chara/organization/CharaOrganizationLayer.h"
#include "scenes/events/EventLayer.h"
#include "scenes/events/advent/AdventEventLayer.h"
#include "scenes/events/ranked/EndContentsLayer_Battle.h"
#include "scenes/growth/accessory/AccessoryEvolutionCutsceneLayer.h"
#include "scenes/growth/accessory/AccessoryLayer.h"
#include "scenes/growth/accessory/AccessoryStrengthenCutsceneLayer.h"
#include "scenes/growth/strengthen/CharaStrengtenLayer.h"
#include "scenes/home/hub/HomeLayer.h"
#include "scenes/home/iroiro/IroiroLayer.h"
#include "scenes/home/mail/MailLayer.h"
#include "scenes/home/mission/MissionLayer.h"
#include "scenes/home/profile/UserInformationLayer.h"
#include "scenes/home/title/TitleLayer.h"
#include "scenes/home/title/TitleMovieLayer.h"
#include "scenes/multi/friend/FriendLayer.h"
#include "scenes/multi/lobby/MultiLobbyLayer_RoomList.h"
#include "scenes/multi/standby/MultiLobbyLayer_Standby.h"
#include "scenes/shop/exchange/DiamondTradeLayer.h"
#include "scenes/shop/gacha/GachaCutsceneLayer.h"
#include "scenes/shop/gacha/GachaResultLayer.h"
#include "scenes/shop/gacha/GachaVendingmachineLayer.h"
#include "scenes/shop/materials/MaterialListLayer.h"
#include "scenes/shop/medal/MedalTradeLayer.h"
#include "scenes/shop/portal/ShopPortalLayer.h"
#include "scenes/stage/localmap/LiveLocalMapLayer.h"
#include "scenes/stage/localmap/LocalMapLayer.h"
#include "scenes/stage/result/ResultLayer.h"
#include "scenes/stage/worldmap/WorldMapLayer.h"
#include "shell/boot/BootLayer.h"
#include "shell/boot/LoadingLayer.h"
#include "shell/download/screen/ResourceDownloadLayer.h"
#include "shell/download/screen/ResourceRecoverLayer.h"
#include "shell/options/OptionLayer.h"
#include "shell/scene/SceneBaseLayer.h"

using engine::create;

// To add a screen, derive it from SceneBaseLayer, include its header above and give its id a case
// here. The return type enforces the base class, since a pointer to an unrelated layer would not
// convert. For example, SCENE_HOME makes a HomeLayer, and the caller then works on it through the
// base's virtual operations.
SceneBaseLayer* createSceneLayer(eSceneID id)
{
    switch (id) {
    // The loading screen is made like the others, although it is the one that runs their preparing
    // operations.
    case SCENE_LOADING: return create<LoadingLayer>();
    case SCENE_BOOT: return create<BootLayer>();
    case SCENE_TITLE_MOVIE: return create<TitleMovieLayer>();
    case SCENE_TITLE: return create<TitleLayer>();
    case SCENE_HOME: return create<HomeLayer>();
    case SCENE_ACCESSORY: return create<AccessoryLayer>();
    case SCENE_ACCESSORY_STRENGTHEN_CUTSCENE: return create<AccessoryStrengthenCutsceneLayer>();
    case SCENE_ACCESSORY_EVOLUTION_CUTSCENE: return create<AccessoryEvolutionCutsceneLayer>();
    case SCENE_WORLD_MAP: return create<WorldMapLayer>();
    case SCENE_LOCAL_MAP: return create<LocalMapLayer>();
    case SCENE_CHARA_ORGANIZATION: return create<CharaOrganizationLayer>();
    case SCENE_CHARA_STRENGTHEN: return create<CharaStrengtenLayer>();
    case SCENE_GACHA_RESULT: return create<GachaResultLayer>();
    // The id does not always match the class name: SCENE_GACHA makes the vending machine screen,
    // while the result and the cutscene are screens of their own.
    case SCENE_GACHA: return create<GachaVendingmachineLayer>();
    case SCENE_GACHA_CUTSCENE: return create<GachaCutsceneLayer>();
    case SCENE_STAGE: return create<StageLayer>();
    case SCENE_RESULT: return create<ResultLayer>();
    case SCENE_MULTI_ROOM_LIST: return create<MultiLobbyLayer_RoomList>();
    case SCENE_MULTI_STANDBY: return create<MultiLobbyLayer_Standby>();
    case SCENE_END_CONTENTS_BATTLE: return create<EndContentsLayer_Battle>();
    case SCENE_EVENT: return create<EventLayer>();
    case SCENE_LIVE_LOCAL_MAP: return create<LiveLocalMapLayer>();
    case SCENE_ADVENT_EVENT: return create<AdventEventLayer>();
    case SCENE_MISSION: return create<MissionLayer>();
    case SCENE_MAIL: return create<MailLayer>();
    case SCENE_MEDAL_TRADE: return create<MedalTradeLayer>();
    case SCENE_FRIEND: return create<FriendLayer>();
    case SCENE_IROIRO: return create<IroiroLayer>();
    case SCENE_USER_INFORMATION: return create<UserInformationLayer>();
    case SCENE_CHARACTER_LIST: return create<CharacterListLayer>();
    case SCENE_OPTION: return create<OptionLayer>();
    case SCENE_MATERIAL_LIST: return create<MaterialListLayer>();
    case SCENE_SHOP_PORTAL: return create<ShopPortalLayer>();
    case SCENE_DIAMOND_TRADE: return create<DiamondTradeLayer>();
    case SCENE_RESOURCE_DOWNLOAD: return create<ResourceDownloadLayer>();
    case SCENE_RESOURCE_RECOVER: return create<ResourceRecoverLayer>();
    // An id without a case ends here, so the caller has to be ready for null. Because of this
    // default, compilers usually give no warning about an enumerator that the switch leaves out; a
    // forgotten case shows up only at run time, as a null layer.
    default: return nullptr;
    }
}
