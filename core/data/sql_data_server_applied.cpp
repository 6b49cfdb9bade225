#include "core/data/sql_data_server_applied.h"

#include "core/data/insert.h"
#include "core/data/sql_dialect.h"
#include "core/data/upgrade_context.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>

namespace quorvane::core::applied_batches
{

namespace
{

constexpr int kDefaultLifetimeSeconds = 2 * 24 * 3600;
// A pass clears the records in 2^bits slices of the identities' range.
constexpr int kClearSliceBits = 6;
constexpr auto kClearEvery = std::chrono::minutes(5);

std::atomic<int> lifetimeSeconds{kDefaultLifetimeSeconds};
std::mutex passMutex;
// When each database was last cleared by this process.
std::map<std::string, std::chrono::steady_clock::time_point> lastPass;

// The one thread that runs the clearing passes, in the order they were asked for.
class Clearer
{
public:
    ~Clearer()
    {
        std::thread thread;
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
            thread = std::move(thread_);
            wake_.notify_all();
        }
        if (thread.joinable())
            thread.join();
    }

    void add(std::function<void()> pass)
    {
        std::lock_guard lock(mutex_);
        if (stopping_)
            return;
        if (!thread_.joinable()) {
            try {
                thread_ = std::thread([this] { run(); });
            } catch (const std::system_error&) {
                // No thread to be had: this pass is skipped, the next one is tried again.
                return;
            }
        }
        passes_.push_back(std::move(pass));
        ++asked_;
        wake_.notify_all();
    }

    bool waitIdle(int timeoutMs)
    {
        std::unique_lock lock(mutex_);
        const std::uint64_t target = asked_;
        return done_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
            return ran_ >= target || stopping_;
        }) && ran_ >= target;
    }

    bool stopping() const { return stopping_.load(); }

private:
    void run()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stopping_ || !passes_.empty(); });
            if (stopping_)
                return;
            std::function<void()> pass = std::move(passes_.front());
            passes_.pop_front();
            lock.unlock();
            pass();
            pass = nullptr;
            lock.lock();
            ++ran_;
            done_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<std::function<void()>> passes_;
    std::uint64_t asked_ = 0;
    std::uint64_t ran_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

Clearer& clearer()
{
    static Clearer c;
    return c;
}

qint64 half(const BatchIdentity& identity, int which)
{
    qint64 v = 0;
    std::memcpy(&v, identity.bytes().constData() + which * 8, sizeof v);
    return v;
}

// The database server's clock, lifetime seconds ago, in the records' form; empty when the
// clock could not be read. Every desktop and service that shares a database stamps and clears
// its records by that one clock, so that a computer whose own clock is off neither clears
// another's records early nor keeps its own for ever.
QString serverStampBefore(EngineConnection& conn, qint64 seconds)
{
    Recordset rs;
    if (!conn.query(SqlStatement(QStringLiteral("SELECT quor_now() AS N")), rs) || rs.isEmpty())
        return {};
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    // Read as UTC so that the subtraction knows no summer time.
    QDateTime now = QDateTime::fromString(rs.value(0, 0).toText().left(19), format);
    if (!now.isValid())
        return {};
    now.setTimeSpec(Qt::UTC);
    return now.addSecs(-seconds).toString(format);
}

TableDecl declaration(const QString& name)
{
    // Keyed on the identity and nothing else: recording a call writes one tree. Clearing by
    // age needs no index of its own, as it goes through the key in slices.
    TableDecl t{name,
                {Int(QStringLiteral("IdentityHigh")), Int(QStringLiteral("IdentityLow")),
                 Int(QStringLiteral("BatchDigest")), Int(QStringLiteral("Outcome")),
                 Txt(QStringLiteral("OutcomeText"), 50), Stamp(QStringLiteral("AppliedDate"))},
                {}};
    t.primaryKey = {QStringLiteral("IdentityHigh"), QStringLiteral("IdentityLow")};
    return t;
}

// Databases whose record had a row number and indexes of its own: the records are moved to
// the keyed table.
bool rekey(UpgradeContext& context)
{
    const QString moved = QStringLiteral("AppliedBatchesKeyed");
    const QString columns =
        QStringLiteral("IdentityHigh, IdentityLow, BatchDigest, Outcome, OutcomeText, AppliedDate");
    return context.exec(SqlStatement(QStringLiteral("DROP TABLE IF EXISTS ") + moved)) &&
           context.exec(
               SqlStatement(sql_dialect::createTableSql(context.engine(), declaration(moved)))) &&
           context.exec(SqlStatement(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3")
                                         .arg(moved, columns, QString::fromLatin1(kTable)))) &&
           context.exec(
               SqlStatement(QStringLiteral("DROP TABLE ") + QString::fromLatin1(kTable))) &&
           context.exec(SqlStatement(QStringLiteral("ALTER TABLE %1 RENAME TO %2")
                                         .arg(moved, QString::fromLatin1(kTable))));
}

} // namespace

void Declare(Schema& schema)
{
    schema.add(declaration(QString::fromLatin1(kTable)));
    schema.addStep(
        {40, QStringLiteral("The record of applied calls is keyed on their identity"), {}, rekey});
}

bool IsLockWait(const QString& code)
{
    return code == QLatin1String("55P03") || code == QLatin1String("5") ||
           code == QLatin1String("6");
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
    // Stamped by the database server's clock, in the statement itself.
    SqlStatement s = core::Insert(QString::fromLatin1(kTable))
                         .value(QStringLiteral("IdentityHigh"), half(identity, 0))
                         .value(QStringLiteral("IdentityLow"), half(identity, 1))
                         .value(QStringLiteral("BatchDigest"), digest)
                         .value(QStringLiteral("Outcome"), outcome)
                         .value(QStringLiteral("OutcomeText"), outcomeText)
                         .value(QStringLiteral("AppliedDate"), QString())
                         .statement();
    const qsizetype last = s.text.lastIndexOf(QLatin1Char('?'));
    s.text.replace(last, 1, QStringLiteral("quor_now()"));
    s.params.removeLast();
    return s;
}

bool ClearingDue(const std::string& databaseKey)
{
    const auto now = std::chrono::steady_clock::now();
    const std::lock_guard lock(passMutex);
    auto [it, first] = lastPass.try_emplace(databaseKey, now);
    if (!first && now - it->second < kClearEvery)
        return false;
    it->second = now;
    return true;
}

void ClearOld(EngineConnection& conn)
{
    const QString before = serverStampBefore(conn, lifetimeSeconds.load());
    if (before.isEmpty())
        return;
    // The identities are random: a slice of their range holds a like share of the records, and
    // each slice is a short transaction of its own.
    const SqlStatement clear(
        QStringLiteral("DELETE FROM AppliedBatches WHERE IdentityHigh >= ? AND IdentityHigh <= ? "
                       "AND AppliedDate < ?"));
    constexpr quint64 kSlice = quint64(1) << (64 - kClearSliceBits);
    for (quint64 slice = 0; slice < (quint64(1) << kClearSliceBits); ++slice) {
        SqlStatement s = clear;
        const quint64 first = slice * kSlice;
        s.params = {FieldValue(qint64(first ^ (quint64(1) << 63))),
                    FieldValue(qint64((first + (kSlice - 1)) ^ (quint64(1) << 63))),
                    FieldValue(before)};
        if (clearer().stopping() || !conn.exec(s))
            break;
    }
}

void ClearLater(std::function<void()> pass)
{
    clearer().add(std::move(pass));
}

bool WaitForClearing(int timeoutMs)
{
    return clearer().waitIdle(timeoutMs);
}

int LifetimeSeconds()
{
    return lifetimeSeconds.load();
}

void SetLifetime(int seconds)
{
    lifetimeSeconds.store(seconds);
    const std::lock_guard lock(passMutex);
    lastPass.clear();
}

} // namespace quorvane::core::applied_batches
