/*
 * Gives the server a certificate and its private key as two PEM files in a folder. If both files
 * exist, their paths are returned without a look at the contents; otherwise a new pair is made,
 * described, signed with its own key and written. A step that fails its check throws.
 */
#include "server/http/Certificate.h"

#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <fcntl.h>
#include <functional>
#include <memory>

namespace server {

namespace {

namespace fs = std::filesystem;

constexpr int VALID_DAYS = 20 * 365;

template <class T, auto Free>
using Owned = std::unique_ptr<T, decltype([](T* object) { Free(object); })>;

void check(bool succeeded, const char* doing)
{
    if (!succeeded)
        throw std::runtime_error(std::string("could not ") + doing + " the server's certificate");
}

// Must run before the signing, as the signature covers what is set here. Subject and issuer are
// the same name, which a self-signed certificate needs.
void describe(X509* certificate)
{
    X509_set_version(certificate, X509_VERSION_3);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    // Valid from a day ago, so that a clock slightly behind still accepts it.
    X509_time_adj_ex(X509_getm_notBefore(certificate), -1, 0, nullptr);
    X509_time_adj_ex(X509_getm_notAfter(certificate), VALID_DAYS, 0, nullptr);

    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const uint8_t*>("ORVN local server"), -1, -1,
                               0);
    X509_set_issuer_name(certificate, name);

    for (const auto& [id, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost"},
                                    std::pair{NID_basic_constraints, "critical,CA:FALSE"}}) {
        // X509_add_ext stores a copy, so this one is freed in each round.
        const Owned<X509_EXTENSION, X509_EXTENSION_free> extension(X509V3_EXT_conf_nid(nullptr, nullptr, id, value));
        check(extension && X509_add_ext(certificate, extension.get(), -1), "describe");
    }
}

/// The file appears whole or not at all.
void writePem(const fs::path& path, mode_t mode, const std::function<int(BIO*)>& write)
{
    // A rename within one folder replaces the target in one step. A draft left by a failed run is
    // truncated by the next.
    const fs::path draft = path.string() + ".new";
    const int descriptor = open(draft.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    check(descriptor >= 0, "write");
    const Owned<BIO, BIO_free> file(BIO_new_fd(descriptor, BIO_CLOSE));
    check(file && write(file.get()), "write");
    fs::rename(draft, path);
}

}  // namespace

Certificate Certificate::loadOrMake(const fs::path& folder)
{
    const Certificate paths{fs::absolute(folder / "certificate.pem"), fs::absolute(folder / "key.pem")};
    // One file alone is no use, since key and certificate must match: both are then made anew.
    if (fs::exists(paths.file) && fs::exists(paths.keyFile))
        return paths;

    const Owned<EVP_PKEY, EVP_PKEY_free> key(EVP_EC_gen("P-256"));
    const Owned<X509, X509_free> certificate(X509_new());
    check(key && certificate, "make");
    describe(certificate.get());
    check(X509_set_pubkey(certificate.get(), key.get()) && X509_sign(certificate.get(), key.get(), EVP_sha256()),
          "sign");

    writePem(paths.keyFile, 0600,
             [&](BIO* out) { return PEM_write_bio_PrivateKey(out, key.get(), nullptr, nullptr, 0, nullptr, nullptr); });
    writePem(paths.file, 0644, [&](BIO* out) { return PEM_write_bio_X509(out, certificate.get()); });
    return paths;
}

}  // namespace server
