#include "dataserver/data_service.h"

#include "core/data/connection_string.h"
#include "core/data/data_server_identity.h"
#include "core/data/pg_connection.h"
#include "core/data/request_envelope.h"
#include "core/values/password_protection.h"
#include "core/values/program_folder_layout.h"

#include <QCryptographicHash>
#include <QFileInfo>

namespace quorvane::dataserver
{

using namespace quorvane::core;

namespace
{

QByteArray digest(const QString& credential)
{
    return QCryptographicHash::hash(credential.toUtf8(), QCryptographicHash::Sha256);
}

// An SQLite file the service would serve must be a database (or nothing yet) in the folder the
// configuration names for it: a link that leads elsewhere, or a file that is not a database
// (/etc/passwd, say), is refused before the service starts.
void checkSqliteFile(const QString& name, const QString& file)
{
    const QFileInfo info(file);
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    const QString resolved = ResolvedPath(file);
    if (folder.isEmpty() || resolved.isEmpty() || !LiesInsideFolder(resolved, folder))
        throw ConfigError(QStringLiteral("[database %1]: the file %2 leads outside its folder")
                              .arg(name, file)
                              .toStdString());
    QFile f(resolved);
    if (!f.exists())
        return;
    if (!f.open(QIODevice::ReadOnly))
        throw ConfigError(
            QStringLiteral("[database %1]: cannot read %2").arg(name, file).toStdString());
    const QByteArray head = f.read(16);
    if (!head.isEmpty() && head != QByteArray("SQLite format 3\0", 16))
        throw ConfigError(QStringLiteral("[database %1]: %2 is not an SQLite database")
                              .arg(name, file)
                              .toStdString());
}

// Whether the database name and the credential stand in the connection part exactly as the
// parsed form holds them: with no blank or tab around them, no NUL and no second copy. The
// parsed form forgives surrounding blanks, which a credential check must not.
bool givenExactly(const QString& connection, const ConnectionString& cs)
{
    if (connection.contains(QChar(0)))
        return false;
    int databases = 0;
    int passwords = 0;
    for (const QString& part : connection.split(QLatin1Char(';'))) {
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        const QString key = part.left(eq).trimmed().toLower();
        const QString value = part.mid(eq + 1);
        if (key == QLatin1String("database") || key == QLatin1String("initial catalog")) {
            ++databases;
            if (value != cs.database)
                return false;
        } else if (key == QLatin1String("password") || key == QLatin1String("pwd")) {
            ++passwords;
            if (value != cs.password)
                return false;
        }
    }
    return databases <= 1 && passwords <= 1;
}

} // namespace

QStringList DataService::privilegedRoles(const ServiceConfig& config)
{
    QStringList found;
    SqlDataServer::Options o;
    const SqlDataServer probe(o);
    for (const ServiceDatabase& db : config.databases) {
        const ConnectionString cs = ConnectionString::parse(db.connectionString);
        if (cs.driver.compare(QLatin1String("QPSQL"), Qt::CaseInsensitive) != 0)
            continue;
        EngineError error;
        const std::unique_ptr<EngineConnection> c =
            probe.openConnection(db.connectionString, error);
        if (!c)
            throw ConfigError(QStringLiteral("[database %1]: cannot connect: %2")
                                  .arg(db.name, error.message)
                                  .toStdString());
        // What the program needs is the tables of its own database; a role that can also read
        // or write the server's files, run its programs, bypass every right, or give itself
        // those, can do far more with a stolen credential.
        Recordset rs;
        const bool asked =
            c->query(SqlStatement(QString::fromLatin1(PgConnection::kPrivilegedRoleTest)), rs);
        if (!asked || rs.isEmpty() || rs.value(0, 0).boolean())
            found.append(db.name);
    }
    return found;
}

DataService::DataService(const ServiceConfig& config) : clientTable_(config.table)
{
    // The table of the in-process envelopes never leaves this process; a fresh one serves,
    // as long as it can carry every configured connection string.
    for (int attempt = 0; attempt < 100 && targets_.isEmpty(); ++attempt) {
        innerTable_ = ScrambleTable::generate();
        try {
            for (const ServiceDatabase& db : config.databases) {
                Target t;
                t.credentialDigest = digest(db.credential);
                t.innerPrefix =
                    ScrambleToHex(db.connectionString, innerTable_) + QStringLiteral(";;");
                targets_.insert(db.name.toCaseFolded(), t);
            }
        } catch (const UncarriableText&) {
            targets_.clear();
        }
    }
    if (targets_.isEmpty())
        throw ConfigError("a database's connection details hold a character that cannot be "
                          "carried (a NUL?)");
    SqlDataServer::Options o;
    o.table = innerTable_;
    o.resetSessions = true;
    o.maxAnswerBytes = size_t(config.maxAnswerBytes);
    o.maxBatchStatements = config.maxBatchStatements;
    // A role granted more after the start is refused from then on.
    o.refusePrivilegedRoles = !config.allowPrivilegedRole;
    // The service opens only the data files its own configuration names.
    for (const ServiceDatabase& db : config.databases) {
        const ConnectionString cs = ConnectionString::parse(db.connectionString);
        const QString file = cs.file.isEmpty() ? cs.database : cs.file;
        if (cs.driver.compare(QLatin1String("QSQLITE"), Qt::CaseInsensitive) == 0) {
            checkSqliteFile(db.name, file);
            o.sqliteFolders.append(QFileInfo(file).absolutePath());
        }
    }
    server_ = std::make_unique<SqlDataServer>(o);
}

bool DataService::translate(const QString& envelope, const Target*& target, QString& inner,
                            QString& refusal, QString& outcome, QString& database) const
{
    const auto refuse = [&](const QString& why, const char* kind) {
        refusal = QStringLiteral("ErrorNo = -1, ErrorMsg = ") + why;
        outcome = QLatin1String(kind);
        return false;
    };
    const qsizetype sep = envelope.indexOf(QLatin1String(";;"));
    if (sep < 0)
        return refuse(QStringLiteral("The request holds no connection part."), "refused-malformed");
    ConnectionString cs;
    bool exact = false;
    try {
        const QString connection = UnscrambleHex(envelope.left(sep), clientTable_);
        cs = ConnectionString::parse(connection);
        exact = givenExactly(connection, cs);
    } catch (const std::exception& e) {
        return refuse(QStringLiteral("The connection part of the request does not decode: %1")
                          .arg(QString::fromUtf8(e.what())),
                      "refused-malformed");
    }
    const auto it = targets_.constFind(cs.database.toCaseFolded());
    // The credential is checked the same way whether or not the database exists.
    const QByteArray given = digest(cs.password);
    const bool known = it != targets_.constEnd();
    const bool accepted = core::SameSecretBytes(given, known ? it->credentialDigest
                                                             : digest(QStringLiteral("\x01"))) &&
                          exact;
    // A name or credential that is not given exactly is a wrong credential, whatever it names.
    // Before the credential holds, a database the service serves and one it does not are
    // answered alike, so that a caller without it cannot learn which names exist; only the log
    // tells them apart.
    const QString notAccepted =
        QStringLiteral("The data service does not accept the request's credential.");
    if (!exact)
        return refuse(notAccepted, "refused-credential");
    if (!known)
        return refuse(notAccepted, "refused-database");
    database = cs.database;
    if (!accepted)
        return refuse(notAccepted, "refused-credential");
    if (target && target != &*it)
        return refuse(QStringLiteral("The two parts of the request name different databases."),
                      "refused-malformed");
    target = &*it;
    try {
        inner = it->innerPrefix + UnscrambleHex(envelope.mid(sep + 2), clientTable_);
    } catch (const std::exception& e) {
        return refuse(
            QStringLiteral("The request is malformed: %1").arg(QString::fromUtf8(e.what())),
            "refused-malformed");
    }
    return true;
}

RemoteResponse DataService::serve(const RemoteRequest& request, QString& outcome, QString& database,
                                  RowSink* rows) const
{
    RemoteResponse r;
    r.operation = request.operation;
    r.elapsedMSec = -2;
    r.debugInfo = request.debugInfo;
    const RemoteOperation op = request.operation;

    // The result an operation gives after a failure.
    switch (op) {
    case RemoteOperation::ExecuteSQL:
        r.integerResult = -2;
        break;
    case RemoteOperation::ReturnTwoRs:
        r.dateTimeResult = ZeroDateTime();
        break;
    default:
        break;
    }
    if (op == RemoteOperation::SumValues) {
        r.integerResult = server_->SumValues();
        outcome = QStringLiteral("OK");
        return r;
    }

    const int expected =
        op == RemoteOperation::ExecSQLReturnRs || op == RemoteOperation::ReturnTwoRs ? 2 : 1;
    if (request.envelopes.size() != expected) {
        r.debugInfo = QStringLiteral("ErrorNo = -1, ErrorMsg = The request holds %1 envelopes "
                                     "where the operation takes %2.")
                          .arg(request.envelopes.size())
                          .arg(expected);
        outcome = QStringLiteral("refused-malformed");
        if (op == RemoteOperation::ExecuteSQL)
            r.debugInfo = QStringLiteral("SQLno = 0 ") + r.debugInfo;
        return r;
    }
    QStringList inner;
    const Target* target = nullptr;
    for (const QString& e : request.envelopes) {
        QString in;
        QString refusal;
        if (!translate(e, target, in, refusal, outcome, database)) {
            r.debugInfo = op == RemoteOperation::ExecuteSQL ? QStringLiteral("SQLno = 0 ") + refusal
                                                            : refusal;
            return r;
        }
        inner.append(in);
    }

    int elapsed = -2;
    QString debug = request.debugInfo;
    // The client's identity of a writing call reaches the in-process data access, which records
    // it with the outcome; reads carry none.
    const std::optional<BatchIdentity> identity = BatchIdentity::fromBytes(request.identity);
    const BatchIdentityScope scope(identity.value_or(BatchIdentity()), request.repeat);
    switch (op) {
    case RemoteOperation::ExecuteSQL:
        r.integerResult = server_->ExecuteSQL(inner[0], elapsed, request.contactNumber, debug);
        break;
    case RemoteOperation::GetNextTransactionNumber:
        r.textResult =
            server_->GetNextTransactionNumber(inner[0], elapsed, request.contactNumber, debug);
        break;
    case RemoteOperation::ReturnRs:
        r.rs1 = server_->ReturnRs(inner[0], elapsed, request.contactNumber, debug, rows);
        break;
    case RemoteOperation::ExecSQLReturnRs:
        r.rs1 = server_->ExecSQLReturnRs(inner[0], inner[1], elapsed, request.contactNumber, debug);
        break;
    case RemoteOperation::ReturnTwoRs:
        r.dateTimeResult = server_->ReturnTwoRs(inner[0], inner[1], r.rs1, r.rs2, elapsed,
                                                request.contactNumber, debug);
        break;
    case RemoteOperation::SumValues:
        break;
    }
    r.elapsedMSec = elapsed;
    r.debugInfo = debug;
    outcome = debug == QLatin1String("OK") ? QStringLiteral("OK") : QStringLiteral("failed");
    return r;
}

} // namespace quorvane::dataserver
