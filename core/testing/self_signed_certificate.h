#pragma once

#include <QString>

namespace quorvane::testing
{

// A key and a certificate for the given address (an IP address, such as "127.0.0.1") that the
// test signs itself, valid for an hour, written as PEM files.
bool WriteSelfSignedCertificate(const QString& certFile, const QString& keyFile,
                                const QString& address = QStringLiteral("127.0.0.1"));

} // namespace quorvane::testing
