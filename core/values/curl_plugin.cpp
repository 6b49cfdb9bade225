// The transfer-library plugin: libcurl's functions as one table (see curl_api.h).
#include "core/values/curl_api.h"

extern "C" __attribute__((visibility("default"))) const quorvane::core::CurlApi* quorvane_curl_api()
{
#define QUORVANE_CURL_ADDRESS(f, member) &::f,
    static const quorvane::core::CurlApi api{sizeof(quorvane::core::CurlApi),
                                             QUORVANE_CURL_FUNCTIONS(QUORVANE_CURL_ADDRESS)};
#undef QUORVANE_CURL_ADDRESS
    return &api;
}
