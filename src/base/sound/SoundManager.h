#pragma once

#include "base/sound/SoundPlayer.h"

#include <map>

/// The loaded sheets by name and their players by key. What is unloaded or deleted waits in a trash box until the
/// mixer has done with it. GameApp owns the one instance.
class SoundManager {
public:
    SoundManager() = default;
    ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;
    static SoundManager* getInstance();

    /// Milliseconds since `initialize`.
    static int64_t now();

    void initialize(const std::string& soundRoot, const std::string& projectName);
    void finalize();
    /// Runs the play-end callbacks that are due and empties the trash boxes as far as it can.
    void update();
    void setDecryptKey(uint64_t key);

    /// Prefers a downloaded sheet to a bundled one. A sheet takes the type of its latest request.
    RefAtomAcbHn* loadAcbFile(const std::string& name, bool withStreamBank, eAcbType type);
    /// Reads and opens the files of a sheet ahead, on a worker, for a later `loadAcbFile` of the name that has to
    /// read them; what no load takes waits until `dropPreparedAcbFiles`.
    void prepareAcbFile(const std::string& name, bool withStreamBank) const;
    void dropPreparedAcbFiles() const;
    RefAtomAcbHn* getAcbHandleFromName(const std::string& name) const;
    RefAtomAcbHn* getAcbHandleFromTrashBox(const std::string& name) const;
    std::vector<RefAtomAcbHn*> getAcbHandleListFromAcbType(const std::vector<eAcbType>& types) const;
    /// Also deletes its players.
    void unloadAcbHandle(RefAtomAcbHn* sheet);
    void unloadAcbHandle(const std::string& name);
    void unloadAcbHandleFromAcbType(eAcbType type);

    /// Null when the key is taken or the sheet lacks the cue.
    SoundPlayer* createPlayer(const std::string& key, RefAtomAcbHn* sheet, const std::string& cue);
    SoundPlayer* getPlayer(const std::string& key) const;
    void deletePlayer(SoundPlayer* player);
    void deletePlayer(const std::string& key);
    void deletePlayersReferToAcbHn(const RefAtomAcbHn* sheet);
    void deletePlayersReferToAcbHn(const std::string& sheetName);
    std::vector<SoundPlayer*> getPlayerListFromAcbHn(const RefAtomAcbHn* sheet) const;
    std::vector<SoundPlayer*> getPlayerListFromAcbType(const std::vector<eAcbType>& types) const;

private:
    struct SheetFiles {
        std::string directory;
        std::string sheet;
        std::string bank;  ///< empty without a stream bank
    };
    SheetFiles _filesOf(const std::string& name, bool withStreamBank) const;
    RefAtomAcbHn* _readSheet(const std::string& name, bool withStreamBank, eAcbType type) const;

    std::string _soundRoot;
    std::map<std::string, engine::Ref<RefAtomAcbHn>> _sheets;
    std::map<std::string, engine::Ref<SoundPlayer>> _players;
    std::vector<engine::Ref<RefAtomAcbHn>> _sheetTrashBox;
    std::vector<engine::Ref<SoundPlayer>> _playerTrashBox;
};
