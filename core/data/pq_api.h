#pragma once

// libpq's functions, handed over by the client-library plugin: the program itself links no
// libpq, so that it and the TLS, Kerberos and LDAP libraries it brings load at the first
// PostgreSQL connection rather than before the first window is painted.

#include <cstddef>
#include <libpq-fe.h>

class QString;

// Every libpq function the data road calls.
#define QUORVANE_PQ_FUNCTIONS(X)                                                                   \
    X(PQbackendPID)                                                                                \
    X(PQcancel)                                                                                    \
    X(PQclear)                                                                                     \
    X(PQcmdTuples)                                                                                 \
    X(PQconnectdbParams)                                                                           \
    X(PQconsumeInput)                                                                              \
    X(PQenterPipelineMode)                                                                         \
    X(PQerrorMessage)                                                                              \
    X(PQexec)                                                                                      \
    X(PQexecParams)                                                                                \
    X(PQfinish)                                                                                    \
    X(PQflush)                                                                                     \
    X(PQfname)                                                                                     \
    X(PQfreeCancel)                                                                                \
    X(PQftype)                                                                                     \
    X(PQgetCancel)                                                                                 \
    X(PQgetResult)                                                                                 \
    X(PQgetisnull)                                                                                 \
    X(PQgetlength)                                                                                 \
    X(PQgetvalue)                                                                                  \
    X(PQisBusy)                                                                                    \
    X(PQnfields)                                                                                   \
    X(PQntuples)                                                                                   \
    X(PQpipelineSync)                                                                              \
    X(PQresultErrorField)                                                                          \
    X(PQresultErrorMessage)                                                                        \
    X(PQresultStatus)                                                                              \
    X(PQsendPrepare)                                                                               \
    X(PQsendQueryParams)                                                                           \
    X(PQsendQueryPrepared)                                                                         \
    X(PQserverVersion)                                                                             \
    X(PQsetSingleRowMode)                                                                          \
    X(PQsetnonblocking)                                                                            \
    X(PQsocket)                                                                                    \
    X(PQstatus)                                                                                    \
    X(PQtransactionStatus)

namespace quorvane::core
{

struct PqApi {
    std::size_t size;
#define QUORVANE_PQ_MEMBER(f) decltype(&::f) f;
    QUORVANE_PQ_FUNCTIONS(QUORVANE_PQ_MEMBER)
#undef QUORVANE_PQ_MEMBER
};

// The functions, loaded on the first call (from any thread); nullptr, with the reason when
// asked, when the plugin cannot be loaded.
const PqApi* Pq(QString* reason = nullptr);

// The functions where a connection was already opened, which loaded them.
inline const PqApi& pq()
{
    return *Pq();
}

} // namespace quorvane::core

#define QUORVANE_PQ_ENTRY "quorvane_pq_api"
