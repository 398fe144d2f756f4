/*
 * Puts an animated enemy, its attribute emblem and a battle flag on a booth layout. initSetup has
 * to run first, since it creates the layout and the sprite that the setters fill; both may stay
 * null, and the setters test for that.
 */
#include "parts/setup/StageDetailBoothParts.h"

#include "data/master/ConstData.h"
#include "data/master/records/UnitRecords.h"
#include "parts/dancers/CharaSprite.h"
#include "parts/setup/StageEnemyTabs.h"
#include "ui/Ui.h"

using namespace engine;

namespace {

constexpr float CHARA_SCALE = 2.0f;
constexpr const char* FLAGS[] = {"pq_1st", "pq_2nd", "pq_3rd", "pq_4th"};

}  // namespace

void StageDetailBoothParts::initSetup()
{
    boothNode = LayoutCache::createNode(CSB_FILE_NAME);
    if (!boothNode)
        return;
    addChild(boothNode);
    if (Node* holder = boothNode->tryFind("unit_root/pq_chara")) {
        charaSprite = CharaSprite::create();
        charaSprite->setScale(CHARA_SCALE);
        holder->addChild(charaSprite);
    }
}

void StageDetailBoothParts::setChara(int32_t unitId, int32_t order)
{
    const UnitDataBase* unit = ConstData::getInstance()->getUnitBase(unitId);
    // An unknown unit leaves the previous sprite and emblem as they were, while the flags below
    // still change.
    if (charaSprite && unit) {
        charaSprite->setup(unit->unit_id);
        charaSprite->playAnime("wait", true, 1.0f);
        setAttribute(unitId);
    }
    if (!boothNode)
        return;
    Node* flags = boothNode->tryFind("flag");
    if (!flags)
        return;
    // Order 2 shows pq_2nd and hides the other three; an order outside 1 to 4 hides all four.
    for (int32_t i = 1; i <= 4; ++i) {
        if (Node* flag = flags->getChildByName(FLAGS[i - 1]))
            flag->setVisible(order == i);
    }
}

void StageDetailBoothParts::setAttribute(int32_t unitId)
{
    const UnitDataBase* unit = ConstData::getInstance()->getUnitBase(unitId);
    if (!unit || !boothNode)
        return;
    ui::Element(boothNode)["//pq_AttributeIcon"].setPicture(StageEnemyTabs::attributeIconFrame(unit->attribute));
}
