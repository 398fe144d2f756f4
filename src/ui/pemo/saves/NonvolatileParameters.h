#pragma once

#include <string>

namespace json {
class Archive;
}

namespace Pemo {

/// A few values that a screen keeps from one run to the next, as JSON under one preference key. A set lists its members
/// in `serialize`, and marks itself dirty when they change.
class NonvolatileParameters {
public:
    virtual ~NonvolatileParameters() = default;

    /// Resets the values, after a saved text has proved unreadable.
    virtual void clear() {}
    virtual void serialize(json::Archive& ar) = 0;

    /// Remembers the key. False when nothing, or nothing readable, is saved under it.
    virtual bool readUp(const std::string& key);
    /// False, with nothing written, unless the set is dirty and has been read up.
    virtual bool writeDown();

    void setDirty() { _dirty = true; }
    bool isDirty() const { return _dirty; }

private:
    std::string _key;
    bool _dirty = false;
};

}  // namespace Pemo
