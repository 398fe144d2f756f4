#pragma once

#include "data/account/records/FriendData.h"
#include "data/account/records/UserData.h"
#include "data/master/AssetObjectData.h"
#include "data/saves/SaveParams.h"

#include <functional>

class ConstData;
class MailDataManager;
struct GachaDetailInfoData;
struct ListShopMenuData;
struct MissionList;
struct PlayerTitleInfo;
struct ResponseBingoMission;
struct ResponseDrawGacha;
struct ResponseListExchangeableProduct;
struct ResponseNewsList;
struct StageInfo;
enum class eColorIndex : int32_t;

enum class eMissionKind { Daily, Master, EventDaily, EventMaster };

/// The player's state as the server last reported it, and what the device itself remembers about it.
///
/// Each answer replaces a whole list, so a pointer into one is good only until the next request completes.
class AccountData {
public:
    using Stages = std::vector<const StageInfo*>;

    static std::unique_ptr<AccountData> createInstance();
    static AccountData* getInstance();

    AccountData();
    ~AccountData();

    /// Restores the local saves and points every record at the master data, which must have been loaded.
    void loadData(const ConstData& master);

    // The user record
    void setUserData(const UserData& user, bool withLevelExp);
    const UserData& getUserData() const { return _user; }
    UserData& getUserData() { return _user; }
    const std::string& getUserName() const { return _user.name; }
    int32_t getTitleID() const { return _user.degree; }
    int32_t getFavoriteUBID() const { return _user.leader; }
    int32_t getLevel() const { return static_cast<int32_t>(_user.level); }
    int32_t getExp() const { return static_cast<int32_t>(_user.total_exp); }
    void setLevel(uint32_t level) { _user.level = level; }
    void setExp(uint32_t exp) { _user.total_exp = exp; }
    int64_t getGameMoney() const { return _user.chips; }
    void setGameMoney(int32_t chips) { _user.chips = chips; }
    int64_t getRealMoney() const { return _user.disks; }
    void setRealMoney(int32_t disks) { _user.disks = disks; }
    const PlayerTitleInfo* getTitleInfo() const;
    int32_t getExpMax() const;
    void setTitleIdList(std::vector<int32_t> ids) { _titleIds = std::move(ids); }
    const std::vector<int32_t>& getTitleIdList() const { return _titleIds; }
    bool isHaveTitle(int32_t titleId) const;

    // Stamina, which recovers by the server's clock
    int32_t getStamina() const;
    int32_t getStaminaMax() const;
    /// Milliseconds until it is full.
    int64_t getStaminaMaxTime() const;
    /// Asks the device to tell the player when it is full.
    void requestStaminaNotify() const;

    // Jewels and items
    void setUserExpData(const std::vector<ItemData>& jewels);
    int32_t getJewel(eColorIndex color) const;
    void setItemData(const std::vector<ItemData>& items);
    /// By item id.
    const std::map<int32_t, int32_t>& getItemCounts() const { return _items; }
    int32_t getItemHaveNum(int32_t itemId) const;
    bool isKnownItem(int32_t itemId) const { return _items.contains(itemId); }

    // Characters and accessories
    void setUnitData(std::vector<UnitData> units);
    std::vector<UnitData>& getUnits() { return _units; }
    UnitData* getUnitDataFromUBID(int32_t unitId);
    UnitData* getUnitDataFromBaseUBID(int32_t baseUnitId);
    /// Whether some character can hold no more pieces and, unless awakening is ignored, has no use for them.
    bool isAnyUnitPieseUpperLimitFull(bool ignoreAwakening) const;
    void setAccessoryData(std::vector<AccessoryData> accessories);
    std::vector<AccessoryData>& getAccessories() { return _accessories; }
    AccessoryData* getAccessoryData(int32_t userAccessoryId);
    int32_t countAccessoryFromAccessoryBaseID(int32_t masterId) const;
    bool isAccessoryUpperLimitFull() const;

    // Possessions of any kind. The changes are local, and last until the server reports again; nothing is clamped.
    int32_t getAssetHaveNum(eServerObjectType type, int32_t id);
    bool checkAssetShortage(eServerObjectType type, int32_t id, int32_t need)
    {
        return getAssetHaveNum(type, id) < need;
    }
    bool decrementAsset(eServerObjectType type, int32_t id, int32_t amount);
    bool incrementAsset(eServerObjectType type, int32_t id, int32_t amount)
    {
        return decrementAsset(type, id, -amount);
    }

    // Teams
    void setTeamData(std::vector<TeamData> teams) { _teams = std::move(teams); }
    std::vector<TeamData>& getTeams() { return _teams; }
    TeamData* getTeamDataPtr(int32_t teamNo);
    /// These two give -1 when there is no such team.
    int32_t getTeamIndexFromTeamNo(int32_t teamNo) const;
    int32_t getTeamNoFromTeamIndex(int32_t index) const;
    int32_t getCurrentTeamNo() const { return _currentTeamNo; }
    void setCurrentTeam(int32_t teamNo) { _currentTeamNo = teamNo; }
    /// Never null: falls back on the first team, which is made if need be.
    TeamData* getCurrentTeam();

    // Friends
    void setFriendData(std::vector<FriendData> friends) { _friends = std::move(friends); }
    std::vector<FriendData>& getFriends() { return _friends; }
    /// Search results, or the requests that the player has sent.
    void setFriendSearchData(std::vector<FriendData> found) { _friendSearchResults = std::move(found); }
    /// Requests that wait for the player's answer.
    void setFriendWaitData(std::vector<FriendData> requests) { _friendRequests = std::move(requests); }
    std::vector<FriendData>& getFriendRequests() { return _friendRequests; }
    FriendData* getFriendDataFromAUID(int32_t auid);
    FriendData* getFriendDataFromUserID(int32_t userId);
    /// Whether there is a friend or a request that the friend screen has not shown yet.
    bool isFriendNewArrivalInfo() const;

    // Helpers. The chosen one is a copy, and so outlasts the list.
    void setHelperUserData(std::vector<HelperUserData> helpers) { _helpers = std::move(helpers); }
    void setAdventHelperUserData(std::vector<HelperUserData> helpers) { setHelperUserData(std::move(helpers)); }
    std::vector<HelperUserData>& getHelpers() { return _helpers; }
    HelperUserData* getHelperUserDataPtr(int32_t auid);
    bool isNeedUpdateHelperList(int32_t) const { return true; }
    bool setSelectHelperUser(int32_t teamIndex, const HelperUserData* helper, int32_t position);
    void resetSelectHelperUser();
    HelperUserData* getSelectHelperUserDataPtr();
    int32_t getSelectHelperUserOrderInTeam() const { return _hasChosenHelper() ? _chosen.position : 0; }
    int32_t getSelectHelperTeamIndex() const { return _chosen.teamIndex; }
    int32_t getSelectHelperListIndex() const { return _chosen.listIndex; }

    // The server's records of stages
    void setResponseStageInfo(std::vector<ResponseStageInfoList> records) { _stageRecords = std::move(records); }
    std::vector<ResponseStageInfoList>& getResponseStageInfoRef() { return _stageRecords; }
    const ResponseStageInfoList* getResponseStageInfoFromStageID(int32_t stageId) const;
    std::vector<const ResponseStageInfoList*> getResponseStageInfoFromStageInfoList(const Stages& stages) const;
    std::vector<const ResponseStageInfoList*>
    getResponseStageInfoFromStageIDList(const std::vector<int32_t>& ids) const;
    bool isStageCleared(int32_t stageId) const;
    bool checkSelectableStageFromStageID(int32_t stageId) const;
    int32_t calcClearCountFromStageInfoList(const Stages& stages) const;
    int32_t calcNewCountFromStageInfoList(const Stages& stages);

    // What the maps have shown. Changes are kept only by saveMapSaveData.
    StageSaveParam* getStageSaveParamFromStageID(int32_t stageId);
    AreaSaveParam* getAreaSaveParamFromAreaID(int32_t areaId);
    std::vector<StageSaveParam*> getStageSaveParamFromStageInfoList(const Stages& stages);
    int32_t getUnlockedMaxAreaID(int32_t difficulty) const;
    void callFuncToStageSaveParam(const std::function<void(StageSaveParam&)>& function,
                                  const std::vector<int32_t>& stageIds);
    void setFlagOpenedToStageSaveParam(const std::vector<int32_t>& stageIds);
    void setFlagClearEffectEndToStageSaveParam(const std::vector<int32_t>& stageIds);
    void setFlagLastPlayedToStageSaveParam(int32_t stageId, bool on);
    void setFlagClearEffectEndToAreaSaveParam(int32_t areaId, int32_t difficulty);
    void setFlagLiveStartCharagekiPlayedToStageSaveParam(int32_t stageId, bool played);
    void addStageIdStageOpenEffectExecutedList(int32_t stageId);
    /// These two overwrite an entry that exists, while the next two add their flags to it.
    bool addStageSaveParam(const StageSaveParam& param);
    bool addAreaSaveParam(const AreaSaveParam& param);
    void mergeStageRecord(const std::vector<StageSaveParam>& params);
    void mergeAreaRecord(const std::vector<AreaSaveParam>& params);
    void setStageParam(std::vector<StageSaveParam> params) { _stageParams = std::move(params); }
    void setAreaParam(std::vector<AreaSaveParam> params) { _areaParams = std::move(params); }
    /// Shows the areas of all stages that have flags.
    void updateMapSaveDataFromCurrentStatus();
    /// Shows the stages that the cleared ones unlock, and their areas.
    void updateMapSaveDataFromResponse();
    void saveMapSaveData();
    bool loadMapSaveData();

    // New marks of schedules and events; one that was never set is new.
    bool getNewFlagFromHirateID(int32_t id) const { return _isNew(_hirateFlags, id); }
    bool getNewFlagFromMultiID(int32_t id) const { return _isNew(_multiFlags, id); }
    bool getNewFlagFromEventID(int32_t id) const { return _isNew(_eventFlags, id); }
    void setNewFlagFromHirateID(int32_t id, bool isNew, bool save) { _setNew(_hirateFlags[id], isNew, save); }
    void setNewFlagFromMultiID(int32_t id, bool isNew, bool save) { _setNew(_multiFlags[id], isNew, save); }
    void setNewFlagFromEventID(int32_t id, bool isNew, bool save) { _setNew(_eventFlags[id], isNew, save); }
    void saveEventSaveData();
    bool loadEventSaveData();

    // Histories
    const HistoryData* getUnitHistoryFromID(int32_t zukanId) const;
    const HistoryData* getItemHistoryFromID(int32_t itemId) const;
    const HistoryData* getAccessoryHistoryFromID(int32_t accessoryId) const;
    void updateUnitHistory(int32_t zukanId, const HistoryData* record);
    void updateItemHistory(int32_t itemId, const HistoryData* record);
    void updateAccessoryHistory(int32_t accessoryId, const HistoryData* record);
    void saveHistory(bool units, bool items, bool accessories);
    void loadHistory(bool units, bool items, bool accessories);

    // Login bonuses wait among the preferences until the home screen has shown them.
    void setUpdateLoginDataList(const std::string& answer);
    const std::vector<ResponseUpdateLogin>& getUpdateLogin();
    void clearUpdateLoginData();
    /// False when that is the name already.
    bool setTagName(const std::string& name);
    const std::string& getTagName() const { return _tagName; }

    // Answers that are kept for the screens; their records are in data/account/records/.
    MailDataManager* getMailDataManager();
    MissionList& getMissionList(eMissionKind kind);
    /// Call it after anything that may have completed a mission.
    void invalidateMissionLists(std::initializer_list<eMissionKind> kinds);
    void setBingoMissionData(const ResponseBingoMission& missions);
    ResponseBingoMission& getBingoMissionData();
    void setListExchangeableProduct(const ResponseListExchangeableProduct& products);
    ResponseListExchangeableProduct& getListExchangeableProduct();
    void setDrawGacha(const ResponseDrawGacha& draw);
    ResponseDrawGacha& getDrawGacha();
    void setGachaInfoDataList(std::vector<GachaDetailInfoData> gachas);
    std::vector<GachaDetailInfoData>& getGachaInfoDataList();
    void setListShopMenuDataList(std::vector<ListShopMenuData> products);
    std::vector<ListShopMenuData>& getListShopMenuDataList();
    std::vector<ResponseNewsList>& getNewsLists();
    void setRandomInviteList(std::vector<ResponseRandomInvite> invitations) { _invitations = std::move(invitations); }
    std::vector<ResponseRandomInvite>& getRandomInviteList() { return _invitations; }
    void setMultiFirstTimeNum(int32_t count) { _multiFirstTimeNum = count; }
    int32_t getMultiFirstTimeNum() const { return _multiFirstTimeNum; }
    void setExistsFreeGachaForMenuWindowBadge(bool exists) { _existsFreeGacha = exists; }
    bool existsFreeGachaForMenuWindowBadge() const { return _existsFreeGacha; }
    void setUnreadMailCountForMenuWindowBadge(int32_t count) { _unreadMailCount = count; }
    int32_t getUnreadMailCountForMenuWindowBadge() const { return _unreadMailCount; }

private:
    using NewFlags = std::map<int32_t, EventSaveParam>;
    using History = std::map<int32_t, HistoryData>;

    /// The records that few screens need, kept out of this header.
    struct InnerData;

    struct ChosenHelper {
        HelperUserData helper;
        int32_t teamIndex = -1;
        int32_t position = 0;
        int32_t listIndex = 0;
    };

    bool _hasChosenHelper() const { return _chosen.helper.auid != 0 || _chosen.helper.is_ghost != 0; }
    int32_t* _findCount(eServerObjectType type, int32_t id);
    void _relinkMasterRecords(const ConstData& master);
    void _openDefaultStages();
    void _showAreaOf(const StageInfo& stage);
    static bool _isNew(const NewFlags& flags, int32_t id);
    void _setNew(EventSaveParam& param, bool isNew, bool save);

    bool _isLoaded = false;
    std::unique_ptr<InnerData> _inner;
    UserData _user;
    std::vector<int32_t> _titleIds;
    std::map<int32_t, int32_t> _jewels;
    std::map<int32_t, int32_t> _items;
    std::vector<AccessoryData> _accessories;
    std::vector<UnitData> _units;
    std::vector<TeamData> _teams;
    int32_t _currentTeamNo = 1;
    std::vector<FriendData> _friends;
    std::vector<FriendData> _friendSearchResults;
    std::vector<FriendData> _friendRequests;
    std::vector<HelperUserData> _helpers;
    ChosenHelper _chosen;
    std::vector<ResponseStageInfoList> _stageRecords;
    std::vector<ResponseRandomInvite> _invitations;
    int32_t _multiFirstTimeNum = 0;
    bool _existsFreeGacha = false;
    int32_t _unreadMailCount = 0;

    std::vector<AreaSaveParam> _areaParams;
    std::vector<StageSaveParam> _stageParams;
    NewFlags _hirateFlags;
    NewFlags _multiFlags;
    NewFlags _eventFlags;
    History _unitHistory;
    History _itemHistory;
    History _accessoryHistory;
    std::vector<ResponseUpdateLogin> _loginBonuses;
    std::string _tagName;
};
