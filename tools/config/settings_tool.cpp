/*
 * Runs one command of a settings tool and turns its outcome into an exit code: 0 for done, 1 for a
 * refused or failed command, 2 for wrong usage. run() picks the program folder, loads that
 * folder's settings through the single DeploymentSettings instance, and then enters the branch
 * whose command name and argument count both match. Each branch checks its input completely before
 * it stores anything, so a refused command leaves the stored values alone. The connection-string
 * middle is kept as scrambled hex that only makes sense together with the table beside it, which
 * is why export and import carry the two together.
 */
#include "tools/config/settings_tool.h"

#include "core/data/request_envelope.h"
#include "core/values/deployment_settings.h"
#include "core/values/scramble_table.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <fcntl.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvane::config
{

using namespace quorvane::core;

namespace
{

const QString kMiddle = QStringLiteral("ConnectionStringMiddle");
const QString kTable = QStringLiteral("ScrambleTable");
const QString kKey = QStringLiteral("CredentialKey");
const QString kCertificate = QStringLiteral("DataServiceCertificate");
// A connection-string middle is a few dozen characters; a longer line is not one.
constexpr int kMaxMiddleLength = 4096;
// A certificate file, or a bundle of a few.
constexpr qint64 kMaxCertificateBytes = 256 * 1024;

// Returns the exit code itself, so that a caller can write return usage(err) and end with 2, apart
// from the 1 of a command that was understood but failed.
int usage(QTextStream& err)
{
    err << "usage: quorvane-config [--folder DIR] set-middle | set KEY VALUE | show | "
           "export FILE | import FILE\n";
    return 2;
}

// Accepts whole bytes written as hex digits of either case: "0aFF" passes, "ABC" fails on its odd
// length and "-1" on its sign. An empty string passes too, so a caller that needs a value must
// test for emptiness itself.
bool isHex(const QString& s)
{
    for (QChar c : s)
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
              (c >= QLatin1Char('A') && c <= QLatin1Char('F')) ||
              (c >= QLatin1Char('a') && c <= QLatin1Char('f'))))
            return false;
    return s.size() % 2 == 0;
}

// Writes a new file, created readable by its owner only from its first byte.
bool writeNewPrivateFile(const QString& path, const QByteArray& data, QString& error)
{
    // O_EXCL makes the check for an existing file and the creation one step, and the mode given
    // here means there is no moment at which the file has wider permissions.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        error = errno == EEXIST ? QStringLiteral("%1 exists already").arg(path)
                                : QStringLiteral("cannot create %1").arg(path);
        return false;
    }
    // write() may take fewer bytes than asked: if 600 of 1000 are taken, the next turn starts at
    // byte 600 and asks for the remaining 400.
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + done, size_t(data.size() - done));
        // The partial file is removed, since it would hold incomplete values and would also make a
        // second attempt fail with "exists already".
        if (n <= 0) {
            ::close(fd);
            ::unlink(QFile::encodeName(path).constData());
            error = QStringLiteral("cannot write %1").arg(path);
            return false;
        }
        done += n;
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}

// The certificates of a PEM text; 0 when it holds none, or holds a private key, which is no
// value to share.
int pemCertificates(const QByteArray& pem)
{
    if (pem.contains("PRIVATE KEY"))
        return 0;
    BIO* bio = BIO_new_mem_buf(pem.constData(), int(pem.size()));
    int n = 0;
    // Each call reads the next certificate block and returns null when no further one can be read,
    // so a bundle of two gives 2. The certificates are parsed only to be counted and are freed at
    // once.
    while (X509* cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) {
        X509_free(cert);
        ++n;
    }
    BIO_free(bio);
    // The read that ends the loop leaves an error in OpenSSL's queue; it is cleared so that a
    // later OpenSSL call in this thread is not blamed for it.
    ERR_clear_error();
    return n;
}

} // namespace

// Decides both what set refuses and what show masks. The match is on parts of the name in any
// case, so DefaultDbAdminPassword is caught by "password"; a new setting with "key" in its name
// becomes a secret in both places without further change.
bool SettingsTool::isSecretKey(const QString& key)
{
    if (key == kTable || key == kMiddle || key == kKey)
        return true;
    for (const char* word : {"password", "key", "secret", "credential"})
        if (key.contains(QLatin1String(word), Qt::CaseInsensitive))
            return true;
    return false;
}

// This one list drives what export writes and which keys show reports even when they are not set.
// A key added here also needs its own reading and checking in the import branch, which handles the
// values one by one.
const QStringList& SettingsTool::sharedKeys()
{
    static const QStringList keys{kTable, kKey, kMiddle, kCertificate};
    return keys;
}

// The list that set accepts names from, compared with case, so "hostedservers" is unknown. Being
// listed is not enough to be settable: the secret names are here too and are turned away by the
// later isSecretKey test.
const QStringList& SettingsTool::knownKeys()
{
    static const QStringList keys{kTable,
                                  kKey,
                                  kMiddle,
                                  kCertificate,
                                  QStringLiteral("DirectLoginServers"),
                                  QStringLiteral("HostedServers"),
                                  QStringLiteral("HostedServerDefault"),
                                  QStringLiteral("HostedDatabaseName"),
                                  QStringLiteral("DevelopmentServerAlias"),
                                  QStringLiteral("DeveloperMachines"),
                                  QStringLiteral("ReservedTeamPrefixes"),
                                  QStringLiteral("GroupSortTeamPrefixes"),
                                  QStringLiteral("ServerListFtpPrimary"),
                                  QStringLiteral("ServerListFtpFallback"),
                                  QStringLiteral("ProductWebSite"),
                                  QStringLiteral("HelpWebSite"),
                                  QStringLiteral("TrainingHelpTeams"),
                                  QStringLiteral("StabilityHelpTeams"),
                                  QStringLiteral("SearchPage"),
                                  QStringLiteral("MailRelayPageUrl"),
                                  QStringLiteral("RelayUnknownSender"),
                                  QStringLiteral("DataServiceHttps"),
                                  QStringLiteral("DemoTeam"),
                                  QStringLiteral("DemoPassword"),
                                  QStringLiteral("DefaultDbAdminPassword")};
    return keys;
}

bool SettingsTool::readCertificate(const QString& file, QByteArray& pem, QString& error)
{
    QFile f(file);
    if (!f.exists()) {
        error = QStringLiteral("%1 does not exist").arg(file);
        return false;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read %1").arg(file);
        return false;
    }
    // One byte more than the limit is requested so that an oversized file shows itself: 262144
    // bytes pass, while a larger file yields 262145 and is refused rather than cut short.
    pem = f.read(kMaxCertificateBytes + 1);
    if (pem.size() > kMaxCertificateBytes || pemCertificates(pem) == 0) {
        error = QStringLiteral("%1 is not a PEM certificate (\"-----BEGIN CERTIFICATE-----\")")
                    .arg(file);
        return false;
    }
    return true;
}

int SettingsTool::run(const QStringList& argsIn, QTextStream& in, QTextStream& out,
                      QTextStream& err)
{
    QStringList args = argsIn;
    // Needs the option and its value; a lone "--folder" is left in place and ends as an unknown
    // command.
    if (args.size() >= 2 && args[0] == QLatin1String("--folder")) {
        SetProgramFolder(args[1]);
        args = args.mid(2);
    }
    if (args.isEmpty())
        return usage(err);
    // Every file this tool creates (the settings file included) is its owner's only.
    ::umask(077);
    // The order up to here matters: the folder is chosen first, then the umask is narrowed, and
    // only then does load() run, because load() may create the settings file.
    DeploymentSettings& settings = DeploymentSettings::instance();
    settings.load(); // also generates this installation's table and key the first time
    const auto table = ScrambleTable::fromHex(settings.value(kTable));
    const QString command = args[0];

    if (command == QLatin1String("set-middle") && args.size() == 1) {
        // Reads at most 4097 characters, enough to tell a line of exactly 4096, which is accepted,
        // from a longer one without taking in endless input.
        const QString plain = in.readLine(kMaxMiddleLength + 1);
        if (plain.isEmpty()) {
            err << "no ConnectionStringMiddle on the standard input\n";
            return 1;
        }
        if (plain.size() > kMaxMiddleLength) {
            err << "the line is longer than " << kMaxMiddleLength
                << " characters: it is not a connection-string middle\n";
            return 1;
        }
        try {
            // Scrambling throws for text it cannot represent. It is evaluated before store() is
            // entered, so the earlier middle stays in that case.
            settings.store(kMiddle, ScrambleToHex(plain, *table));
        } catch (const std::exception& e) {
            err << "the text cannot be stored: " << e.what() << "\n";
            return 1;
        }
        out << kMiddle << " set\n";
        return 0;
    }
    if (command == QLatin1String("set") && args.size() == 3) {
        if (args[1].isEmpty() || args[2].isEmpty()) {
            err << "a key and its value may not be empty\n";
            return 1;
        }
        if (!knownKeys().contains(args[1])) {
            err << "unknown key " << args[1]
                << " (the keys are those of the README's table, spelt as there)\n";
            return 1;
        }
        // For this key the argument is a file name, not the value, so it must be handled before
        // the general store below, which would save the path.
        if (args[1] == kCertificate) {
            // The file's certificates are stored, so that export carries them to the team.
            QByteArray pem;
            QString error;
            if (!readCertificate(args[2], pem, error)) {
                err << error << "\n";
                return 1;
            }
            // The text is stored whole, not just the parsed blocks. Latin-1 maps each byte to one
            // character, and import turns it back the same way before counting certificates.
            settings.store(kCertificate, QString::fromLatin1(pem));
            out << kCertificate << " set\n";
            return 0;
        }
        if (isSecretKey(args[1])) {
            err << args[1] << " is a secret: use set-middle or import\n";
            return 1;
        }
        settings.store(args[1], args[2]);
        out << args[1] << " set\n";
        return 0;
    }
    if (command == QLatin1String("show") && args.size() == 1) {
        out << "settings file: " << settings.path() << "\n";
        QStringList keys = QSettings(settings.path(), QSettings::IniFormat).allKeys();
        // Shared keys absent from the file are added so that they appear as "not set"; the
        // contains test keeps a key that is present from being listed twice.
        for (const QString& k : sharedKeys())
            if (!keys.contains(k))
                keys.append(k);
        keys.sort();
        for (const QString& k : keys) {
            const QString v = settings.value(k);
            if (v.isEmpty())
                out << k << ": not set\n";
            else if (isSecretKey(k) || k == kCertificate)
                out << k << ": set\n";
            else
                out << k << " = " << v << "\n";
        }
        return 0;
    }
    if (command == QLatin1String("export") && args.size() == 2) {
        QByteArray data = "# Quorvane shared values: keep this file private and delete it once "
                          "imported.\n[General]\n";
        // An unset shared value other than the certificate is still written, as an empty "key="
        // line. An export made before set-middle therefore succeeds, but import refuses the file.
        for (const QString& k : sharedKeys()) {
            QString v = settings.value(k);
            if (k == kCertificate) {
                if (v.isEmpty())
                    continue;
                // One line in the file, as QSettings reads it back.
                v = QLatin1Char('"') + v.replace(QLatin1Char('\n'), QLatin1String("\\n")) +
                    QLatin1Char('"');
            }
            data += (k + QLatin1Char('=') + v + QLatin1Char('\n')).toUtf8();
        }
        QString error;
        if (!writeNewPrivateFile(args[1], data, error)) {
            err << error << "\n";
            return 1;
        }
        out << "shared values written to " << args[1] << "\n";
        return 0;
    }
    if (command == QLatin1String("import") && args.size() == 2) {
        const QFileInfo info(args[1]);
        if (!info.isReadable()) {
            err << "cannot read " << args[1] << "\n";
            return 1;
        }
        // QSettings returns keys of the [General] section without a section prefix, so the plain
        // key names find what export wrote.
        const QSettings file(args[1], QSettings::IniFormat);
        const QString tableHex = file.value(kTable).toString();
        const QString key = file.value(kKey).toString();
        const QString middle = file.value(kMiddle).toString();
        const QString certificate = file.value(kCertificate).toString();
        const auto imported = ScrambleTable::fromHex(tableHex);
        // Nothing of the installation's is replaced by an empty or malformed value.
        if (!imported || key.size() != 64 || !isHex(key) || middle.isEmpty() || !isHex(middle)) {
            err << args[1] << " does not hold valid shared values\n";
            return 1;
        }
        // The certificate may be missing, but a line that is present must hold at least one
        // certificate; an empty one is refused.
        if (file.contains(kCertificate) && pemCertificates(certificate.toLatin1()) == 0) {
            err << args[1] << ": DataServiceCertificate is not a PEM certificate\n";
            return 1;
        }
        try {
            // Only the exception matters and the result is dropped. This catches a middle that is
            // valid hex but was scrambled with another table.
            UnscrambleHex(middle, *imported);
        } catch (const std::exception&) {
            err << args[1] << ": ConnectionStringMiddle does not decode with its table\n";
            return 1;
        }
        // Reached only after every check has passed. Table and middle must be replaced together,
        // because the new middle cannot be read with the old table.
        settings.store(kTable, tableHex);
        settings.store(kKey, key);
        settings.store(kMiddle, middle);
        // Without a certificate in the file, one that is already stored here is kept.
        if (!certificate.isEmpty())
            settings.store(kCertificate, certificate);
        out << "shared values imported into " << settings.path() << "\n";
        // Only a warning: the values are already stored, and the exit code stays 0.
        if (info.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther))
            err << "warning: " << args[1] << " is readable by others; delete it\n";
        return 0;
    }
    // Reached by an unknown command and also by a known one with the wrong number of arguments,
    // such as "set KEY" without a value.
    return usage(err);
}

} // namespace quorvane::config
