#pragma once

#include "battle/engine/chart/records/CInspHeaderInfo.h"

class CColorDealUnit;
class CInspTurnInfo;

namespace GroupFlags {
inline constexpr uint32_t ExplosionWait = 0x1;
inline constexpr uint32_t CommentOut = 0x8;
inline constexpr uint32_t Sub = 0x10;               ///< follows the group before it
inline constexpr uint32_t TopColor = 0x20;          ///< a sub group in the colour of the group it follows
inline constexpr uint32_t PrevAppearRandom = 0x40;  ///< a sub group with the random offset of the group it follows
}  // namespace GroupFlags

struct st_insp_group {
    std::string name;
    eGroupType kind = eGroupType::Chart;
    int32_t interval = 0;  ///< from the start of the group before it
    engine::Vec2 offset;
    uint32_t flags = 0;
    int32_t minimumAsGroup = 0;  ///< with no more targets left than this, it no longer holds up the next group
};

/// Targets that start together, usually one chain.
class CInspGroupInfo : public ChartRecord {
public:
    void init();
    void term() { _inspirations.clear(); }
    virtual void copy(const CInspGroupInfo& other);
    bool parse(const CTurnParser& parser, const tinyxml2::XMLElement* element);

    const st_insp_group& getGroup() const { return _group; }
    bool isCommentOut() const { return _group.flags & GroupFlags::CommentOut; }
    int32_t getInspHeaderCount() const { return chart::countOf(_inspirations); }
    CInspHeaderInfo* getInspHeaderInfo(int32_t index) const { return chart::recordAt(_inspirations, index); }

    int32_t getNoiseCountInGroup() const;
    int32_t getInspirationCountInGroup() const;
    int32_t getTreasureCount() const;
    float getInspirationCount(eInspCountType type, bool countPerfect) const;
    /// Whether a target can come out as an inspiration; with a turn, as one that the turn's weights allow.
    bool isExistInspirationType(const CInspTurnInfo* turn) const;

    /// A group that has nothing to follow plays as a group of its own. `previous` is null for the first of a set.
    void calcGroupFlgsOnPlay(const CInspGroupInfo* previous);
    bool isExplosionWait() const { return _hasFlags(GroupFlags::ExplosionWait, true); }
    bool isSubGroup(bool onPlay) const { return _hasFlags(GroupFlags::Sub, onPlay); }
    bool isUseTopColor(bool onPlay) const { return _hasFlags(GroupFlags::Sub | GroupFlags::TopColor, onPlay); }
    bool isUsePrevAppearRandom(bool onPlay) const
    {
        return _hasFlags(GroupFlags::Sub | GroupFlags::PrevAppearRandom, onPlay);
    }

    eColorIndex getTopColor() const { return _topColor; }
    void setTopColor(eColorIndex color) { _topColor = color; }
    engine::Vec2 getPrevAppearRand() const { return _prevAppearRand; }
    void setPrevAppearRand(float x, float y) { _prevAppearRand = {x, y}; }

    /// A group carries one of the two marks at most.
    void setBossSkillFlag(bool on) { _setMark(Mark::BossSkill, on); }
    void setHeartTypeFlag(bool on) { _setMark(Mark::Heart, on); }
    bool isBossSkill() const { return _mark == Mark::BossSkill; }
    bool isHeartType() const { return _mark == Mark::Heart; }

    uint32_t getColorFlagsForColorDeal() const;
    void countForColorDeal(CColorDealUnit* unit, uint32_t mask) const;

protected:
    virtual std::unique_ptr<CInspHeaderInfo> _newInspHeaderInfo() const { return std::make_unique<CInspHeaderInfo>(); }

private:
    enum class Mark { None, BossSkill, Heart };

    bool _hasFlags(uint32_t flags, bool onPlay) const;
    void _setMark(Mark mark, bool on);
    int32_t _countOfClass(bool (CInspHeaderInfo::*isOfClass)(eTraceStatus) const) const;

    st_insp_group _group;
    chart::Owned<CInspHeaderInfo> _inspirations;
    uint32_t _flagsOnPlay = 0;
    eColorIndex _topColor = eColorIndex::None;
    engine::Vec2 _prevAppearRand;
    Mark _mark = Mark::None;
};
