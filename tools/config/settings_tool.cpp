#include "tools/config/settings_tool.h"

#include "core/data/request_envelope.h"
#include "core/values/deployment_settings.h"
#include "core/values/scramble_table.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <fcntl.h>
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

int usage(QTextStream& err)
{
    err << "usage: quorvane-config [--folder DIR] set-middle | set KEY VALUE | show | "
           "export FILE | import FILE\n";
    return 2;
}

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
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        error = errno == EEXIST ? QStringLiteral("%1 exists already").arg(path)
                                : QStringLiteral("cannot create %1").arg(path);
        return false;
    }
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + done, size_t(data.size() - done));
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

} // namespace

bool SettingsTool::isSecretKey(const QString& key)
{
    if (key == kTable || key == kMiddle || key == kKey)
        return true;
    for (const char* word : {"password", "key", "secret", "credential"})
        if (key.contains(QLatin1String(word), Qt::CaseInsensitive))
            return true;
    return false;
}

const QStringList& SettingsTool::sharedKeys()
{
    static const QStringList keys{kTable, kKey, kMiddle};
    return keys;
}

int SettingsTool::run(const QStringList& argsIn, QTextStream& in, QTextStream& out,
                      QTextStream& err)
{
    QStringList args = argsIn;
    if (args.size() >= 2 && args[0] == QLatin1String("--folder")) {
        SetProgramFolder(args[1]);
        args = args.mid(2);
    }
    if (args.isEmpty())
        return usage(err);
    // Every file this tool creates (the settings file included) is its owner's only.
    ::umask(077);
    DeploymentSettings& settings = DeploymentSettings::instance();
    settings.load(); // also generates this installation's table and key the first time
    const auto table = ScrambleTable::fromHex(settings.value(kTable));
    const QString command = args[0];

    if (command == QLatin1String("set-middle") && args.size() == 1) {
        const QString plain = in.readLine();
        if (plain.isEmpty()) {
            err << "no ConnectionStringMiddle on the standard input\n";
            return 1;
        }
        try {
            settings.store(kMiddle, ScrambleToHex(plain, *table));
        } catch (const std::exception& e) {
            err << "the text cannot be stored: " << e.what() << "\n";
            return 1;
        }
        out << kMiddle << " set\n";
        return 0;
    }
    if (command == QLatin1String("set") && args.size() == 3) {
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
        for (const QString& k : sharedKeys())
            if (!keys.contains(k))
                keys.append(k);
        keys.sort();
        for (const QString& k : keys) {
            const QString v = settings.value(k);
            if (v.isEmpty())
                out << k << ": not set\n";
            else if (isSecretKey(k))
                out << k << ": set\n";
            else
                out << k << " = " << v << "\n";
        }
        return 0;
    }
    if (command == QLatin1String("export") && args.size() == 2) {
        QByteArray data = "# Quorvane shared values: keep this file private and delete it once "
                          "imported.\n[General]\n";
        for (const QString& k : sharedKeys())
            data += (k + QLatin1Char('=') + settings.value(k) + QLatin1Char('\n')).toUtf8();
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
        const QSettings file(args[1], QSettings::IniFormat);
        const QString tableHex = file.value(kTable).toString();
        const QString key = file.value(kKey).toString();
        const QString middle = file.value(kMiddle).toString();
        const auto imported = ScrambleTable::fromHex(tableHex);
        if (!imported || key.isEmpty() || !isHex(key) || !isHex(middle)) {
            err << args[1] << " does not hold valid shared values\n";
            return 1;
        }
        try {
            UnscrambleHex(middle, *imported);
        } catch (const std::exception&) {
            err << args[1] << ": ConnectionStringMiddle does not decode with its table\n";
            return 1;
        }
        settings.store(kTable, tableHex);
        settings.store(kKey, key);
        settings.store(kMiddle, middle);
        out << "shared values imported into " << settings.path() << "\n";
        if (info.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther))
            err << "warning: " << args[1] << " is readable by others; delete it\n";
        return 0;
    }
    return usage(err);
}

} // namespace quorvane::config
