/*
 * Sends a staggered stream of sparks along curves to the stamina text and starts the status bar's
 * count. setup() must succeed before play(), because it records the amount, the two ends of the
 * flight and the bar. Each spark is a child that runs its own sequence and removes itself, and
 * skip() sets a flag that every sequence checks.
 */
#include "chrome/StaminaRecoverEffectNode.h"

#include "chrome/StatusBarNode.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/services/Random.h"
#include "ui/Ui.h"
#include "ui/actions/GatedActions.h"

using namespace engine;

namespace {

// Equal to STAMINA_PER_STEP in StatusBarNode.cpp, so one spark stands for one step of the bar's
// count; change them together.
constexpr int32_t STAMINA_PER_SPARK = 3;
constexpr float SCATTER = 100;
constexpr float FIRST_PULL = 5;
constexpr float SPARK_Z = 2.0f;

}  // namespace

bool StaminaRecoverEffectNode::setup(int32_t amount, const Node* source, StatusBarNode* statusBar)
{
    _amount = amount;
    if (!source || !statusBar)
        return false;
    _statusBar = statusBar;
    _start = source->getWorldPosition();
    if (const Node* value = statusBar->getStaminaTextNode())
        _target = value->getWorldPosition() - getWorldPosition();
    return true;
}

void StaminaRecoverEffectNode::play()
{
    // Rounds up: 10 points give (10 + 2) / 3 = 4 sparks, and 0 points give 2 / 3 = 0, so nothing
    // plays.
    const int32_t sparks = (_amount + STAMINA_PER_SPARK - 1) / STAMINA_PER_SPARK;
    if (sparks < 1 || !_statusBar)
        return;
    for (int32_t index = 0; index < sparks; ++index) {
        Node* spark = LayoutCache::createNodeAndTimeline(CSB_FILE_NAME_PARTICLE);
        if (!spark)
            continue;
        auto* emitter = spark->find<ParticleSystem>("Particle");
        const float dx = Random::shared().real() * SCATTER - SCATTER / 2;
        const float dy = Random::shared().real() * SCATTER - SCATTER / 2;
        addChild(spark);
        spark->setPosition(_start);
        spark->setVisible(false);
        if (emitter)
            emitter->setGlobalZOrder(SPARK_Z);

        const Vec2 offset(dx, dy);
        Action* flight =
            act::sineIn(act::bezierTo(FLIGHT_SECONDS, _start + offset * FIRST_PULL, _target + offset, _target));
        // Spark 2 starts after 2 * 0.02 = 0.04 seconds, and only spark 0 plays the sound. After
        // the emitter stops, the node stays for another FLIGHT_SECONDS so that particles already
        // in the air can fade before it is removed.
        spark->runAction(
            CustomSequence::create({act::delay(static_cast<float>(index) * STAGGER_SECONDS), act::call([index] {
                                        if (index == 0)
                                            SoundUtils::playSe(SE_SYS_RES_UEXP);
                                    }),
                                    act::show(), flight, act::call([emitter = Weak<ParticleSystem>(emitter)] {
                                        if (ParticleSystem* stopping = emitter)
                                            stopping->stop();
                                    }),
                                    act::delay(FLIGHT_SECONDS), act::removeSelf()},
                                   [this] { return _skipped; }));
    }
    _statusBar->playStaminaRecoverEffect(sparks);
}
