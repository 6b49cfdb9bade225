// The PostgreSQL client-library plugin: libpq's functions as one table (see pq_api.h).
#include "core/data/pq_api.h"

extern "C" __attribute__((visibility("default"))) const quorvane::core::PqApi* quorvane_pq_api()
{
#define QUORVANE_PQ_ADDRESS(f) &::f,
    static const quorvane::core::PqApi api{sizeof(quorvane::core::PqApi),
                                           QUORVANE_PQ_FUNCTIONS(QUORVANE_PQ_ADDRESS)};
#undef QUORVANE_PQ_ADDRESS
    return &api;
}
