#include "base/resources/MMapFile.h"

#include "engine/services/Files.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>

void MMapFile::init()
{
    _pageSize = static_cast<int32_t>(sysconf(_SC_PAGESIZE));
}

bool MMapFile::setFile(const std::string& file)
{
    resetFile();
    path = file;
    const auto size = engine::Files::size(path);
    const bool usable = size && std::in_range<int32_t>(*size) && access(path.c_str(), R_OK) == 0;
    _fileSize = usable ? static_cast<int32_t>(*size) : 0;
    return usable;
}

bool MMapFile::openHandle(int32_t offset, int32_t size, SMMapHandle& handle)
{
    if (offset < 0 || offset >= _fileSize || size < 0 || size > _fileSize - offset)
        return false;
    if (size == 0)
        size = _fileSize - offset;

    const int32_t delta = offset % _pageSize;
    const int32_t start = offset - delta;
    const int32_t length = size + delta;
    auto mapping = std::ranges::find_if(
        _mappings, [&](const auto& work) { return work.offset == start && work.length == length; });
    if (mapping == _mappings.end()) {
        uint8_t* address = _map(start, length);
        if (!address)
            return false;
        mapping = _mappings.insert(_mappings.end(), {0, start, address, length});
    }
    ++mapping->references;
    handle = {mapping->address + delta, size, delta, this};
    return true;
}

bool MMapFile::closeHandle(SMMapHandle& handle, bool force)
{
    if (handle.owner != this || !handle.data)
        return false;
    const SMMapHandle view = std::exchange(handle, {});
    const auto mapping = std::ranges::find(_mappings, view.data - view.delta, &SMMapWork::address);
    if (mapping == _mappings.end() || (--mapping->references > 0 && !force))
        return false;
    _unmap(*mapping);
    _mappings.erase(mapping);
    return true;
}

void MMapFile::closeHandleAll()
{
    for (const auto& mapping : _mappings)
        _unmap(mapping);
    _mappings.clear();
}

void MMapFile::_unmap(const SMMapWork& mapping) const
{
    // The kernel unmaps whole pages in any case. Asked for the whole pages, ThreadSanitizer also forgets all it knew
    // of them; asked for less, it keeps what the mapping's last page held, and takes whatever is later mapped there,
    // such as a library that the loader brings in, for a race with the thread that mapped the file.
    const int64_t pages = (int64_t{mapping.length} + _pageSize - 1) / _pageSize;
    munmap(mapping.address, static_cast<size_t>(pages * _pageSize));
}

uint8_t* MMapFile::_map(int32_t offset, int32_t length) const
{
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return nullptr;
    void* address = mmap(nullptr, length, PROT_READ, MAP_SHARED, descriptor, offset);
    close(descriptor);
    return address == MAP_FAILED ? nullptr : static_cast<uint8_t*>(address);
}
