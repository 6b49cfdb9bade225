#pragma once

// libcurl's functions, handed over by the transfer-library plugin: the program itself links no
// libcurl, so that it and the TLS, SSH, Kerberos and LDAP libraries it brings load at the first
// transfer (a "NET" login, the server list, a relayed mail) rather than before the first window
// is painted.

#include <cstddef>
#include <curl/curl.h>

class QString;

// Every libcurl function the program calls, with the member it is reached by (libcurl's own
// names are macros where the compiler checks option types).
#define QUORVANE_CURL_FUNCTIONS(X)                                                                 \
    X(curl_global_init, global_init)                                                               \
    X(curl_easy_init, easy_init)                                                                   \
    X(curl_easy_setopt, easy_setopt)                                                               \
    X(curl_easy_perform, easy_perform)                                                             \
    X(curl_easy_getinfo, easy_getinfo)                                                             \
    X(curl_easy_reset, easy_reset)                                                                 \
    X(curl_easy_cleanup, easy_cleanup)                                                             \
    X(curl_easy_strerror, easy_strerror)                                                           \
    X(curl_slist_append, slist_append)                                                             \
    X(curl_slist_free_all, slist_free_all)

namespace quorvane::core
{

struct CurlApi {
    std::size_t size;
#define QUORVANE_CURL_MEMBER(f, member) decltype(&::f) member;
    QUORVANE_CURL_FUNCTIONS(QUORVANE_CURL_MEMBER)
#undef QUORVANE_CURL_MEMBER
};

// The functions, loaded and the library initialised on the first call (from any thread);
// nullptr, with the reason when asked, when the plugin cannot be loaded.
const CurlApi* Curl(QString* reason = nullptr);

} // namespace quorvane::core

#define QUORVANE_CURL_ENTRY "quorvane_curl_api"
