#pragma once

#include "battle/engine/chart/records/CInspGroupInfo.h"

/// How many groups may be on the board at once when a chart does not say.
inline constexpr int32_t DEFAULT_GROUP_DISP_LIMIT = 5;

struct st_insp_set {
    std::string name;
    uint32_t flags = 0;
    int32_t groupDispLimit = 20;
    float delta = 0;  ///< how long the set takes; it is passed over when the turn has less time left
    bool noiseAutoDelete = true;
    int32_t noiseAutoDeleteWait = 8;
    bool hurryNextSet = false;  ///< the next set need not wait for an empty board
    int32_t hurryNextSetWait = 16;
};

/// A named run of groups.
class CInspSetInfo : public ChartRecord {
public:
    void init();
    void term() { _groups.clear(); }
    virtual void copy(const CInspSetInfo& other);
    bool parse(const CTurnParser& parser, const tinyxml2::XMLElement* element);
    /// An editor's hooks.
    virtual void setNeedUpdateDeltaOn() {}
    virtual void setNeedUpdateDeltaOff() {}

    const st_insp_set& getSet() const { return _set; }
    bool setName(std::string_view name) { return _assignName(_set.name, name); }
    void setNoiseAutoDeleteFlg(bool on) { _set.noiseAutoDelete = on; }
    void setNoiseAutoDeleteWait(int32_t wait) { _set.noiseAutoDeleteWait = wait; }

    int32_t getInspGroupCount() const { return chart::countOf(_groups); }
    CInspGroupInfo* getInspGroupInfo(int32_t index) const { return chart::recordAt(_groups, index); }
    CInspGroupInfo* getNextInspGroupInfo(const CInspGroupInfo* group) const;
    CInspGroupInfo* searchGroupInfoByName(std::string_view name) const;
    std::vector<CInspGroupInfo*> getGroupVecForColorDeal() const;

    int32_t getChainableGroupCount() const;
    int32_t getTreasureCount() const;
    float getInspirationCount(eInspCountType type, bool countPerfect) const;

    void setHeartTypeGroupFlag(bool on);
    void calcGroupFlgsOnPlay();

protected:
    virtual std::unique_ptr<CInspGroupInfo> _newGroupInfo() const { return std::make_unique<CInspGroupInfo>(); }

private:
    st_insp_set _set;
    chart::Owned<CInspGroupInfo> _groups;
};

namespace chart {

/// The first group of that name that is not commented out.
CInspGroupInfo* findGroup(const Owned<CInspGroupInfo>& groups, std::string_view name);
CInspSetInfo* findSet(const Owned<CInspSetInfo>& sets, std::string_view name);

}  // namespace chart
