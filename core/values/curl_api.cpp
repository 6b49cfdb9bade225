#include "core/values/curl_api.h"

#include "core/values/plugin_file.h"

namespace quorvane::core
{

const CurlApi* Curl(QString* reason)
{
    static QString why;
    static const CurlApi* const api = [] {
        const CurlApi* a =
            PluginTable<CurlApi>(QStringLiteral("quorvane_curl"), QUORVANE_CURL_ENTRY, why);
        // Once, before any handle, while no other thread uses the library.
        if (a && a->global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            why = QStringLiteral("libcurl could not be initialised");
            a = nullptr;
        }
        return a;
    }();
    if (!api && reason)
        *reason = why;
    return api;
}

} // namespace quorvane::core
