#pragma once

#include "base/crypto/zant/Random.h"
#include "base/crypto/zant/ZantEncryptionAllocator.h"
#include "base/crypto/zant/ZantEncryptionCreator.h"

#include <string>
#include <vector>

/// Seals request bodies with a cipher picked at random, and opens the answers. Without a body key it writes and reads
/// keyless containers, which is how the commands before the login travel.
class VeloManager {
public:
    /// The one that `GameApp` made.
    static VeloManager* getInstance();

    VeloManager();
    VeloManager(const VeloManager&) = delete;
    VeloManager& operator=(const VeloManager&) = delete;
    virtual ~VeloManager();

    /// Keeps the session's secret until `generateKey` uses it.
    void setSharedSecurityKey(const std::string& key);
    /// An empty text leaves no key; a short key is filled with zero bytes.
    void setKey(const std::string& hex);
    /// Takes 32 bytes.
    void setKeyBytes(const uint8_t* bytes);
    /// Turns the shared key, which is used up, and `text` into the body key. Without a shared key no key is left.
    void generateKey(const std::string& text);

    /// 0 on success, with the output in `getResult`; -1 on failure.
    int encrypt(const char* data, int size);
    int decrypt(const char* data, int size);

    /// Valid until the next operation.
    const zant::EncryptionResult& getResult() const { return _result; }
    void clearResult();

private:
    const void* _keyOrNull() const { return _key.empty() ? nullptr : _key.data(); }
    int _status() const { return _result.code == zant::EncryptionResult::Success ? 0 : -1; }

    zant::ZantEncryptionAllocator _allocator;
    zant::ZantEncryptionCreator _creator{&_allocator};
    zant::EncryptionResult _result;
    zant::rand::RandomYarrow _random{0};
    std::vector<uint8_t> _key;
    std::string _sharedKey;
};
