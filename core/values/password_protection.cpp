/*
 * Derives the stored form of passwords, encrypts and decrypts credentials, and checks the last
 * digit of a nine-character number. The cryptographic calls go through the table that Crypto()
 * returns, so the functions that use it test it for null before lib() dereferences it.
 * EncryptPCode chains PreparePassword and DerivePbkdf2Sha256. ProtectCredential and
 * UnprotectCredential share one key and one byte layout, and must change together. Failures come
 * back as empty values, with no reason given.
 */
#include "core/values/password_protection.h"

#include "core/values/crypto_api.h"
#include "core/values/deployment_settings.h"

#include <QRegularExpression>

#include <memory>

namespace quorvane::core
{

bool SameSecretBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    // Differences are gathered with OR and the loop has no early return; stopping at the first
    // difference would make the time depend on its place.
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

namespace
{
// Both directions cut the stored bytes by the nonce and tag sizes, so a change to either makes
// credentials already stored unreadable.
constexpr int kNonceBytes = 12;
constexpr int kTagBytes = 16;
constexpr int kKeyBytes = 32;

// Reached only after the entry point checked that the library could be loaded.
const CryptoApi& lib()
{
    return *Crypto();
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)>;

// The context is freed by the library that made it. unique_ptr does not call its deleter on null,
// so callers only have to test the context before use.
CipherContext newContext()
{
    return CipherContext(lib().EVP_CIPHER_CTX_new(), lib().EVP_CIPHER_CTX_free);
}

// The 32 key bytes of CredentialKey; empty unless it is exactly 64 hexadecimal digits.
QByteArray credentialKey()
{
    const QString hex =
        DeploymentSettings::instance().value(QStringLiteral("CredentialKey")).trimmed();
    // The form is checked first because fromHex skips characters that are not hexadecimal: a
    // mistyped key would give other or fewer bytes instead of being refused.
    static const QRegularExpression form(QStringLiteral("^[0-9A-Fa-f]{64}$"));
    if (!form.match(hex).hasMatch())
        return {};
    return QByteArray::fromHex(hex.toLatin1());
}

// data() detaches a shared array, so writing through this pointer cannot change another
// QByteArray; the const overload reads without that copy.
uchar* bytes(QByteArray& b)
{
    return reinterpret_cast<uchar*>(b.data());
}
const uchar* bytes(const QByteArray& b)
{
    return reinterpret_cast<const uchar*>(b.constData());
}

int digitAt(const QString& text, int index)
{
    const QChar c = text.at(index);
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ? c.unicode() - '0' : 0;
}
} // namespace

QByteArray DerivePbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations,
                              int length)
{
    if (iterations < 1 || length < 1 || !Crypto())
        return {};
    QByteArray out(length, Qt::Uninitialized);
    if (lib().PKCS5_PBKDF2_HMAC(password.constData(), static_cast<int>(password.size()),
                                bytes(salt), static_cast<int>(salt.size()), iterations,
                                lib().EVP_sha256(), length, bytes(out)) != 1)
        return {};
    return out;
}

QString PreparePassword(const QString& password)
{
    // Counting code points rather than UTF-16 units keeps the cut at the limit from splitting a
    // surrogate pair.
    const QList<uint> codePoints = password.toUcs4();
    QString prepared;
    for (qsizetype i = 0; i < codePoints.size() && i < kPCodeSignificantChars; ++i) {
        // Upper case is taken one code point at a time: QString::toUpper would turn "ß" into "SS",
        // and the text could grow past the limit.
        const char32_t upper = QChar::toUpper(static_cast<char32_t>(codePoints.at(i)));
        prepared += QString::fromUcs4(&upper, 1);
    }
    return prepared;
}

QString EncryptPCode(const QString& password, const QString& teamCode)
{
    if (password.isEmpty())
        return {};
    QByteArray key = PreparePassword(password).toUtf8();
    // HMAC pads a short key with zero bytes, so "SECRET" followed by a NUL would derive the form
    // of "SECRET". A password holding a NUL ends with a byte that is never padding: it derives a
    // form of its own, and every password without one keeps the form it always had.
    if (key.contains('\0'))
        key.append('\x01');
    // Any change to the preparation, the salt or the rounds gives other digits for the same
    // password, so stored forms would stop matching. If the derivation cannot run, derived is
    // empty and so is the result.
    const QByteArray derived =
        DerivePbkdf2Sha256(key, teamCode.toUpper().toUtf8(), kPCodeIterations);
    return QString::fromLatin1(derived.toHex().toUpper());
}

QString ProtectCredential(const QString& clearText)
{
    if (clearText.isEmpty())
        return {};
    QByteArray key = credentialKey();
    if (key.size() != kKeyBytes || !Crypto())
        return {};
    const QByteArray plain = clearText.toUtf8();
    QByteArray nonce(kNonceBytes, Qt::Uninitialized);
    // A fresh nonce for each call: GCM loses its protection when a nonce is used twice under one
    // key. It also makes the same clear text give a different result each time.
    if (lib().RAND_bytes(bytes(nonce), kNonceBytes) != 1)
        return {};
    CipherContext ctx = newContext();
    // GCM adds no padding, so the ciphertext is as long as the UTF-8 text: 10 bytes of text give
    // 12 + 10 + 16 = 38 bytes, or 52 Base64 characters.
    QByteArray cipher(plain.size(), Qt::Uninitialized);
    QByteArray tag(kTagBytes, Qt::Uninitialized);
    int written = 0;
    int finalWritten = 0;
    // The order matters: the cipher is chosen first, then the nonce length is set, and only then
    // are key and nonce given. The tag exists only after the final step.
    if (!ctx ||
        lib().EVP_EncryptInit_ex(ctx.get(), lib().EVP_aes_256_gcm(), nullptr, nullptr, nullptr) !=
            1 ||
        lib().EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceBytes, nullptr) != 1 ||
        lib().EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, bytes(key), bytes(nonce)) != 1 ||
        lib().EVP_EncryptUpdate(ctx.get(), bytes(cipher), &written, bytes(plain),
                                static_cast<int>(plain.size())) != 1 ||
        lib().EVP_EncryptFinal_ex(ctx.get(), bytes(cipher) + written, &finalWritten) != 1 ||
        lib().EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagBytes, bytes(tag)) != 1)
        return {};
    cipher.truncate(written + finalWritten);
    return QString::fromLatin1((nonce + cipher + tag).toBase64());
}

QString UnprotectCredential(const QString& protectedText)
{
    const QByteArray text = protectedText.trimmed().toLatin1();
    if (text.isEmpty())
        return {};
    QByteArray key = credentialKey();
    if (key.size() != kKeyBytes || !Crypto())
        return {};
    const auto decoded =
        QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    // Only the one text ProtectCredential writes is accepted: a text whose unused Base64 bits
    // were changed decodes to the same bytes but is not the stored value.
    if (decoded.decodingStatus != QByteArray::Base64DecodingStatus::Ok ||
        decoded.decoded.toBase64() != text || decoded.decoded.size() < kNonceBytes + kTagBytes)
        return {};
    const QByteArray& all = decoded.decoded;
    const QByteArray nonce = all.left(kNonceBytes);
    // The size check above keeps this length from going negative. Of 38 bytes, the first 12 are
    // the nonce, the next 10 the ciphertext and the last 16 the tag.
    const QByteArray cipher = all.mid(kNonceBytes, all.size() - kNonceBytes - kTagBytes);
    QByteArray tag = all.right(kTagBytes);
    QByteArray plain(cipher.size(), Qt::Uninitialized);
    CipherContext ctx = newContext();
    int written = 0;
    int finalWritten = 0;
    // The tag has to be set before the final step, which is the one that verifies it. What the
    // update step wrote to plain is unverified until then, so nothing is returned unless every
    // call succeeds.
    if (!ctx ||
        lib().EVP_DecryptInit_ex(ctx.get(), lib().EVP_aes_256_gcm(), nullptr, nullptr, nullptr) !=
            1 ||
        lib().EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceBytes, nullptr) != 1 ||
        lib().EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, bytes(key), bytes(nonce)) != 1 ||
        lib().EVP_DecryptUpdate(ctx.get(), bytes(plain), &written, bytes(cipher),
                                static_cast<int>(cipher.size())) != 1 ||
        lib().EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagBytes, bytes(tag)) != 1 ||
        lib().EVP_DecryptFinal_ex(ctx.get(), bytes(plain) + written, &finalWritten) != 1)
        return {};
    plain.truncate(written + finalWritten);
    return QString::fromUtf8(plain);
}

bool IsValidSIN(const QString& number)
{
    const QString text = number.trimmed();
    if (text.size() != 9)
        return false;
    int sum = 0;
    for (int i = 0; i < 8; ++i) {
        int digit = digitAt(text, i);
        // Positions 2, 4, 6 and 8 (odd indexes here) count doubled, digits of the product added.
        if (i % 2 == 1) {
            // Taking 9 off a two-digit product adds its digits: 8 doubled is 16, and 16 - 9 = 7 =
            // 1 + 6.
            digit *= 2;
            if (digit > 9)
                digit -= 9;
        }
        sum += digit;
    }
    // The outer remainder turns 10 into 0 when the sum is a multiple of ten. For "123456782" the
    // sum is 1+4+3+8+5+3+7+7 = 38, so the expected digit is 2.
    const int expected = (10 - sum % 10) % 10;
    return digitAt(text, 8) == expected;
}

} // namespace quorvane::core
