#include "engine/scene/ParticleSystem.h"

#include "engine/graphics/PictureFile.h"
#include "engine/services/Misses.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine {

namespace {

using namespace pictureFile;

/// After the ordinary updates, so that particles leave from where the emitter is in this frame.
constexpr int32_t updatePriority = 1;

/// Particle files come in downloaded packs. The game's own effects hold at most 40 particles at once; an emitter keeps
/// to this many, which a frame still draws in one call.
constexpr int32_t MOST_PARTICLES = 2000;
/// At this rate an emitter fills up within one frame at 60 frames a second; a larger one would change nothing.
constexpr float MOST_EMISSION_RATE = MOST_PARTICLES * 60.f;

constexpr std::pair<const char*, Varied<float> ParticleSettings::*> variedFields[] = {
    {"life", &ParticleSettings::life},
    {"angle", &ParticleSettings::angle},
    {"speed", &ParticleSettings::speed},
    {"radialAcceleration", &ParticleSettings::radialAcceleration},
    {"tangentialAcceleration", &ParticleSettings::tangentialAcceleration},
    {"startSize", &ParticleSettings::startSize},
    {"endSize", &ParticleSettings::endSize},
    {"startSpin", &ParticleSettings::startSpin},
    {"endSpin", &ParticleSettings::endSpin},
};

/// Beyond this in size, a figure of a particle file is refused: the game's own are below 500, and at this size the
/// sums of a long life stay far inside what a float holds.
constexpr double LARGEST_FIGURE = 1e6;

/// Reads the figures of a particle file, noting any that is no number within the bound (one of 1e39 would become
/// infinite as a float, and the next sum NaN).
class FigureReader {
public:
    float number(const Value& value)
    {
        const double figure = value.asDouble();
        if (!(std::abs(figure) <= LARGEST_FIGURE)) {
            _sound = false;
            return 0;
        }
        return static_cast<float>(figure);
    }
    float element(const Value& list, size_t index)
    {
        return index < list.asVector().size() ? number(list.asVector()[index]) : 0;
    }
    Vec2 pair(const Value& list) { return {element(list, 0), element(list, 1)}; }
    void color(const Value& list, ColorF& color)
    {
        if (!list.isNull())
            color = {element(list, 0), element(list, 1), element(list, 2), element(list, 3)};
    }
    bool sound() const { return _sound; }

private:
    bool _sound = true;
};

/// Nothing when a figure is out of bounds. The count and the rate are cut to their bounds instead, as the game's own
/// effects have always had them.
std::optional<ParticleSettings> readSettings(const ValueMap& file)
{
    FigureReader figures;
    ParticleSettings settings;
    for (const auto& [key, member] : variedFields) {
        const Value value = field(file, key);
        if (value.getType() == Value::Type::Vector)
            settings.*member = {figures.element(value, 0), figures.element(value, 1)};
        else if (!value.isNull())
            settings.*member = {figures.number(value)};
    }
    settings.maxParticles = static_cast<int32_t>(
        std::clamp<int64_t>(valueOr<int64_t>(file, "maxParticles", settings.maxParticles), 0, MOST_PARTICLES));
    if (const Value duration = field(file, "duration"); !duration.isNull())
        settings.duration = figures.number(duration);
    const float rate =
        valueOr(file, "emissionRate", static_cast<float>(settings.maxParticles) / std::max(settings.life.value, 0.01f));
    settings.emissionRate = rate > 0 ? std::min(rate, MOST_EMISSION_RATE) : 0;  // a NaN is no rate either
    settings.position = {figures.pair(field(file, "position")), figures.pair(field(file, "positionSpread"))};
    settings.gravity = figures.pair(field(file, "gravity"));
    figures.color(field(file, "startColor"), settings.startColor.value);
    figures.color(field(file, "startColorSpread"), settings.startColor.spread);
    figures.color(field(file, "endColor"), settings.endColor.value);
    figures.color(field(file, "endColorSpread"), settings.endColor.spread);
    if (!figures.sound())
        return std::nullopt;
    return settings;
}

ColorF mix(ColorF from, ColorF to, float t)
{
    return {std::lerp(from.r, to.r, t), std::lerp(from.g, to.g, t), std::lerp(from.b, to.b, t),
            std::lerp(from.a, to.a, t)};
}

}  // namespace

ParticleSystem::ParticleSystem()
{
    static uint32_t systemsMade = 0;
    _random.seed(++systemsMade * 2654435761u);
}

bool ParticleSystem::init(const std::string& path)
{
    const ValueMap file = read(path);
    if (file.contains("texture"))
        _frame = spriteFrames().resolve(besides(path, field(file, "texture").asString()));
    const std::optional<ParticleSettings> settings = readSettings(file);
    if (!_frame || !settings) {
        Misses::record("particles", path);
        return false;
    }
    _settings = *settings;
    _blend = field(file, "blend").asString() == "additive" ? Blend::Additive : Blend::Normal;
    _placement = field(file, "placement").asString() == "grouped" ? Placement::Grouped : Placement::Free;
    return true;
}

void ParticleSystem::restart()
{
    _particles.clear();
    _emitting = true;
    _elapsed = 0;
    _owedShare = 0;
}

void ParticleSystem::onEnter()
{
    scheduleUpdate(updatePriority);
    Node::onEnter();
}

void ParticleSystem::update(float dt)
{
    for (Particle& particle : _particles) {
        const Vec2 outward = particle.position.normalized();
        particle.velocity += (_settings.gravity + outward * particle.radialAcceleration +
                              outward.perpendicular() * particle.tangentialAcceleration) *
                             dt;
        particle.position += particle.velocity * dt;
        particle.age += dt;
    }
    std::erase_if(_particles, [](const Particle& particle) { return particle.age >= particle.life; });

    if (_emitting)
        _emit(dt);
    else if (_particles.empty() && _removesWhenFinished)
        removeFromParent();
}

void ParticleSystem::_emit(float dt)
{
    // Whole particles are counted as such, and never more than there is room for; only the share of the next one
    // carries over to the next frame.
    const int64_t room = std::max<int64_t>(int64_t{_settings.maxParticles} - std::ssize(_particles), 0);
    const double owed =
        std::clamp(double{_owedShare} + double{_settings.emissionRate} * double{dt}, 0.0, static_cast<double>(room));
    const auto whole = static_cast<int64_t>(owed);
    _owedShare = static_cast<float>(owed - static_cast<double>(whole));
    const Vec2 birthplace = toWorld({});
    for (int64_t made = 0; made < whole; ++made)
        _particles.push_back(_makeParticle(birthplace));

    _elapsed += dt;
    if (_settings.duration >= 0 && _elapsed >= _settings.duration)
        stop();
}

ParticleSystem::Particle ParticleSystem::_makeParticle(Vec2 birthplace)
{
    constexpr float shortestLife = 0.001f;
    const ParticleSettings& s = _settings;
    Particle particle{birthplace};
    particle.position.x = _vary({s.position.value.x, s.position.spread.x});
    particle.position.y = _vary({s.position.value.y, s.position.spread.y});
    particle.velocity = Vec2::fromAngle(toRadians(_vary(s.angle)));
    particle.velocity *= _vary(s.speed);
    particle.life = std::max(_vary(s.life), shortestLife);
    particle.radialAcceleration = _vary(s.radialAcceleration);
    particle.tangentialAcceleration = _vary(s.tangentialAcceleration);
    particle.startSize = std::max(_vary(s.startSize), 0.f);
    particle.endSize = s.endSize.value < 0 ? particle.startSize : std::max(_vary(s.endSize), 0.f);
    particle.startSpin = _vary(s.startSpin);
    particle.endSpin = _vary(s.endSpin);
    particle.startColor = _varyColor(s.startColor);
    particle.endColor = _varyColor(s.endColor);
    return particle;
}

float ParticleSystem::_vary(Varied<float> varied)
{
    const float share = static_cast<float>(_random()) / static_cast<float>(_random.max());
    return varied.value + varied.spread * (share * 2 - 1);
}

ColorF ParticleSystem::_varyColor(const Varied<ColorF>& varied)
{
    const auto& [value, spread] = varied;
    return {_vary({value.r, spread.r}), _vary({value.g, spread.g}), _vary({value.b, spread.b}),
            _vary({value.a, spread.a})};
}

void ParticleSystem::draw(DrawList& list, const Mat4& toWorld)
{
    if (_particles.empty() || !_frame)
        return;

    const Mat4 worldToLocal = getWorldTransform().inverted();
    const Quad unit = Quad::make({-0.5, -0.5, 1, 1}, _frame->rect, _frame->texture->getSize());
    std::vector<Quad> quads(_particles.size(), unit);
    for (size_t i = 0; i < quads.size(); ++i) {
        const Particle& particle = _particles[i];
        const float t = particle.age / particle.life;
        const Vec2 origin = _placement == Placement::Free ? worldToLocal.apply(particle.birthplace) : Vec2();
        const Vec2 across = Vec2::fromAngle(-toRadians(std::lerp(particle.startSpin, particle.endSpin, t))) *
                            std::lerp(particle.startSize, particle.endSize, t);
        for (Vertex& corner : quads[i].corners)
            corner.position =
                origin + particle.position + across * corner.position.x + across.perpendicular() * corner.position.y;
        quads[i].setColor(mix(particle.startColor, particle.endColor, t));
    }
    list.addQuads({_frame->texture, _blend}, toWorld, quads, getDisplayedColor());
}

}  // namespace engine
