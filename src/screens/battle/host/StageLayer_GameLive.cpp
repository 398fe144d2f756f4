/*
 * Swaps the plain battle's VS and consecutive-battle layouts for the live ones and fills in the
 * encore cut-in with a caption, the enemy's picture and the turn data's event text.
 */
#include "screens/battle/host/StageLayer_GameLive.h"

#include "battle/engine/chart/TurnDataManager.h"
#include "battle/engine/controller/StageController.h"
#include "data/master/ConstData.h"
#include "data/master/records/UnitRecords.h"
#include "ui/Ui.h"

namespace {

constexpr int32_t ENCORE_CAPTION = 10000;

}  // namespace

engine::Node* StageLayer_GameLive::__createNode_BattleVS()
{
    return LayoutCache::createNodeAndTimeline("stage/ui_05_vs_live.csb");
}

engine::Node* StageLayer_GameLive::_createNode_Rensen()
{
    return LayoutCache::createNodeAndTimeline("stage/ui_05_rensen_encore.csb");
}

engine::Node* StageLayer_GameLive::_createNode_RensenCutin()
{
    engine::Node* node = LayoutCache::createNodeAndTimeline("stage/ui_05_rensen_encore_cutin.csb");
    if (!node)
        return nullptr;
    const ui::Element cutin(node);
    cutin["cutin/pq_text"].setMessage(ENCORE_CAPTION);
    cutin["cutin2_root/cutin2/pq_text"].setMessage(ENCORE_CAPTION);

    // An enemy without a unit shows no picture of its own: the layout's stays.
    if (const StageUnitData* enemy = _controller->getEnemyUnit()) {
        const ConstData* data = ConstData::getInstance();
        int32_t unitId = enemy->getUBID();
        // A unit that names a base_m_unit_id is pictured as that unit: enemy 120 with
        // base_m_unit_id 100 shows 100. With 0, or without a record, the enemy's own id stays.
        if (const UnitDataBase* base = data->getUnitBase(unitId); base && base->base_m_unit_id != 0)
            unitId = base->base_m_unit_id;
        updateCharaSpriteFrameFromUBID(node, static_cast<uint32_t>(unitId),
                                       "cutin_enemy/Panel_clipping/chara_root/pq_chara", "catch_00", false);
    }
    const char* event = _controller->getTurnDataManager().getEventText();
    const bool hasText = event && *event;
    if (hasText)
        cutin["cutin_enemy/pq_text"].setText(event);
    // Text and background are switched together, so a null or empty event text leaves no bare
    // background behind.
    cutin["cutin_enemy/pq_text"].setVisible(hasText);
    cutin["cutin_enemy/text_bg"].setVisible(hasText);
    return node;
}
