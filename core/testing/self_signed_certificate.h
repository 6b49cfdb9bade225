#pragma once

#include <QString>

namespace quorvane::testing
{

// A key and a certificate for the given address (an IP address, such as "127.0.0.1") that the
// test signs itself, valid for an hour, written as PEM files: RSA-2048, or ECDSA on P-256.
enum class CertificateKey { Rsa2048, EcdsaP256 };
bool WriteSelfSignedCertificate(const QString& certFile, const QString& keyFile,
                                const QString& address = QStringLiteral("127.0.0.1"),
                                CertificateKey kind = CertificateKey::Rsa2048);

} // namespace quorvane::testing
