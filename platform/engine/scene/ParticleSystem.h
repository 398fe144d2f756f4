#pragma once

#include "engine/graphics/DrawList.h"
#include "engine/graphics/SpriteFrame.h"
#include "engine/scene/Node.h"

#include <random>

namespace engine {

/// A value that differs from particle to particle by up to `spread` either way.
template <class T>
struct Varied {
    T value{};
    T spread{};
};

/// What a particle file holds; docs/picture-formats.md explains each field.
struct ParticleSettings {
    int32_t maxParticles = 100;
    float duration = -1;
    float emissionRate = 0;
    Varied<float> life{1};
    Varied<Vec2> position;
    Varied<float> angle{90};
    Varied<float> speed;
    Vec2 gravity;
    Varied<float> radialAcceleration;
    Varied<float> tangentialAcceleration;
    Varied<float> startSize{16};
    Varied<float> endSize{-1};
    Varied<float> startSpin;
    Varied<float> endSpin;
    Varied<ColorF> startColor{{1, 1, 1, 1}, {0, 0, 0, 0}};
    Varied<ColorF> endColor{{1, 1, 1, 0}, {0, 0, 0, 0}};
};

/// Emits particles from its position. It starts as soon as it is in the scene.
class ParticleSystem : public Node {
public:
    enum class Placement {
        Free,     ///< particles stay where they were emitted when the emitter moves
        Grouped,  ///< they move with it
    };

    /// Null and a recorded miss when the file is missing or damaged, or holds a figure beyond a million either way or
    /// one that is NaN.
    static ParticleSystem* create(const std::string& path) { return engine::create<ParticleSystem>(path); }
    ParticleSystem();
    using Node::init;
    bool init(const std::string& path);

    /// Changes apply to the particles emitted from then on.
    ParticleSettings& settings() { return _settings; }
    /// Drops the living particles and emits again from the start.
    void restart();
    /// Stops emitting; the living particles run out.
    void stop() { _emitting = false; }
    bool isEmitting() const { return _emitting; }
    size_t getParticleCount() const { return _particles.size(); }
    /// Whether the node removes itself when it has stopped and its last particle has gone.
    void setRemovesWhenFinished(bool removes) { _removesWhenFinished = removes; }
    void setPlacement(Placement placement) { _placement = placement; }
    void setBlend(Blend blend) { _blend = blend; }
    void setFrame(SpriteFrame* frame) { _frame = frame; }

    void onEnter() override;
    void update(float dt) override;

protected:
    void draw(DrawList& list, const Mat4& toWorld) override;

private:
    struct Particle {
        /// Where the emitter was in the world when this one left it.
        Vec2 birthplace;
        Vec2 position;
        Vec2 velocity;
        float age, life;
        float radialAcceleration, tangentialAcceleration;
        float startSize, endSize;
        float startSpin, endSpin;
        ColorF startColor, endColor;
    };

    void _emit(float dt);
    Particle _makeParticle(Vec2 birthplace);
    float _vary(Varied<float> varied);
    ColorF _varyColor(const Varied<ColorF>& varied);

    ParticleSettings _settings;
    std::vector<Particle> _particles;
    Ref<SpriteFrame> _frame;
    Blend _blend = Blend::Normal;
    Placement _placement = Placement::Free;
    bool _emitting = true;
    bool _removesWhenFinished = false;
    float _elapsed = 0;
    float _owedShare = 0;  ///< of the next particle, below 1
    /// A generator of its own, so that effects never change what the game's generator gives.
    std::minstd_rand _random;
};

}  // namespace engine
