#pragma once

#include <memory>

class StageController;
struct StageSaveData;

/// Holds the snapshot of the battle in progress and keeps it among the preferences, so that an interrupted battle can
/// be resumed within fifteen minutes.
class SuspendDataManager {
public:
    static SuspendDataManager* getInstance();

    /// Whether one is stored and fresh enough. Offer it only once `loadStorageData` has found it whole as well.
    bool isExistStorageData() const;
    /// A damaged one is erased.
    bool loadStorageData();
    bool saveStorageData();
    void eraseStorageData();

    bool isExistData() const { return _data != nullptr; }
    /// Null when none is held.
    const StageSaveData* getData() const { return _data.get(); }
    bool unloadData();

    /// Takes what stays the same all battle; `updateData` takes the rest.
    bool createData(const StageController* controller);
    bool updateData(const StageController* controller);
    /// Puts the account, the room and the event back as they were. The controller then rebuilds itself.
    bool resumeData(StageController* controller);

private:
    std::shared_ptr<StageSaveData> _data;
};
