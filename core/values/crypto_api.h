#pragma once

// OpenSSL's functions, handed over by the cryptography plugin: the program itself links no
// libcrypto, so that it loads at the first password or protected credential rather than before
// the first window is painted.

#include <cstddef>
#include <openssl/evp.h>
#include <openssl/rand.h>

class QString;

// Every libcrypto function the program calls.
#define QUORVANE_CRYPTO_FUNCTIONS(X)                                                               \
    X(EVP_CIPHER_CTX_new)                                                                          \
    X(EVP_CIPHER_CTX_free)                                                                         \
    X(EVP_CIPHER_CTX_ctrl)                                                                         \
    X(EVP_EncryptInit_ex)                                                                          \
    X(EVP_EncryptUpdate)                                                                           \
    X(EVP_EncryptFinal_ex)                                                                         \
    X(EVP_DecryptInit_ex)                                                                          \
    X(EVP_DecryptUpdate)                                                                           \
    X(EVP_DecryptFinal_ex)                                                                         \
    X(EVP_aes_256_gcm)                                                                             \
    X(EVP_sha256)                                                                                  \
    X(PKCS5_PBKDF2_HMAC)                                                                           \
    X(RAND_bytes)

namespace quorvane::core
{

struct CryptoApi {
    std::size_t size;
#define QUORVANE_CRYPTO_MEMBER(f) decltype(&::f) f;
    QUORVANE_CRYPTO_FUNCTIONS(QUORVANE_CRYPTO_MEMBER)
#undef QUORVANE_CRYPTO_MEMBER
};

// The functions, loaded on the first call (from any thread); nullptr, with the reason when
// asked, when the plugin cannot be loaded.
const CryptoApi* Crypto(QString* reason = nullptr);

} // namespace quorvane::core

#define QUORVANE_CRYPTO_ENTRY "quorvane_crypto_api"
