// quorvane_bench_address_flood [CALLS [CASE]]: good clients of a quorvane-dataserver, each call on
// a connection of its own, without a flood and then through each flood the service is built to
// hold: one silent or credential-less connection from each of a thousand loopback addresses,
// reconnecting as soon as it is closed, over HTTP and HTTPS; and replayed TLS ClientHellos from
// rotating addresses at 2,000 and 4,000 a second, on RSA-2048 and ECDSA P-256. For each, the
// good clients' calls served, median and slowest against the median without the flood, and the
// service's resident memory under the flood. Aim: each median within 1.5 times the unflooded
// one, the memory under 200 MB. CASE runs only the cases whose name holds it.
#include "core/data/remote_wire.h"
#include "core/data/request_envelope.h"
#include "core/testing/data_service_process.h"
#include "core/testing/self_signed_certificate.h"
#include "core/testing/test_database.h"
#include "dataserver/tests/flood_harness.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <memory>

using namespace quorvane::core;
using namespace quorvane::testing;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int calls = argc > 1 ? std::atoi(argv[1]) : 50;
    TestDatabase db;
    QTemporaryDir certDir;
    const auto body = [&](const QString& credential) {
        return SelectOneRequestBody(db, credential);
    };
    struct Case {
        const char* name;
        bool https;
        CertificateKey key;
        Flood kind;
        int perSecond;
    };
    const Case cases[] = {
        {"http silent", false, CertificateKey::Rsa2048, Flood::Silent, 0},
        {"http without credential", false, CertificateKey::Rsa2048, Flood::WithoutCredential, 0},
        {"https silent", true, CertificateKey::Rsa2048, Flood::Silent, 0},
        {"hello flood rsa-2048 2000/s", true, CertificateKey::Rsa2048, Flood::ClientHello, 2000},
        {"hello flood rsa-2048 4000/s", true, CertificateKey::Rsa2048, Flood::ClientHello, 4000},
        {"hello flood ecdsa-p256 2000/s", true, CertificateKey::EcdsaP256, Flood::ClientHello,
         2000},
        {"hello flood ecdsa-p256 4000/s", true, CertificateKey::EcdsaP256, Flood::ClientHello,
         4000},
    };
    const char* only = argc > 2 ? argv[2] : "";
    bool ok = true;
    for (const Case& c : cases) {
        if (!std::strstr(c.name, only))
            continue;
        QString keys;
        FloodTarget target;
        target.https = c.https;
        if (c.https) {
            target.cert = certDir.filePath(QStringLiteral("service.pem"));
            const QString key = certDir.filePath(QStringLiteral("service.key"));
            if (!WriteSelfSignedCertificate(target.cert, key, QStringLiteral("127.0.0.1"), c.key))
                qFatal("no certificate");
            keys = QStringLiteral("tls_certificate = %1\ntls_key = %2").arg(target.cert, key);
        }
        DataServiceProcess service(db.serviceSection(), keys);
        service.start();
        target.port = service.port();
        target.body = body(service.credential());
        const FloodFigures f =
            ThroughFlood(target, c.kind, WholeReturnRsRequest(body(QStringLiteral("wrong"))), calls,
                         calls, c.perSecond, service.pid());
        PrintFloodFigures(c.name, f);
        for (const GoodClient& g : f.flooded)
            ok = ok && g.served() >= calls - calls / 50;
    }
    return ok ? 0 : 1;
}
