#include "core/values/machine_identification.h"

#include "core/values/network_api.h"

#include <QFile>
#include <QRegularExpression>
#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace quorvane::core
{

namespace
{
const QString kNoUserName = QStringLiteral("N/A");
const QString kNoAdapter = QStringLiteral("000000000000");
constexpr int kComputerNameWidth = 15;

QByteArray readSmallFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.read(256);
}
} // namespace

qint32 FoldMachineId(const QByteArray& content)
{
    const QByteArray text = content.trimmed();
    static const QRegularExpression hex32(QStringLiteral("^[0-9A-Fa-f]{32}$"));
    if (!hex32.match(QString::fromLatin1(text)).hasMatch())
        return 0;
    quint32 folded = 0;
    for (int word = 0; word < 4; ++word)
        folded ^= text.mid(word * 8, 8).toUInt(nullptr, 16);
    return static_cast<qint32>(folded);
}

qint32 GetVolumeSerial(const QString& letter)
{
    Q_UNUSED(letter);
    // dbus keeps a copy where systemd's file is absent (some containers).
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        const QByteArray content = readSmallFile(QString::fromLatin1(path));
        if (!content.isEmpty())
            return FoldMachineId(content);
    }
    return 0;
}

QString WindowsUserName()
{
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_name && *found->pw_name)
        return QString::fromLocal8Bit(found->pw_name);
    // An account without a passwd entry (containers) still has its login name here.
    for (const char* name : {"LOGNAME", "USER"}) {
        const QString value = qEnvironmentVariable(name);
        if (!value.isEmpty())
            return value;
    }
    return kNoUserName;
}

QString ShortComputerName(const QString& hostName)
{
    return hostName.section(QLatin1Char('.'), 0, 0).trimmed().toUpper().left(kComputerNameWidth);
}

QString LocalComputerName()
{
    return ShortComputerName(QSysInfo::machineHostName());
}

QString HexByte(quint8 value)
{
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

QString FirstAdapterAddress(const QList<AdapterInfo>& adapters)
{
    for (const AdapterInfo& adapter : adapters) {
        if (adapter.loopback)
            continue;
        const QStringList parts = adapter.hardwareAddress.split(QLatin1Char(':'));
        if (parts.size() != 6)
            continue;
        QString digits;
        bool valid = true;
        bool allZero = true;
        for (const QString& part : parts) {
            bool ok = false;
            const uint byte = part.toUInt(&ok, 16);
            if (!ok || part.size() != 2 || byte > 255) {
                valid = false;
                break;
            }
            allZero = allZero && byte == 0;
            digits += HexByte(static_cast<quint8>(byte));
        }
        if (valid && !allZero)
            return digits;
    }
    return kNoAdapter;
}

QString GetMacAddress()
{
    // Without the network plugin no adapter is known, as on a machine without one.
    const NetworkApi* network = Network();
    return FirstAdapterAddress(network ? network->adapters() : QList<AdapterInfo>());
}

MachineFacts ReadMachineFacts(const QString& computerName)
{
    MachineFacts facts;
    facts.volumeSerial = GetVolumeSerial(QStringLiteral("C"));
    facts.userName = WindowsUserName();
    facts.computerName = computerName;
    facts.adapterAddress = GetMacAddress();
    return facts;
}

MachineDescription ComposeMachineDescription(const MachineFacts& facts)
{
    const QString serial = QString::number(facts.volumeSerial);
    MachineDescription d;
    d.MachineNumber = facts.volumeSerial;
    d.SessionMachineID =
        (QStringLiteral("[") + facts.userName + QStringLiteral("\\") + facts.computerName +
         QStringLiteral("] ") + facts.adapterAddress + QStringLiteral(" /") + serial)
            .left(kSessionMachineIdWidth);
    d.LoginMachineLabel = facts.computerName + QLatin1Char(' ') + serial;
    return d;
}

MachineDescription DescribeMachine(const QString& computerName)
{
    return ComposeMachineDescription(ReadMachineFacts(computerName));
}

} // namespace quorvane::core
