/*
 * Replaces the plain battle's base, VS and defeat layouts and defeat voice, and keeps two figures
 * on the base layout current. _createNode_UIBase stores the layout in _uiBase, _setupNodePtrs
 * registers its two texts by path, and updateUINode asks for them by the same paths, so a renamed
 * node must change in both.
 */
#include "screens/battle/host/StageLayer_GameBattle.h"

#include "base/sound/SoundUtils.h"
#include "battle/engine/controller/StageController.h"
#include "ui/Ui.h"

#include <algorithm>

namespace {

constexpr int32_t ZUI_BASE = 50100;
constexpr int32_t NARRATOR_VOICE_SET = 9000;

}  // namespace

void StageLayer_GameBattle::_createNode_UIBase()
{
    _uiBase = LayoutCache::createNodeAndTimeline("stage/ui_05_stage_ui_base_battle.csb");
    if (_uiBase)
        _root->addChild(_uiBase, ZUI_BASE);
}

engine::Node* StageLayer_GameBattle::__createNode_BattleVS()
{
    return LayoutCache::createNodeAndTimeline("stage/ui_05_vs_battle.csb");
}

engine::Node* StageLayer_GameBattle::_createNode_Lose()
{
    return LayoutCache::createNodeAndTimeline("menu/33_battle/ui_33_endaction.csb");
}

void StageLayer_GameBattle::_playVoiceLose()
{
    SoundUtils::playVoice(VC_STG_SOREMADE, NARRATOR_VOICE_SET);
}

bool StageLayer_GameBattle::onProductGameover(ProductQueueData*)
{
    return true;
}

void StageLayer_GameBattle::_setupNodePtrs()
{
    StageLayer_Game::_setupNodePtrs();
    _addNodePtr(_uiBase, "text/battle_num");
    _addNodePtr(_uiBase, "text/turn_num");
}

void StageLayer_GameBattle::updateUINode(float dt, bool force)
{
    StageLayer_Game::updateUINode(dt, force);
    if (!_uiBase)
        return;
    // The part counts from 0, so part 2 shows as 3; the floor of 1 covers a negative part.
    if (Node* battle = _getNodePtr(_uiBase, "text/battle_num"))
        ui::Element(battle).setText(std::max(_controller->getStagePart() + 1, 1));
    // A count of 0 shows as turn 1.
    if (Node* turn = _getNodePtr(_uiBase, "text/turn_num"))
        ui::Element(turn).setText(std::max(_controller->getCurrentTurnCount(), 1));
}
