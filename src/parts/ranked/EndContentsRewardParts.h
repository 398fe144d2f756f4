#pragma once

#include "engine/scene/Node.h"
#include "ui/nodes/Element.h"
#include "ui/nodes/TNodeObject.h"

#include <vector>

class BattleRankIconNode;
class CharaIconNode;
class EndContentsData;
struct EndContentsClassAchieveData;
struct EndContentsFanAchieveData;
struct EndContentsRankingAchieveData;
struct EndContentsRewardData;
struct ResponseEndContentsRankingData;
struct ResultItemData;

/// What the reward rows of the ranked battle share: their layout, their own or one in place, and the reward icons
/// that wait until the host asks for them, so that a long list is built a row at a time.
class EndContentsRewardBase : public engine::Node {
public:
    struct PendingIcon {
        engine::Ref<engine::Node> target;
        int32_t type = 0;
        int32_t id = 0;
        int32_t count = 0;
    };

    /// Works on that layout in place of loading one.
    void setEditTargetNode(engine::Node* node);
    void addRewardIconData(engine::Node* target, int32_t type, int32_t id, int32_t count);
    /// Nothing without a reward.
    void addRewardIconData(engine::Node* target, const EndContentsRewardData* reward);
    /// Builds the waiting icons. A host calls it once: a second call adds a second set.
    virtual void createContent();

    const ui::Element& getLayout() const { return _layout; }
    const std::vector<PendingIcon>& getPendingIcons() const { return _pending; }

protected:
    /// The common start of a set-up: the edit target, else its own layout. False without a layout.
    bool _begin(const std::string& file, engine::Node* editNode);
    /// "select" and "root/bg_you" for the player's own row, "root/bg" for the others.
    void _highlight(bool highlighted) const;
    /// The rewards of a group, into the holders of the format from the first number on.
    void _queueGroup(int32_t rewardGroup, const char* holderFormat, int32_t first);

    std::vector<PendingIcon> _pending;
    ui::Element _layout;
    engine::Ref<engine::Node> _ownLayout;
    bool _isEditTarget = false;
};

/// The reward for reaching a class: its badge and what it brings.
class EndContentsRewardBtClass : public TNodeObject<EndContentsRewardBtClass, EndContentsRewardBase> {
public:
    static constexpr const char* CSB_FILE = "menu/33_battle/csd/ui_33_RewardBtClass.csb";

    bool setup(const EndContentsClassAchieveData* record, bool highlighted, engine::Node* editNode = nullptr);
    /// The last reward of the group for that class; without one, the row without a record.
    bool setup(int32_t achieveGroup, int32_t classId, bool highlighted, engine::Node* editNode = nullptr);
    void createContent() override;

    const EndContentsClassAchieveData* getRecord() const { return _record; }

private:
    engine::Ref<engine::Node> _rankNode;
    const EndContentsClassAchieveData* _record = nullptr;
};

/// The reward for a number of fans, marked once it has been received.
class EndContentsRewardBtFan : public TNodeObject<EndContentsRewardBtFan, EndContentsRewardBase> {
public:
    static constexpr const char* CSB_FILE = "menu/33_battle/csd/ui_33_RewardBtFan.csb";

    bool setup(const EndContentsFanAchieveData* record, bool received, engine::Node* editNode = nullptr);
    /// The record of that id, with the icons of what was handed out in place of its group. False, with nothing
    /// loaded, for an unknown id.
    bool setup(int32_t rewardId, const std::vector<ResultItemData>& items, bool received,
               engine::Node* editNode = nullptr);
    bool setup(int32_t rewardId, bool received, engine::Node* editNode = nullptr);

private:
    bool _setup(const EndContentsFanAchieveData* record, const std::vector<ResultItemData>* items, bool received,
                engine::Node* editNode);
};

/// The reward for ending a season at a rank or within a band of ranks.
class EndContentsRewardBtRank : public TNodeObject<EndContentsRewardBtRank, EndContentsRewardBase> {
public:
    static constexpr const char* CSB_FILE = "menu/33_battle/csd/ui_33_RewardBtRank.csb";

    bool setup(const EndContentsRankingAchieveData* record, bool highlighted, engine::Node* editNode = nullptr);
    /// The first band of the group that holds the rank, its worst rank left out; nothing when none does.
    bool setup(int32_t achieveGroup, int32_t rank, bool highlighted, engine::Node* editNode = nullptr);
};

/// One place of a ranking: the rank or its medal, the class, the name, the fans and the leading character.
class EndContentsRewardRanking : public TNodeObject<EndContentsRewardRanking> {
public:
    static constexpr const char* CSB_FILE = "menu/33_battle/csd/ui_33_RewardRanking.csb";
    static constexpr int32_t MAX_SHOWN = 99999;

    bool setup(const ResponseEndContentsRankingData* entry, const engine::Vec2* position, bool highlighted,
               engine::Node* editNode = nullptr);
    /// Without an entry the row hides.
    void renew(const ResponseEndContentsRankingData* entry, const engine::Vec2* position, bool highlighted);
    void setEditTargetNode(engine::Node* node);

    const ui::Element& getLayout() const { return _layout; }
    CharaIconNode* getCharaIcon() const { return _charaIcon; }

private:
    ui::Element _layout;
    engine::Ref<engine::Node> _ownLayout;
    bool _isEditTarget = false;
    EndContentsData* _data = nullptr;
    BattleRankIconNode* _rankIcon = nullptr;
    ui::Element _number;
    ui::Element _numberText;
    ui::Element _numberSprite;
    ui::Element _rankSprite;
    ui::Element _userName;
    ui::Element _fans;
    ui::Element _charaHolder;
    CharaIconNode* _charaIcon = nullptr;
    ui::Element _select;
    ui::Element _background;
    ui::Element _ownBackground;
};

namespace EndContentsRewards {
/// Whether the rank lies in the band; a band of one rank has a worst rank of 0 or its best. The season's result
/// and the reward list count the worst rank in, the row's own look-up does not.
bool isInBand(const EndContentsRankingAchieveData& band, int32_t rank, bool worstIncluded);
/// "menu/00_common/ui_00_common/00_rank_N.png" when such a frame is loaded; false, and nothing changed, otherwise.
bool setMedal(const ui::Element& sprite, int32_t rank);
}  // namespace EndContentsRewards
