/*
 * Makes a key pair, fills in a certificate, signs it with that same key and writes both as PEM
 * files. The ok flag carries success from step to step, and the OpenSSL objects are released at
 * the end whether or not the steps succeeded.
 */
#include "core/testing/self_signed_certificate.h"

#include <QFile>
#include <cstdio>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

namespace quorvane::testing
{

bool WriteSelfSignedCertificate(const QString& certFile, const QString& keyFile,
                                const QString& address, CertificateKey kind)
{
    EVP_PKEY* key = kind == CertificateKey::Rsa2048 ? EVP_RSA_gen(2048) : EVP_EC_gen("P-256");
    X509* cert = X509_new();
    bool ok = key && cert;
    if (ok) {
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        // Starting a minute back keeps the certificate valid for a peer whose clock is slightly
        // behind.
        X509_gmtime_adj(X509_getm_notBefore(cert), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        const QByteArray cn = address.toLatin1();
        const QByteArray alt = "IP:" + cn;
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>(cn.constData()), -1, -1,
                                   0);
        // Copies the name, so it has to follow the CN entry for issuer and subject to be equal.
        X509_set_issuer_name(cert, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
        X509_EXTENSION* san =
            X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, alt.constData());
        // The signature covers the extension, so signing comes last. X509_add_ext() adds a copy,
        // which is why san is still freed here.
        ok = san && X509_add_ext(cert, san, -1) && X509_sign(cert, key, EVP_sha256());
        X509_EXTENSION_free(san);
    }
    if (ok) {
        FILE* c = std::fopen(QFile::encodeName(certFile).constData(), "w");
        FILE* k = std::fopen(QFile::encodeName(keyFile).constData(), "w");
        ok = c && k && PEM_write_X509(c, cert) &&
             PEM_write_PrivateKey(k, key, nullptr, nullptr, 0, nullptr, nullptr);
        if (c)
            std::fclose(c);
        if (k)
            std::fclose(k);
    }
    X509_free(cert);
    EVP_PKEY_free(key);
    return ok;
}

} // namespace quorvane::testing
