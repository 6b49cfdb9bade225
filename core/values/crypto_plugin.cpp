// The cryptography plugin: libcrypto's functions as one table (see crypto_api.h).
#include "core/values/crypto_api.h"

extern "C" __attribute__((visibility("default"))) const quorvane::core::CryptoApi*
quorvane_crypto_api()
{
#define QUORVANE_CRYPTO_ADDRESS(f) &::f,
    static const quorvane::core::CryptoApi api{sizeof(quorvane::core::CryptoApi),
                                               QUORVANE_CRYPTO_FUNCTIONS(QUORVANE_CRYPTO_ADDRESS)};
#undef QUORVANE_CRYPTO_ADDRESS
    return &api;
}
