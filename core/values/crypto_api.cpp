/*
 * Loads the crypto plugin's function table once and hands out the same pointer afterwards.
 */
#include "core/values/crypto_api.h"

#include "core/values/plugin_file.h"

#include <cstdio>

namespace quorvane::core
{

const CryptoApi* Crypto(QString* reason)
{
    static QString why;
    // Static initialisation runs once even across threads; a failure is kept too, with its reason
    // in why.
    static const CryptoApi* const api = [] {
        const CryptoApi* a =
            PluginTable<CryptoApi>(QStringLiteral("quorvane_crypto"), QUORVANE_CRYPTO_ENTRY, why);
        // Every password then fails to match: say why once.
        if (!a)
            std::fprintf(stderr, "Quorvane: passwords cannot be checked (%s).\n", qPrintable(why));
        return a;
    }();
    if (!api && reason)
        *reason = why;
    return api;
}

} // namespace quorvane::core
