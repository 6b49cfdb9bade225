#include "core/values/deployment_settings.h"
#include "core/values/password_protection.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace quorvane::core;

TEST(PasswordForm, DerivationMatchesPublishedVectors)
{
    struct Vector {
        const char* password;
        const char* salt;
        int iterations;
        int length;
        const char* hex;
    };
    const Vector vectors[] = {
        {"password", "salt", 1, 32,
         "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b"},
        {"password", "salt", 4096, 32,
         "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"},
        // RFC 7914, section 11.
        {"passwd", "salt", 1, 64,
         "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
         "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783"},
        {"Password", "NaCl", 80000, 64,
         "4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56"
         "a1d425a1225833549adb841b51c9b3176a272bdebba1d078478f62b397f33c8d"},
    };
    for (const Vector& v : vectors) {
        EXPECT_EQ(DerivePbkdf2Sha256(v.password, v.salt, v.iterations, v.length).toHex(),
                  QByteArray(v.hex))
            << v.password << " " << v.iterations;
    }
}

TEST(PasswordForm, StoredFormOfAPassword)
{
    // PBKDF2-HMAC-SHA-256 over the UTF-8 of "MOT DE PASSE ÉTÉ" salted with "ÉQUIPE1".
    const QString stored = EncryptPCode("mot de passe été", "ÉQUIPE1");
    EXPECT_EQ(stored, "67602F253EE8A64C76D4217F62C398C55F8EB8BABB14A3B3B4EA722A9D5D5C5D");
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{64}$").match(stored).hasMatch());

    EXPECT_EQ(EncryptPCode("", "TEAM"), "");
}

TEST(PasswordForm, CaseAndCharactersAfterTheFiftiethDoNotCount)
{
    const QString first50 = QString("Abcdefghij").repeated(5);
    const QString stored = EncryptPCode(first50, "TEAM");
    EXPECT_EQ(EncryptPCode(first50.toUpper(), "TEAM"), stored);
    EXPECT_EQ(EncryptPCode(first50.toLower(), "TEAM"), stored);
    EXPECT_EQ(EncryptPCode(first50 + "tail", "TEAM"), stored);
    EXPECT_NE(EncryptPCode(first50.left(49) + "X", "TEAM"), stored);
    // The salt is the team code in upper case, as the login prepares it.
    EXPECT_EQ(EncryptPCode(first50, "team"), stored);
}

TEST(PasswordForm, ANulMakesAnotherPassword)
{
    const QString stored = EncryptPCode("secret", "TEAM");
    const QChar nul(0);
    for (const QString& other :
         {QStringLiteral("secret") + nul, QStringLiteral("secret") + nul + nul,
          QStringLiteral("sec") + nul + QStringLiteral("ret"), nul + QStringLiteral("secret")}) {
        SCOPED_TRACE(other.size());
        EXPECT_NE(EncryptPCode(other, "TEAM"), stored);
        EXPECT_TRUE(
            QRegularExpression("^[0-9A-F]{64}$").match(EncryptPCode(other, "TEAM")).hasMatch());
    }
    // Two passwords that differ only by their NULs are two passwords.
    EXPECT_NE(EncryptPCode(QStringLiteral("secret") + nul, "TEAM"),
              EncryptPCode(QStringLiteral("secret") + nul + nul, "TEAM"));
    // A NUL stays a part of a password that holds one: it is taken again as it was set.
    EXPECT_EQ(EncryptPCode(QStringLiteral("secret") + nul, "TEAM"),
              EncryptPCode(QStringLiteral("SECRET") + nul, "TEAM"));
}

TEST(PasswordForm, SamePasswordDiffersBetweenTeams)
{
    EXPECT_NE(EncryptPCode("secret", "ALPHA"), EncryptPCode("secret", "BETA"));
}

TEST(PasswordForm, PreparingTwiceChangesNothing)
{
    // Upper-casing keeps one character for one ("ß" stays), so the cut stays at 50.
    const QString typed = QString("straße").repeated(10);
    const QString prepared = PreparePassword(typed);
    EXPECT_EQ(prepared.size(), 50);
    EXPECT_EQ(PreparePassword(prepared), prepared);
    EXPECT_TRUE(prepared.startsWith("STRAßE"));
    EXPECT_EQ(EncryptPCode(prepared, "TEAM"), EncryptPCode(typed, "TEAM"));
}

namespace
{
// Each test runs under a key of its own and puts the deployment's key back afterwards.
class CredentialTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        saved = DeploymentSettings::instance().value("CredentialKey");
        DeploymentSettings::instance().set("CredentialKey", kKeyA);
    }
    void TearDown() override { DeploymentSettings::instance().set("CredentialKey", saved); }

    static constexpr const char* kKeyA =
        "00112233445566778899AABBCCDDEEFF00112233445566778899aabbccddeeff";
    static constexpr const char* kKeyB =
        "FFEEDDCCBBAA99887766554433221100FFEEDDCCBBAA99887766554433221100";
    QString saved;
};
} // namespace

TEST_F(CredentialTest, ProtectionIsFreshEachTimeAndReadsBack)
{
    const QString a = ProtectCredential("ftp-pässword|[x]'");
    const QString b = ProtectCredential("ftp-pässword|[x]'");
    EXPECT_NE(a, b);
    EXPECT_EQ(UnprotectCredential(a), "ftp-pässword|[x]'");
    EXPECT_EQ(UnprotectCredential(b), "ftp-pässword|[x]'");
    EXPECT_EQ(UnprotectCredential(" " + a + " "), "ftp-pässword|[x]'");

    // Only the Base64 alphabet, so the separators of FTP_BDD1 never appear; 4 * ceil((n+28)/3).
    const QRegularExpression alphabet("^[A-Za-z0-9+/=]+$");
    for (int n : {1, 2, 3, 17, 44}) {
        const QString p = ProtectCredential(QString(n, QLatin1Char('p')));
        EXPECT_TRUE(alphabet.match(p).hasMatch());
        EXPECT_EQ(p.size(), 4 * ((n + 28 + 2) / 3)) << n;
    }
    EXPECT_LE(ProtectCredential(QString(44, QLatin1Char('p'))).size(), 96);

    EXPECT_EQ(ProtectCredential(""), "");
    EXPECT_EQ(UnprotectCredential(""), "");
}

TEST_F(CredentialTest, AlteredTextOrAnotherKeyGivesNothing)
{
    const QString p = ProtectCredential("secret-ftp");
    // Every single changed character, padding and unused bits included.
    for (int i = 0; i < p.size(); ++i) {
        QString altered = p;
        altered[i] = p.at(i) == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
        EXPECT_EQ(UnprotectCredential(altered), "") << i;
    }
    EXPECT_EQ(UnprotectCredential(p.left(p.size() - 4)), "");
    EXPECT_EQ(UnprotectCredential("not base64 at all!"), "");
    EXPECT_EQ(UnprotectCredential("QUJD"), "");

    DeploymentSettings::instance().set("CredentialKey", kKeyB);
    EXPECT_EQ(UnprotectCredential(p), "");
}

TEST_F(CredentialTest, NoUsableKeyGivesNothing)
{
    const QString p = ProtectCredential("secret-ftp");
    for (const QString& key :
         {QString(), QString(kKeyA).left(63), QString(kKeyA).left(62) + "zz"}) {
        DeploymentSettings::instance().set("CredentialKey", key);
        EXPECT_EQ(ProtectCredential("secret-ftp"), "") << key.toStdString();
        EXPECT_EQ(UnprotectCredential(p), "") << key.toStdString();
    }
}

TEST(IdentityNumber, LuhnCheckOnNineCharacters)
{
    const std::pair<const char*, bool> cases[] = {
        {"123456782", true},
        {"123456783", false},
        {"12345678", false},
        {"1234567820", false},
        {" 123456782 ", true},
        {"046454286", true},
        {"046454287", false},
        // A letter in a doubled position counts as 0: 1+0+3+8+5+3+7+7 = 34, check digit 6.
        {"1A3456786", true},
        {"000000000", true},
        {"", false},
    };
    for (const auto& [number, valid] : cases)
        EXPECT_EQ(IsValidSIN(number), valid) << number;
}
