#pragma once

#include <QByteArray>
#include <QString>

namespace quorvane::core
{

// Stored form of user passwords.
inline constexpr int kPCodeIterations = 100000;
inline constexpr int kPCodeSignificantChars = 50;

// PBKDF2 with HMAC-SHA-256 (RFC 8018): `length` bytes derived from the password and salt bytes
// over `iterations` rounds; empty when the derivation cannot run.
QByteArray DerivePbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations,
                              int length = 32);

// Equal lengths and bytes, compared in a time that does not depend on where they differ, so that
// the time taken says nothing about how much of a guessed secret was right.
bool SameSecretBytes(const QByteArray& a, const QByteArray& b);

// The password as it takes part in the stored form: its first 50 characters, upper case (one
// character for one, so that preparing an already prepared password changes nothing). The
// login and the password-change window prepare typed passwords with it.
QString PreparePassword(const QString& password);

// The stored form of a user's password (Employes.EncryptedPCode): 64 upper-case hexadecimal
// digits of PBKDF2-HMAC-SHA-256 over the prepared password, salted with the team code (upper
// case), 100,000 rounds. An empty password gives the empty text.
QString EncryptPCode(const QString& password, const QString& teamCode);

// The protected form of a credential that must be read back (the team's FTP password): Base64
// of nonce, AES-256-GCM ciphertext and tag under the deployment setting CredentialKey (64
// hexadecimal digits). The empty text for an empty clear text or when there is no usable key.
QString ProtectCredential(const QString& clearText);
// The clear text back, or the empty text for anything that cannot be read back (missing key,
// another key, altered or malformed text).
QString UnprotectCredential(const QString& protectedText);

// True when the trimmed text has nine characters whose ninth is the Luhn check digit of the
// first eight (a non-digit counts as 0).
bool IsValidSIN(const QString& number);

} // namespace quorvane::core
