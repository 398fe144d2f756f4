/*
 * Maps a scene id to the class of its layer and makes a fresh layer on each call. Nothing is
 * cached or kept here, so asking twice for the same id gives two separate objects. The header of
 * each layer is needed in full, since the class is both instantiated through a template and
 * converted to its base, SceneBaseLayer.
 */
#include "top/SceneTable.h"

#include "screens/accessory/AccessoryEvolutionCutsceneLayer.h"
#include "screens/accessory/AccessoryLayer.h"
#include "screens/accessory/AccessoryStrengthenCutsceneLayer.h"
#include "screens/advent/AdventEventLayer.h"
#include "screens/battle/host/StageLayer.h"
#include "screens/boot/BootLayer.h"
#include "screens/boot/LoadingLayer.h"
#include "screens/charalist/CharacterListLayer.h"
#include "screens/download/ResourceDownloadLayer.h"
#include "screens/download/ResourceRecoverLayer.h"
#include "screens/events/EventLayer.h"
#include "screens/exchange/DiamondTradeLayer.h"
#include "screens/friend/FriendLayer.h"
#include "screens/gacha/GachaCutsceneLayer.h"
#include "screens/gacha/GachaResultLayer.h"
#include "screens/gacha/GachaVendingmachineLayer.h"
#include "screens/home/HomeLayer.h"
#include "screens/iroiro/IroiroLayer.h"
#include "screens/lobby/MultiLobbyLayer_RoomList.h"
#include "screens/localmap/LiveLocalMapLayer.h"
#include "screens/localmap/LocalMapLayer.h"
#include "screens/mail/MailLayer.h"
#include "screens/materials/MaterialListLayer.h"
#include "screens/medal/MedalTradeLayer.h"
#include "screens/mission/MissionLayer.h"
#include "screens/options/OptionLayer.h"
#include "screens/organization/CharaOrganizationLayer.h"
#include "screens/portal/ShopPortalLayer.h"
#include "screens/profile/UserInformationLayer.h"
#include "screens/ranked/EndContentsLayer_Battle.h"
#include "screens/result/ResultLayer.h"
#include "screens/standby/MultiLobbyLayer_Standby.h"
#include "screens/strengthen/CharaStrengtenLayer.h"
#include "screens/title/TitleLayer.h"
#include "screens/title/TitleMovieLayer.h"
#include "screens/worldmap/WorldMapLayer.h"
#include "shell/scene/SceneBaseLayer.h"

using engine::create;

SceneBaseLayer* createSceneLayer(eSceneID id)
{
    // Ids and class names do not match word for word, so a screen is best looked up by its case:
    // SCENE_GACHA makes GachaVendingmachineLayer, and SCENE_MULTI_STANDBY makes
    // MultiLobbyLayer_Standby.
    switch (id) {
    case SCENE_LOADING: return create<LoadingLayer>();
    case SCENE_BOOT: return create<BootLayer>();
    case SCENE_TITLE_MOVIE: return create<TitleMovieLayer>();
    // Error handling can lead straight to this screen, as it can to the home, room list, ranked
    // battle, event and advent screens. Their cases must stay for as long as destinationOf in
    // Seams_Connection.cpp names their ids.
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
    // SCENE_NONE and any other id without a case end here, so a caller must be ready for null.
    // Because of this default, compilers do not usually warn about an enumerator that the switch
    // leaves out: a new id without a line above still builds, and shows only as a null at run
    // time.
    default: return nullptr;
    }
}
