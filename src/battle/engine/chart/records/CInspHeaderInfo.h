#pragma once

#include "battle/engine/chart/records/CInspCommandInfo.h"

#include <array>

class CInspGroupInfo;
class TurnDataAccessor;

struct st_insp_header {
    int32_t traceId = -1;                            ///< the earlier inspiration of the group that this one follows
    eInspirationType type = eInspirationType::None;  ///< `Random` once read: the kind comes from `typeFlags`
    float delay = 0;
    uint32_t colorFlags = 0;
    int32_t lifetime = 0;  ///< 0 for no limit
    float speed = 50;
    engine::Vec2 offset;
    bool speedTrace = false;  ///< the target runs through its waits
    eNoiseType noiseType = eNoiseType::None;
    int32_t durability = 0;
    int32_t combo = 1;
    uint32_t typeFlags = 0;
    eInspirationType writtenType = eInspirationType::None;
    eInspirationType subType = eInspirationType::None;  ///< the three "sub" values stand in for a false treasure
    eNoiseType subNoiseType = eNoiseType::None;
    int32_t subDurability = 0;
    engine::Vec2 rotationCenter;
    float rotation = 0;  ///< radians, counter-clockwise
};

/// How the colour dealer sees a target. The values below `Several` are the index of its only colour.
enum class eColorDealType : int32_t { None = -1, Several = 7, Outside, Colorless };
inline constexpr int32_t COLOR_DEAL_TYPE_COUNT = 10;

/// One target of a group: what it is and what it does.
class CInspHeaderInfo : public ChartRecord {
public:
    static const std::array<const char*, INSPIRATION_TYPE_COUNT> TYPEFLG_NAME_ARY;

    static eInspirationType convertInspirationType(eInspirationType type, eNoiseType noiseType);
    static eInspirationType getInspTypeFromName(const char* name);
    static const char* getInspTypeName(eInspirationType type);
    static bool _isNoiseType(eNoiseType type) { return type >= eNoiseType::Normal && type <= eNoiseType::Rhythm; }

    void init(CInspGroupInfo* group);
    void term() { _commands.clear(); }
    virtual void copy(const CInspHeaderInfo& other, CInspGroupInfo* group);
    bool parse(const CTurnParser& parser, const tinyxml2::XMLElement* element, CInspGroupInfo* group);
    /// An editor's hook.
    virtual void setNeedUpdateDeltaOn() {}
    /// Follows another inspiration of the group, keeping this one's timing, placement and whichever kinds it sets.
    bool resetTraceInspiration(CInspGroupInfo* group, int32_t index, bool traceColor);

    const st_insp_header& getHeader() const { return _header; }
    CInspGroupInfo* getGroup() const { return _group; }
    const CInspHeaderInfo* getTraceOrigin() const;

    int32_t getCommandCount(eTraceStatus status) const;
    const CInspCommandInfo* getCommandInfo(int32_t index, eTraceStatus status) const;
    eInspirationType getInspirationType(eTraceStatus status) const;
    uint32_t getInspirationFlgs(eTraceStatus status) const;
    int32_t getDurability(eTraceStatus status) const { return _source(status)._header.durability; }
    int32_t getCombo(eTraceStatus status) const { return _source(status)._header.combo; }

    bool isInspiration(eTraceStatus status) const;
    bool isNoise(eTraceStatus status) const { return getInspirationFlgs(status) & TypeFlags::Noise; }
    bool isSoul(eTraceStatus status) const { return getInspirationFlgs(status) & TypeFlags::Soul; }
    bool isTreasure(eTraceStatus status) const { return getInspirationFlgs(status) & TypeFlags::Treasure; }
    bool isShooter(eTraceStatus status) const { return getInspirationFlgs(status) & TypeFlags::Shooter; }
    /// 1, 0, or a half for a random target that may or may not be of the class.
    float getInspirationCount(eInspCountType type, bool countPerfect) const;

    bool isColorDealTypeColorless(eTraceStatus status) const;
    uint32_t getColorDealFlag(eTraceStatus status) const;
    eColorDealType getColorDealType(eTraceStatus status, uint32_t mask) const;

    /// Gives the target its own copy of the route, with the random spreads drawn. Answers how long the route takes.
    float fixInspirationRoute(TurnDataAccessor* accessor) const;

protected:
    virtual void _copyCommand(const CInspCommandInfo& command);

private:
    friend class CInspCommandInfo;  // moves _lastPosition on while it reads

    /// The record whose route and values this one uses.
    const CInspHeaderInfo& _source(eTraceStatus status) const;
    template <class Value>
    Value _ownOrTraced(Value st_insp_header::*field, eTraceStatus status) const;
    bool _trace(int32_t index, bool traceColor);
    void _parseTypes(const CTurnParser& parser, const tinyxml2::XMLElement* element);
    void _parseDurability(const tinyxml2::XMLElement* element);
    void _parseColor(const tinyxml2::XMLElement* element);
    void _parseRoute(const CTurnParser& parser, const tinyxml2::XMLElement* element);
    static float _fixActionRoute(TurnDataAccessor* accessor, st_insp_action& action, float speed);

    engine::Vec2 _lastPosition;  // where the route read so far ends
    CInspGroupInfo* _group = nullptr;
    chart::Owned<CInspCommandInfo> _commands;
    st_insp_header _header;
};
