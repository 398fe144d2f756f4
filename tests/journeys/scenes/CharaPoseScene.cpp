// A dancer in each of its seven poses, and the battle's two kinds of character with their marks.

#include "data/master/ConstData.h"
#include "data/master/records/UnitRecords.h"
#include "engine/text/FontConfig.h"
#include "journeys/runner/TestScene.h"
#include "screens/battle/chara/EnemyCharaSprite.h"
#include "screens/battle/chara/StageCharaSprite.h"

using namespace engine;

namespace {

constexpr int32_t DANCER = 1;
constexpr int32_t BOSS = 101;
constexpr int32_t POSES = 7;

void caption(Layer& layer, const std::string& text, Vec2 at)
{
    Text* label = Text::create(text, defaultFontFile(), 22);
    label->setPosition(at);
    label->enableOutline(Rgb::hex(0x14102e), 3);
    layer.addChild(label);
}

const journey::TestScene charaPoses("chara-poses", [](Layer& layer) {
    CharaSprite::loadSpriteFrameCache(DANCER);
    CharaSprite::loadSpriteFrameCache(BOSS);
    const UnitSpriteInfo* keys = ConstData::getInstance()->getUnitSpriteInfo(0);

    // Four poses on the first row, three on the second, each named by its key.
    for (int32_t pose = 0; pose < POSES; ++pose) {
        const Vec2 at{80 + 160 * static_cast<float>(pose % 4), 960 - 240 * static_cast<float>(pose / 4)};
        Sprite* sprite = Sprite::create();
        sprite->setScale(0.5f);
        sprite->setPosition(at);
        sprite->setName("pose_" + std::to_string(pose));
        if (SpriteFrame* frame = CharaSprite::globalGetSpriteFrameFromIndex(DANCER, pose))
            sprite->setFrame(frame);
        layer.addChild(sprite);
        if (keys)
            caption(layer, keys->anim[static_cast<size_t>(pose)], at - Vec2{0, 100});
    }

    // On the battle's stage: a dancer that a buff helps and another hurts, and the enemy on its booth.
    StageCharaSprite* dancer = StageCharaSprite::create();
    dancer->setup(nullptr, DANCER, "stage/ui_05_pchara.csb");
    dancer->playAnime("idle", true);
    dancer->enableEffect(StageCharaSpriteBase::EFFECT_OUTLINE | StageCharaSpriteBase::EFFECT_DEBUFF);
    dancer->setPosition({140, 300});
    dancer->setName("stage_dancer");
    dancer->scheduleUpdate();
    layer.addChild(dancer);
    caption(layer, "dancer on the stage", {140, 170});

    EnemyCharaSprite* enemy = EnemyCharaSprite::create();
    enemy->setup(nullptr, BOSS, eColorIndex::Red, "stage/ui_05_ebooth.csb");
    enemy->setMotionEnabled(true);
    enemy->setIdleMotion();
    enemy->enableEffect(StageCharaSpriteBase::EFFECT_OUTLINE);
    enemy->setPosition({440, 230});
    enemy->setName("stage_enemy");
    enemy->scheduleUpdate();
    layer.addChild(enemy);
    caption(layer, "enemy on its booth", {440, 170});
});

}  // namespace
