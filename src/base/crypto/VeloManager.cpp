#include "base/crypto/VeloManager.h"

#include "base/app/SingletonSlot.h"
#include "base/crypto/Hex.h"
#include "base/crypto/SHA256.h"
#include "base/crypto/zant/ContainerUtil.h"
#include "engine/services/Clock.h"

#include <cstring>

namespace {

constexpr size_t KEY_SIZE = zant::ContainerUtil::KEY_SIZE;

std::string_view viewOf(const char* data, int size)
{
    return data && size > 0 ? std::string_view(data, size) : std::string_view();
}

}  // namespace

VeloManager* VeloManager::getInstance()
{
    return SingletonSlot<VeloManager>::current();
}

VeloManager::VeloManager()
{
    _random.seed(static_cast<uint32_t>(engine::Clock::unixSeconds()));
}

VeloManager::~VeloManager()
{
    clearResult();
}

void VeloManager::setSharedSecurityKey(const std::string& key)
{
    _sharedKey = key;
}

void VeloManager::setKey(const std::string& hex)
{
    _sharedKey.clear();
    _key.clear();
    if (hex.empty())
        return;
    const std::string bytes = hex2bin(hex);
    _key.assign(bytes.begin(), bytes.end());
    _key.resize(KEY_SIZE);
}

void VeloManager::setKeyBytes(const uint8_t* bytes)
{
    _sharedKey.clear();
    _key.assign(bytes, bytes + KEY_SIZE);
}

void VeloManager::generateKey(const std::string& text)
{
    _key.clear();
    if (_sharedKey.empty())
        return;
    SHA256 hash;
    hash.add(_sharedKey.data(), _sharedKey.size());
    hash.add(text.c_str(), std::strlen(text.c_str()));
    uint8_t digest[SHA256::HashBytes];
    hash.getHash(digest);
    setKeyBytes(digest);
}

int VeloManager::encrypt(const char* data, int size)
{
    clearResult();
    const uint32_t pick = _random.next();
    const uint32_t parameter = _random.next();
    _result = _creator.seal(viewOf(data, size), pick, parameter, _keyOrNull());
    return _status();
}

int VeloManager::decrypt(const char* data, int size)
{
    clearResult();
    _result = _creator.open(viewOf(data, size), _keyOrNull());
    return _status();
}

void VeloManager::clearResult()
{
    _allocator.deallocate(_result.data);
    _result = {};
}
