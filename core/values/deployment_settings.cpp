#include "core/values/deployment_settings.h"

#include "core/values/scramble_table.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSettings>
#include <QStandardPaths>
#include <fcntl.h>
#include <unistd.h>

namespace quorvane::core
{

namespace
{
QString& folderOverride()
{
    static QString f;
    return f;
}

QString randomHex(int bytes)
{
    QByteArray b(bytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(b.data()), bytes / 4);
    return QString::fromLatin1(b.toHex().toUpper());
}
} // namespace

QString ProgramFolder()
{
    QString folder = folderOverride();
    if (folder.isEmpty())
        folder = qEnvironmentVariable("QUORVANE_PROGRAM_FOLDER");
    if (folder.isEmpty()) {
        folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                 QStringLiteral("/Quorvane");
    }
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

void SetProgramFolder(const QString& folder)
{
    folderOverride() = folder;
}

QString ProgramPath(const QString& relative)
{
    return ProgramFolder() + relative;
}

DeploymentSettings& DeploymentSettings::instance()
{
    static DeploymentSettings s;
    return s;
}

void DeploymentSettings::load()
{
    QDir().mkpath(ProgramFolder());
    const QString file = ProgramPath(QStringLiteral("Deployment.ini"));
    // Made owner-only before its first byte: it holds the installation's keys.
    {
        const int fd = ::open(QFile::encodeName(file).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0)
            ::close(fd);
    }
    {
        // Values that each installation generates for itself the first time it runs.
        QSettings ini(file, QSettings::IniFormat);
        if (!ScrambleTable::fromHex(ini.value(QStringLiteral("ScrambleTable")).toString())) {
            ini.setValue(QStringLiteral("ScrambleTable"), ScrambleTable::generate().toHex());
        }
        if (ini.value(QStringLiteral("CredentialKey")).toString().isEmpty())
            ini.setValue(QStringLiteral("CredentialKey"), randomHex(32));
        ini.sync();
    }
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    loadFrom(file);
}

void DeploymentSettings::loadFrom(const QString& path)
{
    path_ = path;
    values_.clear();
    QSettings ini(path, QSettings::IniFormat);
    for (const QString& key : ini.allKeys()) {
        const QVariant v = ini.value(key);
        values_.insert(key, v.typeId() == QMetaType::QStringList
                                ? v.toStringList().join(QLatin1Char(','))
                                : v.toString());
    }
}

void DeploymentSettings::set(const QString& key, const QString& value)
{
    values_.insert(key, value);
}

void DeploymentSettings::store(const QString& key, const QString& value)
{
    values_.insert(key, value);
    QSettings ini(path_, QSettings::IniFormat);
    ini.setValue(key, value);
    ini.sync();
}

void DeploymentSettings::clear()
{
    values_.clear();
}

QString DeploymentSettings::value(const QString& key) const
{
    return values_.value(key);
}

QStringList DeploymentSettings::list(const QString& key) const
{
    QString raw = value(key);
    raw.replace(QLatin1Char(';'), QLatin1Char(','));
    QStringList out;
    for (const QString& part : raw.split(QLatin1Char(','))) {
        const QString t = part.trimmed();
        if (!t.isEmpty())
            out.append(t);
    }
    return out;
}

bool DeploymentSettings::matchesPrefix(const QString& key, const QString& text) const
{
    for (const QString& entry : list(key)) {
        if (text.left(entry.size()) == entry)
            return true;
    }
    return false;
}

bool DeploymentSettings::contains(const QString& key, const QString& text) const
{
    return list(key).contains(text);
}

} // namespace quorvane::core
