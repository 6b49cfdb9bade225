/*
 * Turns configuration text into a ServiceConfig, or throws ConfigError at the first thing it
 * cannot accept. A first pass sorts the lines into one key table for the service and one for each
 * [database NAME] section, rejecting what is malformed or repeated. A second pass reads the
 * service's settings with their ranges and defaults, and only then builds the databases, since
 * each of them draws on settings already read. Keys are looked up by name, so one that no lookup
 * asks for is accepted without effect.
 */
#include "dataserver/service_config.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSettings>
#include <QStringList>
#include <algorithm>

namespace quorvane::dataserver
{

namespace
{

using Section = QHash<QString, QString>;

// An empty value stays empty instead of becoming the base folder, so callers can still test it for
// "not given". With base /etc/gate, "tls.pem" gives /etc/gate/tls.pem.
QString path(const QString& value, const QString& base)
{
    if (value.isEmpty() || QFileInfo(value).isAbsolute())
        return value;
    return QDir(base).absoluteFilePath(value);
}

// Both bounds are allowed values. The fallback is returned without a range check, so the caller
// must pass one that fits. A key written with nothing after its "=" counts as given and is refused
// as not a number.
qint64 number(const Section& s, const QString& key, qint64 fallback, qint64 low, qint64 high)
{
    if (!s.contains(key))
        return fallback;
    bool ok = false;
    const qint64 n = s.value(key).toLongLong(&ok);
    if (!ok || n < low || n > high)
        throw ConfigError(QStringLiteral("%1 must be a number from %2 to %3")
                              .arg(key)
                              .arg(low)
                              .arg(high)
                              .toStdString());
    return n;
}

// An absent key and one with an empty value are refused alike, because the lookup gives an empty
// string for both.
QString required(const Section& s, const QString& key, const QString& where)
{
    const QString v = s.value(key);
    if (v.isEmpty())
        throw ConfigError(QStringLiteral("%1 needs %2").arg(where, key).toStdString());
    return v;
}

// The config passed in must already hold its credential and call time limit, as both are copied
// into the result here.
ServiceDatabase database(const QString& name, const Section& s, const ServiceConfig& config,
                         const QString& base)
{
    const QString where = QStringLiteral("[database %1]").arg(name);
    ServiceDatabase db;
    db.name = name;
    // The section's own credential wins over the service's. One written empty does not fall back
    // to it, and is refused at the end of this function.
    db.credential = s.value(QStringLiteral("credential"), config.credential);
    const QString engine = s.value(QStringLiteral("engine")).toLower();
    if (engine == QLatin1String("sqlite")) {
        // Here the wait on a lock and the statement both get the whole limit, unlike the
        // PostgreSQL branch below.
        const QString limit = QString::number(config.callTimeLimitMs);
        db.connectionString = QStringLiteral("Driver=QSQLITE;Database=") +
                              path(required(s, QStringLiteral("file"), where), base) +
                              QStringLiteral(";Timeout=") + limit +
                              QStringLiteral(";Statement Timeout=") + limit;
    } else if (engine == QLatin1String("postgresql") || engine == QLatin1String("postgres")) {
        // The call's limit is the connection's own statement limit: the server holds a
        // statement to it whatever else the connection is given. A lock is waited on for three
        // quarters of it, so that a wait on a lock ends as one, which a repeat sending is told
        // it may mend, before the statement's limit ends it as a call that took too long.
        // Joined rather than filled in with arg(), which would read a "%5" inside a password
        // as a place to fill.
        const QString limit = QString::number(config.callTimeLimitMs);
        // Whole-number division: a limit of 30000 ms gives 22500 for locks, and the least limit,
        // 100, gives 75.
        const QString lockLimit = QString::number(config.callTimeLimitMs * 3 / 4);
        db.connectionString =
            QStringLiteral("Driver=QPSQL;Host=") + required(s, QStringLiteral("host"), where) +
            QStringLiteral(";Port=") +
            QString::number(number(s, QStringLiteral("port"), 5432, 1, 65535)) +
            QStringLiteral(";User ID=") + required(s, QStringLiteral("user"), where) +
            QStringLiteral(";Password=") + s.value(QStringLiteral("password")) +
            QStringLiteral(";Database=") + required(s, QStringLiteral("dbname"), where) +
            QStringLiteral(";Timeout=") + lockLimit + QStringLiteral(";Statement Timeout=") + limit;
    } else {
        throw ConfigError(
            QStringLiteral("%1: engine must be sqlite or postgresql").arg(where).toStdString());
    }
    if (db.credential.isEmpty())
        throw ConfigError(QStringLiteral("%1 has no credential").arg(where).toStdString());
    return db;
}

} // namespace

ServiceConfig ServiceConfig::parse(const QString& text, const QString& baseFolder)
{
    Section service;
    QList<QPair<QString, Section>> sections;
    // Keys go to the service until the first section line, then to the latest section. There is no
    // way back, so service keys must come first.
    Section* current = &service;
    int lineNo = 0;
    // Empty parts are kept by the split, so the line numbers in messages match the file. Trimming
    // also removes the carriage return of Windows line ends.
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        ++lineNo;
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Throws and so never returns: the code after each call relies on its check having passed,
        // such as words having two entries.
        const auto fail = [&](const QString& what) {
            throw ConfigError(QStringLiteral("line %1: %2").arg(lineNo).arg(what).toStdString());
        };
        if (line.startsWith(QLatin1Char('['))) {
            if (!line.endsWith(QLatin1Char(']')))
                fail(QStringLiteral("a section is written [database NAME]"));
            const QStringList words =
                line.mid(1, line.size() - 2).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (words.size() != 2 || words[0] != QLatin1String("database"))
                fail(QStringLiteral("a section is written [database NAME]"));
            // Names differing only in case count as the same, so "Sales" after "sales" is refused.
            for (const auto& s : sections)
                if (s.first.compare(words[1], Qt::CaseInsensitive) == 0)
                    fail(QStringLiteral("the database %1 is named twice").arg(words[1]));
            sections.append({words[1], Section()});
            // Appending may move the list's elements, so the pointer is taken anew after each
            // append and never used across one.
            current = &sections.last().second;
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Zero would mean an empty key. Only the first "=" divides the line, so "password = a=b"
        // gives the value "a=b".
        if (eq <= 0)
            fail(QStringLiteral("expected key = value"));
        const QString key = line.left(eq).trimmed().toLower();
        const QString value = line.mid(eq + 1).trimmed();
        // A ";" would add keys of its own to the connection string built from the value.
        if (value.contains(QLatin1Char(';')))
            fail(QStringLiteral("%1 may not hold \";\"").arg(key));
        if (current->contains(key))
            fail(QStringLiteral("%1 is given twice").arg(key));
        current->insert(key, value);
    }

    ServiceConfig c;
    c.listen = service.value(QStringLiteral("listen"), c.listen);
    c.port = int(number(service, QStringLiteral("port"), c.port, 0, 65535));
    c.credential = service.value(QStringLiteral("credential"));
    // Read before max_buffered_bytes, whose lower bound comes from it: 1048576 here makes that
    // bound 2 * 1048576 + 65536 = 2162688. A smaller given value is refused there, while a smaller
    // default is raised to the bound.
    c.maxRequestBytes = number(service, QStringLiteral("max_request_bytes"), c.maxRequestBytes,
                               1024, qint64(1) << 31);
    c.callTimeLimitMs =
        int(number(service, QStringLiteral("call_time_limit_ms"), c.callTimeLimitMs, 100, 3600000));
    c.ioTimeoutMs =
        int(number(service, QStringLiteral("io_timeout_ms"), c.ioTimeoutMs, 100, 600000));
    c.threads = int(number(service, QStringLiteral("threads"), c.threads, 1, 1024));
    c.maxAnswerBytes = number(service, QStringLiteral("max_answer_bytes"), c.maxAnswerBytes, 65536,
                              qint64(1) << 31);
    c.connectionsPerAddress = int(number(service, QStringLiteral("connections_per_address"),
                                         c.connectionsPerAddress, 1, 768));
    // At least room for one whole request of the largest size, as the gate reads it.
    c.maxBufferedBytes = number(service, QStringLiteral("max_buffered_bytes"),
                                std::max(c.maxBufferedBytes, 2 * c.maxRequestBytes + 65536),
                                2 * c.maxRequestBytes + 65536, qint64(1) << 40);
    c.maxBatchStatements = int(
        number(service, QStringLiteral("max_batch_statements"), c.maxBatchStatements, 1, 10000000));
    const QString allow =
        service.value(QStringLiteral("allow_privileged_role"), QStringLiteral("no")).toLower();
    // Any other word, such as "true", stops the load instead of being taken for "no".
    if (allow != QLatin1String("yes") && allow != QLatin1String("no"))
        throw ConfigError("allow_privileged_role must be yes or no");
    c.allowPrivilegedRole = allow == QLatin1String("yes");
    c.tlsCertificate = path(service.value(QStringLiteral("tls_certificate")), baseFolder);
    c.tlsKey = path(service.value(QStringLiteral("tls_key")), baseFolder);
    if (c.tlsCertificate.isEmpty() != c.tlsKey.isEmpty())
        throw ConfigError("tls_certificate and tls_key go together");

    QString tableHex = service.value(QStringLiteral("scramble_table"));
    const QString shared = path(service.value(QStringLiteral("shared_values")), baseFolder);
    if (!shared.isEmpty()) {
        if (!tableHex.isEmpty())
            throw ConfigError("give scramble_table or shared_values, not both");
        // Checked first because QSettings does not throw for a file it cannot read; it would
        // merely yield no value, and the error would then blame the table.
        if (!QFileInfo(shared).isReadable())
            throw ConfigError(
                QStringLiteral("shared_values: cannot read %1").arg(shared).toStdString());
        tableHex = QSettings(shared, QSettings::IniFormat)
                       .value(QStringLiteral("ScrambleTable"))
                       .toString();
    }
    // Both ways of giving the table end in the same hex text, so one check serves for both.
    const auto table = core::ScrambleTable::fromHex(tableHex);
    if (!table)
        throw ConfigError("scramble_table (or the ScrambleTable of shared_values) is missing or "
                          "not a valid table");
    c.table = *table;

    for (const auto& s : sections)
        c.databases.append(database(s.first, s.second, c, baseFolder));
    if (c.databases.isEmpty())
        throw ConfigError("the configuration names no [database NAME]");
    return c;
}

// Relative paths inside the file are taken from the file's own folder, whatever the process's
// working directory is.
ServiceConfig ServiceConfig::load(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw ConfigError(QStringLiteral("cannot read %1").arg(file).toStdString());
    return parse(QString::fromUtf8(f.readAll()), QFileInfo(file).absolutePath());
}

} // namespace quorvane::dataserver
