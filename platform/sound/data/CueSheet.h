#pragma once

#include "sound/data/Cue.h"
#include "sound/data/Wave.h"

namespace sound {

/// A file of cues with their waves. The waves are its own, or lie in a bank beside it.
class CueSheet {
public:
    /// Null when the sheet or the bank is damaged, or when they do not belong together.
    static std::shared_ptr<CueSheet> parse(Bytes sheetFile, std::optional<Bytes> bankFile, Key key);

    const std::vector<Cue>& cues() const { return _cues; }
    const Cue* findCue(std::string_view name) const;
    const std::vector<Wave>& waves() const { return _waves; }

    /// The samples of a wave, and perhaps not decoded yet. Those of the sheet's own waves stay as long as the sheet;
    /// those of a bank's only as long as somebody holds them.
    std::shared_ptr<Samples> samples(std::size_t wave);

private:
    std::vector<Cue> _cues;
    std::vector<Wave> _waves;
    std::vector<std::weak_ptr<Samples>> _samples;
    std::vector<std::shared_ptr<Samples>> _residentSamples;
};

}  // namespace sound
