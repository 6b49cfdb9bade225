#include "core/data/sql_data_server_applied.h"

#include "core/data/insert.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <atomic>
#include <chrono>
#include <cstring>
#include <map>
#include <mutex>

namespace quorvane::core::applied_batches
{

namespace
{

constexpr int kDefaultLifetimeSeconds = 2 * 24 * 3600;
// A pass clears at most this many rows per statement, and this many statements: a service
// writing without pause never holds the table's lock for long, and catches up over passes.
constexpr int kClearChunk = 500;
constexpr int kClearChunksPerPass = 20;
constexpr auto kClearEvery = std::chrono::minutes(5);

std::atomic<int> lifetimeSeconds{kDefaultLifetimeSeconds};
std::mutex passMutex;
// When each database was last cleared by this process.
std::map<std::string, std::chrono::steady_clock::time_point> lastPass;

qint64 half(const BatchIdentity& identity, int which)
{
    qint64 v = 0;
    std::memcpy(&v, identity.bytes().constData() + which * 8, sizeof v);
    return v;
}

QString utcStamp(qint64 secondsAgo)
{
    return QDateTime::currentDateTimeUtc()
        .addSecs(-secondsAgo)
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace

void Declare(Schema& schema)
{
    schema.add(
        {QString::fromLatin1(kTable),
         {Int(QStringLiteral("IdentityHigh")), Int(QStringLiteral("IdentityLow")),
          Int(QStringLiteral("BatchDigest")), Int(QStringLiteral("Outcome")),
          Txt(QStringLiteral("OutcomeText"), 50), Stamp(QStringLiteral("AppliedDate"))},
         {Unique(QStringLiteral("UX_AppliedBatches_Identity"),
                 {QStringLiteral("IdentityHigh"), QStringLiteral("IdentityLow")}),
          Index(QStringLiteral("IX_AppliedBatches_Date"), {QStringLiteral("AppliedDate")})}});
}

qint64 DigestOf(char kind, const SqlBatch& batch)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(QByteArrayView(&kind, 1));
    for (const SqlStatement& s : batch) {
        h.addData(s.text.toUtf8());
        h.addData(QByteArrayView("\x1F", 1));
        for (const FieldValue& v : s.params) {
            const char k = char(v.kind());
            h.addData(QByteArrayView(&k, 1));
            h.addData(v.toText().toUtf8());
            h.addData(QByteArrayView("\x1E", 1));
        }
    }
    const QByteArray d = h.result();
    qint64 v = 0;
    std::memcpy(&v, d.constData(), sizeof v);
    return v;
}

bool Find(EngineConnection& conn, const BatchIdentity& identity, std::optional<Record>& out)
{
    out.reset();
    Recordset rs;
    if (!conn.query(SqlStatement(QStringLiteral("SELECT BatchDigest, Outcome, OutcomeText FROM "
                                                "AppliedBatches WHERE IdentityHigh = ? AND "
                                                "IdentityLow = ?"),
                                 {FieldValue(half(identity, 0)), FieldValue(half(identity, 1))}),
                    rs))
        return false;
    if (!rs.isEmpty())
        out =
            Record{rs.value(0, 0).toInteger(), rs.value(0, 1).toInteger(), rs.value(0, 2).toText()};
    return true;
}

SqlStatement Insert(const BatchIdentity& identity, qint64 digest, qint64 outcome,
                    const QString& outcomeText)
{
    return core::Insert(QString::fromLatin1(kTable))
        .value(QStringLiteral("IdentityHigh"), half(identity, 0))
        .value(QStringLiteral("IdentityLow"), half(identity, 1))
        .value(QStringLiteral("BatchDigest"), digest)
        .value(QStringLiteral("Outcome"), outcome)
        .value(QStringLiteral("OutcomeText"), outcomeText)
        .value(QStringLiteral("AppliedDate"), utcStamp(0));
}

void ClearOld(EngineConnection& conn, const std::string& databaseKey)
{
    const auto now = std::chrono::steady_clock::now();
    {
        const std::lock_guard lock(passMutex);
        auto [it, first] = lastPass.try_emplace(databaseKey, now);
        if (!first && now - it->second < kClearEvery)
            return;
        it->second = now;
    }
    const QString before = utcStamp(lifetimeSeconds.load());
    // Each statement is a transaction of its own on a few hundred rows found by their date.
    const SqlStatement clear(
        QStringLiteral("DELETE FROM AppliedBatches WHERE AppliedDate < ? AND IdentityHigh IN "
                       "(SELECT IdentityHigh FROM AppliedBatches WHERE AppliedDate < ? "
                       "ORDER BY AppliedDate LIMIT %1)")
            .arg(kClearChunk),
        {FieldValue(before), FieldValue(before)});
    for (int chunk = 0; chunk < kClearChunksPerPass; ++chunk) {
        int rows = 0;
        if (!conn.exec(clear, &rows) || rows < kClearChunk)
            break;
    }
}

void SetLifetime(int seconds)
{
    lifetimeSeconds.store(seconds);
    const std::lock_guard lock(passMutex);
    lastPass.clear();
}

} // namespace quorvane::core::applied_batches
