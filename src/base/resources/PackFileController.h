#pragma once

#include "base/resources/PackRecords.h"

#include <map>
#include <vector>

/// Knows from the resource server's three indices what can be downloaded and which pack holds which file.
class PackFileController {
public:
    using InnerMap = std::map<uint32_t, std::vector<const PackInnerInfo*>>;

    /// The indices' names; the server has them under the hexadecimal form.
    static constexpr const char* VERSION_INDEX = "orvver.json";
    static constexpr const char* PACK_INDEX = "orvpack.json";
    static constexpr const char* FILE_INDEX = "orvfinfo.json";

    static PackFileController* getInstance();
    static uint32_t toHash(const std::string& name);

    PackFileController();

    /// The key and vector of the indices.
    void setDecodeKey(const std::string& key, const std::string& iv);

    /// Each takes an index as it came from the server, and answers false when it cannot be read.
    bool setVersionData(const std::string& body);
    bool setPackList(const std::string& body);
    bool setFileList(const std::string& body);
    void resetFileList();

    /// Mounts, in place of all others, the packs of those download classes that are on disk.
    void mountPackFiles(int32_t lowestClass = 0, int32_t highestClass = 1000);
    void unmountPackFiles();

    const std::vector<PackFileInfo>& getPackInfo() const { return _packs; }
    const std::vector<PackInnerInfo>& getInnerInfo() const { return _innerFiles; }
    const InnerMap& getInnerMap() const { return _innerMap; }
    /// What the last mount found on disk.
    const std::vector<const PackFileInfo*>& getExistPackInfo() const { return _presentPacks; }
    const std::string& getIV() const { return _iv; }

    const PackInnerInfo* searchInnerInfo(const std::string& name) const;

    /// How far the server's version is ahead of the device's, by the first compared part that counts.
    int32_t checkVersionDiff(bool compareMajor, bool compareMinor) const;
    /// Records that the device now holds the server's version.
    void updateVersion(bool flush);
    /// Until the next start only.
    void clearSavedVersion();
    /// The device's version, as "major.minor".
    std::string getVersionText() const;

private:
    struct Version {
        int32_t major = 0;
        int32_t minor = 0;
    };

    template <class Record>
    bool _readIndex(const std::string& body, std::vector<Record>& records) const;

    Version _current;
    Version _saved;
    std::string _iv;
    std::vector<PackFileInfo> _packs;
    std::vector<PackInnerInfo> _innerFiles;
    InnerMap _innerMap;
    std::vector<const PackFileInfo*> _presentPacks;
    std::string _decodeKey;
    std::string _decodeIv;
};
