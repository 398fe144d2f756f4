/*
 * Answers questions about cues straight from the shared cue sheet, without a copy of its own, and
 * stamps the sheet with its time of last use, first on construction.
 */
#include "base/sound/RefAtomAcbHn.h"

#include "base/sound/SoundManager.h"
#include "sound/data/CueSheet.h"

RefAtomAcbHn::RefAtomAcbHn(eAcbType type, std::string directory, std::string name,
                           std::shared_ptr<sound::CueSheet> handle)
    : _type(type), _directory(std::move(directory)), _name(std::move(name)), _handle(std::move(handle))
{
    updateTimestamp();
}

bool RefAtomAcbHn::checkIsExistCueFromName(const std::string& name) const
{
    return _handle->findCue(name) != nullptr;
}

std::vector<std::string> RefAtomAcbHn::getCueNameList() const
{
    std::vector<std::string> names;
    for (const sound::Cue& cue : _handle->cues())
        names.push_back(cue.name);
    return names;
}

void RefAtomAcbHn::updateTimestamp(int64_t milliseconds)
{
    // SoundPlayer hands in its own stamp, so that player and sheet agree.
    _timestamp = milliseconds != 0 ? milliseconds : SoundManager::now();
}
