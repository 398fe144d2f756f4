// The crowd in front of the stage, and the lights over the booths that rise and fall with each dancer's part of the
// song.

#include "battle/engine/controller/StageController.h"
#include "screens/battle/chara/ColorTables.h"
#include "screens/battle/crowd/AudienceDrawLayer.h"
#include "screens/battle/crowd/PhraseLight.h"
#include "screens/battle/crowd/PhraseLightNode.h"
#include "screens/battle/host/StageLayer_Game.h"

namespace {

constexpr int32_t Z_AUDIENCE = 600;
constexpr int32_t Z_PHRASE_LIGHT = 1210;

}  // namespace

void StageLayer_Game::_setupAudience()
{
    // A second call leaves the audience that is already there alone. Until setup has made one, the
    // forwarding methods below do nothing.
    if (_audience)
        return;
    _audience = AudienceDrawLayer::create();
    if (!_audience)
        return;
    _audience->setup(_controller.get());
    _root->addChild(_audience, Z_AUDIENCE);
}

void StageLayer_Game::_setupPhraseLight()
{
    if (_inner->phraseLight)
        return;
    _inner->phraseLight = PhraseLightNode::create();
    _root->addChild(_inner->phraseLight, Z_PHRASE_LIGHT);
}

void StageLayer_Game::updateAudience(float dt)
{
    if (_audience)
        _audience->update(dt);
}

void StageLayer_Game::setAudienceAction(int32_t action)
{
    if (_audience)
        _audience->setAction(action);
}

void StageLayer_Game::resetAudience()
{
    if (_audience)
        _audience->resetAudience();
}

// Feeds each booth's light with the song time and the volume of its own part. The node must exist
// already, so a call before _setupPhraseLight does nothing.
void StageLayer_Game::updateRemixLightTime()
{
    PhraseLightNode* lights = _inner->phraseLight;
    if (!lights)
        return;
    const float time = BgmEqualizerManager::convertManagedTime(_controller.get());
    const bool fever = _controller->checkIsFever();
    for (const LauncherParam& launcher : _launchers) {
        // A negative time counts as silence, so the equalizer is not asked about a moment before
        // the song. Its parts are counted one above the launchers: launcher 0 reads part 1.
        const float volume = time >= 0 ? _inner->equalizer.getVolume(launcher.index + 1, time, fever) : 0;
        const auto color = static_cast<eColorIndex>(launcher.unit->getAttribute());
        lights->showLauncherLight(launcher.index, launcher.lightPosition, colorIndexToPhraseLightColor(color), time,
                                  volume);
    }
    // The song time was handed over with each light above, so no further time is to pass here.
    lights->update(0);
}

engine::Node* StageLayer_Game::createPhraseLightNode(engine::Rgb color, bool none) const
{
    return PhraseLight::createPhraseLightNode(color, none, _controller->getTempoRatio());
}

void StageLayer_Game::setPhraseLightAction(engine::Node* node, const std::string& name, bool removeAtEnd)
{
    PhraseLight::setPhraseLightAction(node, name, removeAtEnd);
}

bool StageLayer_Game::removePhraseLight(engine::Node* node)
{
    return PhraseLight::removePhraseLight(node);
}

void StageLayer_Game::removeAllPhraseLight()
{
    // The launcher's own reference is dropped after the removal, so the pointer handed over still
    // has its holder during the call. The launchers themselves stay.
    for (LauncherParam& launcher : _launchers) {
        removePhraseLight(launcher.phraseLight.get());
        launcher.phraseLight = nullptr;
    }
}
