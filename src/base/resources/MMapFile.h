#pragma once

#include <cstdint>
#include <list>
#include <string>

class MMapFile;

/// A view of a range of an MMapFile; all zero when empty.
struct SMMapHandle {
    const uint8_t* data = nullptr;
    int32_t size = 0;
    int32_t delta = 0;  ///< from the start of the mapping, which is on a page boundary
    MMapFile* owner = nullptr;
};

/// A read-only file whose ranges are mapped into memory. Views of the same range share a mapping. One thread only.
class MMapFile {
public:
    MMapFile() { MMapFile::init(); }
    virtual ~MMapFile() { MMapFile::term(); }
    MMapFile(const MMapFile&) = delete;
    MMapFile& operator=(const MMapFile&) = delete;

    virtual void init();
    virtual void term() { closeHandleAll(); }
    virtual bool setFile(const std::string& path);
    virtual void resetFile() { closeHandleAll(); }

    /// A size of 0 reaches to the end. False for a range that is empty or not inside the file.
    bool openHandle(int32_t offset, int32_t size, SMMapHandle& handle);
    /// True when the mapping went with this view; `force` takes it from the other views too.
    bool closeHandle(SMMapHandle& handle, bool force = false);
    void closeHandleAll();

private:
    struct SMMapWork {
        int32_t references;
        int32_t offset;
        uint8_t* address;
        int32_t length;
    };

    uint8_t* _map(int32_t offset, int32_t length) const;
    void _unmap(const SMMapWork& mapping) const;

    std::string path;
    int32_t _fileSize = 0;
    int32_t _pageSize = 0;
    std::list<SMMapWork> _mappings;
};
