/*
 * Pairs a shared cue sheet with the name, type and time of use by which SoundManager files it and
 * SoundPlayer plays from it.
 */
#pragma once

#include "base/sound/SoundIndex.h"
#include "engine/base/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace sound {
class CueSheet;
}

/// One loaded cue sheet.
class RefAtomAcbHn : public engine::Object {
public:
    RefAtomAcbHn(eAcbType type, std::string directory, std::string name, std::shared_ptr<sound::CueSheet> handle);

    eAcbType getType() const { return _type; }
    // Loading the sheet again under another type calls this, which also changes the type its
    // players report.
    void setType(eAcbType type) { _type = type; }
    const std::string& getName() const { return _name; }
    const std::shared_ptr<sound::CueSheet>& getHandle() const { return _handle; }

    bool checkIsExistCueFromName(const std::string& name) const;
    std::vector<std::string> getCueNameList() const;

    /// When it was last used, on SoundManager's clock.
    int64_t getTimestamp() const { return _timestamp; }
    /// 0 stands for now.
    void updateTimestamp(int64_t milliseconds = 0);

private:
    eAcbType _type;
    std::string _directory;
    std::string _name;
    // Used unchecked by the cue lookups, so it must not be null.
    std::shared_ptr<sound::CueSheet> _handle;
    int64_t _timestamp = 0;
};
