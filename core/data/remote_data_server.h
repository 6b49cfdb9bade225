#pragma once

#include "core/data/data_server.h"
#include "core/data/remote_wire.h"

#include <QString>
#include <memory>

namespace quorvane::core
{

// The data access of "NET" mode: each operation is one HTTP(S) exchange with
// quorvane-dataserver (wire format in remote_wire.h), which runs it on its own databases.
// A failed exchange (no answer, a time limit reached, a reply that is not an answer) raises
// TransportError, which ServerCallRetry turns into the connection-lost dialogs and the same
// call again; a request the service refuses as malformed, too large or of another version of
// the wire, and a service that does not offer this version's calls at all, raise
// UncarriableText, since sending it again would fail the same way; so does a service whose
// certificate is not trusted (RequestRefused, with the cause). One object serves one session
// and is not meant for two threads at once.
class RemoteDataServer : public DataServer
{
public:
    struct Options {
        // "http://host[:port]" or "https://host[:port]", without a trailing path.
        QString baseUrl;
        int connectTimeoutMs = 10000;
        // The whole exchange, sending and closing included; above the service's call limit.
        int transferTimeoutMs = 120000;
        // A certificate bundle to trust instead of the system's (a private certificate).
        QString caFile;
        // The same as PEM text (the deployment's DataServiceCertificate); the host name is
        // still checked against it.
        QByteArray caPem;
        qint64 maxResponseBytes = qint64(1) << 30;
    };

    explicit RemoteDataServer(Options options);
    ~RemoteDataServer() override;

    int SumValues() override;
    int ExecuteSQL(const QString& strSQL, int& ElapsedMSec, const QString& ContactNumber,
                   QString& DebugInfo) override;
    QString GetNextTransactionNumber(const QString& strParms, int& ElapsedMSec,
                                     const QString& ContactNumber, QString& DebugInfo) override;
    std::optional<Recordset> ReturnRs(const QString& strSQL, int& ElapsedMSec,
                                      const QString& ContactNumber, QString& DebugInfo) override;
    std::optional<Recordset> ExecSQLReturnRs(const QString& execSQL, const QString& rsetSQL,
                                             int& ElapsedMSec, const QString& ContactNumber,
                                             QString& DebugInfo) override;
    QDateTime ReturnTwoRs(const QString& strSQL1, const QString& strSQL2,
                          std::optional<Recordset>& RSet1, std::optional<Recordset>& RSet2,
                          int& ElapsedMSec, const QString& ContactNumber,
                          QString& DebugInfo) override;

private:
    RemoteResponse call(RemoteOperation op, const QStringList& envelopes,
                        const QString& contactNumber, QString& debugInfo, int& elapsed);

    struct Transport;
    Options options_;
    std::unique_ptr<Transport> transport_;
};

// The remote data access at baseUrl with the default limits.
std::shared_ptr<DataServer> MakeRemoteDataServer(const QString& baseUrl);

// The address of the data service for a "NET" login: the typed server name, or, for one of
// the hosted server names when serverAddressInfo holds a ";", the published address after
// its first ";" (at most 999 characters, one or two trailing ";" removed); with the ":80"
// build label the port number is dropped. Returns "http://" (or "https://") and the address.
QString RemoteDataServiceUrl(const QString& serverName, const QString& serverAddressInfo,
                             const QStringList& hostedServers, bool dropPort, bool https);

} // namespace quorvane::core
