#include "core/data/server_call.h"

#include "core/data/data_server_identity.h"
#include "core/data/pending_save.h"
#include "core/data/request_envelope.h"
#include "core/data/sql_data_server_applied.h"
#include "core/values/messages.h"
#include "core/values/session_state.h"
#include "core/values/tick_counter.h"

#include "core/values/platform.h"
#include <chrono>
#include <cmath>
#include <optional>
#include <thread>

namespace quorvane::core
{

namespace
{
QString CertificateMessage(const QString& causeFr, const QString& causeEn)
{
    return BilingualMessage(
        QStringLiteral("Le certificat du service de données n'est pas reconnu : %1. Vérifiez le "
                       "réglage DataServiceCertificate de ce poste.")
            .arg(causeFr),
        QStringLiteral("The data service's certificate is not trusted: %1. Check this "
                       "computer's DataServiceCertificate setting.")
            .arg(causeEn));
}

QString RefusalMessage(RequestRefused::Why why, const QString& detail)
{
    switch (why) {
    case RequestRefused::Why::CertificateUnknownAuthority:
        return CertificateMessage(
            QStringLiteral("il n'est signé par aucune autorité que ce poste reconnaît"),
            QStringLiteral("it is signed by no authority this computer trusts"));
    case RequestRefused::Why::CertificateOtherHost:
        return CertificateMessage(QStringLiteral("il a été fait pour un autre nom de serveur"),
                                  QStringLiteral("it was made for another server name"));
    case RequestRefused::Why::CertificateExpired:
        return CertificateMessage(QStringLiteral("il n'est plus valide"),
                                  QStringLiteral("it is no longer valid"));
    case RequestRefused::Why::CertificateRefused:
        return CertificateMessage(detail, detail);
    case RequestRefused::Why::TooLarge:
        return BilingualMessage(
            QStringLiteral("Cette demande est plus grande que ce que le service de données "
                           "accepte. Veuillez raccourcir le texte, puis essayez à nouveau."),
            QStringLiteral("This request is larger than the data service accepts. Please "
                           "shorten the text, then try again."));
    case RequestRefused::Why::OtherRelease:
        return BilingualMessage(
            QStringLiteral("Le service de données n'est pas de la même version que ce "
                           "programme. Veuillez installer la même version des deux."),
            QStringLiteral("The data service is not of the same release as this program. "
                           "Please install the same release of both."));
    case RequestRefused::Why::Unreadable:
        break;
    }
    return BilingualMessage(
        QStringLiteral("Le service de données n'a pas pu lire cette demande. Cette opération "
                       "est abandonnée."),
        QStringLiteral("The data service could not read this request. This operation has been "
                       "abandoned."));
}

// The engine's code in an answer's error text ("SQLno = n ErrorNo = code, ErrorMsg = text").
QString ErrorCode(const QString& debugInfo)
{
    const qsizetype at = debugInfo.indexOf(QLatin1String("ErrorNo = "));
    if (at < 0)
        return {};
    const qsizetype from = at + 10;
    const qsizetype comma = debugInfo.indexOf(QLatin1Char(','), from);
    return debugInfo.mid(from, comma < 0 ? -1 : comma - from).trimmed();
}

QString ErrorMessage(const QString& debugInfo)
{
    const qsizetype at = debugInfo.indexOf(QLatin1String("ErrorMsg = "));
    const QString text = at < 0 ? debugInfo : debugInfo.mid(at + 11);
    return text.section(QLatin1Char('\n'), 0, 0).trimmed().left(300);
}

// The growing wait before a transport failure is tried again: a service or a database that
// restarts has a few seconds to come back within the repeats.
int TransportWaitMs(int repeat)
{
    return std::min(1000, 50 << std::min(repeat, 5));
}
} // namespace

bool FailureARetryCanMend(const QString& debugInfo)
{
    const QString code = ErrorCode(debugInfo);
    // Our own failures of the link or the open ("-1", no code at all), and the engine's: the
    // connection's (class 08), a server stopping or starting, too many connections, and the
    // transactions an engine ends so that another can go on (deadlock, serialisation).
    if (code.isEmpty() || code == QLatin1String("-1"))
        return true;
    if (code.size() == 5 && !code.front().isDigit())
        return false;
    if (code.startsWith(QLatin1String("08")) || code.startsWith(QLatin1String("57P")))
        return true;
    return code == QLatin1String("40001") || code == QLatin1String("40P01") ||
           code == QLatin1String("53300") ||
           code == QLatin1String(applied_batches::kEarlierSendingCode);
}

bool FailureIsLockWait(const QString& debugInfo)
{
    return applied_batches::IsLockWait(ErrorCode(debugInfo));
}

namespace
{
void ShowLockWait()
{
    ShowMessage(BilingualMessage(QStringLiteral("Ces données sont utilisées par un autre usager; "
                                                "veuillez essayer à nouveau dans un instant."),
                                 QStringLiteral("The data is in use by another user; please try "
                                                "again in a moment.")),
                MsgIcon::Warning, MsgButtons::Ok, QString::fromLatin1(kSoundExclamation));
}

void ShowStatementFailure(const QString& debugInfo)
{
    const QString why = ErrorMessage(debugInfo);
    ShowMessage(BilingualMessage(
                    QStringLiteral("Le serveur n'a pas pu faire cette opération, qui est "
                                   "abandonnée : %1")
                        .arg(why),
                    QStringLiteral("The server could not carry out this operation, which has been "
                                   "abandoned: %1")
                        .arg(why)),
                MsgIcon::Critical, MsgButtons::Ok, QString::fromLatin1(kSoundExclamation));
}
} // namespace

ServerCallRetry::ServerCallRetry(SessionState& session, const QString& step) : session_(session)
{
    label_ = session.CurrentWindowName;
    if (!step.isEmpty())
        label_ += QLatin1Char(' ') + step;
}

template <typename Op> void ServerCallRetry::run(Op&& op)
{
    int elapsed = -2;
    QString label = label_;
    int transportRepeats = 0;
    QString transportError;
    bool uncarriable = false;
    std::optional<RequestRefused::Why> refused;
    QString refusedDetail;
    for (int attempt = 1; attempt <= session_.MaxRetries && !uncarriable; ++attempt) {
        for (;;) {
            try {
                if (!session_.dataServer)
                    throw TransportError("there is no data-access object");
                op(elapsed, label);
                break;
            } catch (const RequestRefused& e) {
                label = QStringLiteral("ErrorNo = -1, ErrorMsg = The request was refused: %1")
                            .arg(QString::fromUtf8(e.what()));
                elapsed = -2;
                uncarriable = true;
                refused = e.why();
                refusedDetail = QString::fromUtf8(e.what());
                break;
            } catch (const UncarriableText& e) {
                // The same text would fail the same way on every attempt.
                label = QStringLiteral("ErrorNo = -1, ErrorMsg = The request cannot be sent: %1")
                            .arg(QString::fromUtf8(e.what()));
                elapsed = -2;
                uncarriable = true;
                break;
            } catch (const std::exception& e) {
                // The call raised instead of answering: the label stays as it was.
                elapsed = -2;
                transportError =
                    QStringLiteral("ErrorNo = -1, ErrorMsg = %1").arg(QString::fromUtf8(e.what()));
                if (++transportRepeats > kMaxTransportRepeats)
                    break;
                ConnectionLost(session_);
                // A link that failed may come back; a missing object will not.
                if (session_.dataServer)
                    std::this_thread::sleep_for(
                        std::chrono::milliseconds(TransportWaitMs(transportRepeats)));
            }
        }
        if (label == QLatin1String("OK") || uncarriable || transportRepeats > kMaxTransportRepeats)
            break;
        if (final_ && final_(label))
            break;
        // A statement the engine refused (a constraint, a value it cannot store, a lock limit)
        // would be refused again: it is told once, as what it is, not as a broken connection.
        if (!FailureARetryCanMend(label)) {
            if (FailureIsLockWait(label))
                ShowLockWait();
            else
                ShowStatementFailure(label);
            break;
        }
        ConnectionLost(session_);
    }
    if (refused) {
        ShowMessage(RefusalMessage(*refused, refusedDetail), MsgIcon::Critical, MsgButtons::Ok,
                    QString::fromLatin1(kSoundExclamation));
    } else if (uncarriable) {
        ShowMessage(
            BilingualMessage(
                QStringLiteral("Cette demande contient un caractère qui ne peut pas être transmis "
                               "au serveur. Veuillez corriger le texte, puis essayez à nouveau."),
                QStringLiteral("This request holds a character that cannot be sent to the server. "
                               "Please correct the text, then try again.")),
            MsgIcon::Critical, MsgButtons::Ok, QString::fromLatin1(kSoundExclamation));
    } else if (transportRepeats > kMaxTransportRepeats) {
        ShowMessage(
            BilingualMessage(
                QStringLiteral(
                    "Le serveur Quorvane ne répond pas. Cette opération est abandonnée."),
                QStringLiteral(
                    "The Quorvane server does not answer. This operation has been abandoned.")),
            MsgIcon::Critical, MsgButtons::Ok, QString::fromLatin1(kSoundExclamation));
    }
    finish(elapsed, label, transportRepeats > kMaxTransportRepeats, transportError);
    // Without an answer, or with one that a retry could have mended, nothing says whether the
    // work was stored; a refusal or an unreadable request says it was not.
    status_.outcomeUnknown = !status_.ok && !uncarriable &&
                             (transportRepeats > kMaxTransportRepeats ||
                              (FailureARetryCanMend(label) && !(final_ && final_(label))));
}

void ServerCallRetry::finish(int elapsed, const QString& label, bool transportGivenUp,
                             const QString& transportError)
{
    status_.ok = label == QLatin1String("OK") && !transportGivenUp;
    status_.debugInfo = transportGivenUp ? transportError : label;
    status_.elapsedMs = status_.ok ? elapsed : -2;
    session_.CumulativeServerMs += status_.elapsedMs;
    session_.TimingCaption = TimingCaption(status_.elapsedMs, session_.CumulativeServerMs);
    if (session_.timingCaptionSink)
        session_.timingCaptionSink(session_.TimingCaption);
}

int ServerCallRetry::ExecuteSQL(const SqlBatch& batch)
{
    return ExecuteSQL(batch, BatchIdentity::generate());
}

int ServerCallRetry::ExecuteSQL(const SqlBatch& batch, const BatchIdentity& identity)
{
    int result = -2;
    // One identity for every attempt: a batch that committed but whose answer was lost is not
    // applied a second time.
    run([&](int& elapsed, QString& label) {
        const BatchIdentityScope scope(identity, nextSendingIsRepeat());
        result = session_.dataServer->ExecuteBatch(session_, batch, elapsed,
                                                   session_.UserContactNumber, label);
    });
    return status_.ok ? result : -2;
}

bool ServerCallRetry::settledBefore(PendingSave& pending)
{
    if (!pending.isPending())
        return true;
    // An editor settles before it builds its batch, as the batch depends on what is stored.
    Q_ASSERT_X(false, "ServerCallRetry", "a save sent while an earlier one is still pending");
    const PendingSave::Settled settled = pending.settleFirst(session_, QString());
    if (settled == PendingSave::Settled::NotStored)
        return true;
    finish(-2,
           QStringLiteral("ErrorNo = -1, ErrorMsg = An earlier save of this document was not "
                          "settled; nothing new was sent."),
           false, QString());
    status_.outcomeUnknown = true;
    return false;
}

namespace
{
void TellMayHaveBeenStored(const SessionState& session)
{
    ShowMessage(pending_save_texts::kMayHaveBeenStored.in(session.UiLanguage), MsgIcon::Warning,
                MsgButtons::Ok, QString::fromLatin1(kSoundExclamation));
}
} // namespace

int ServerCallRetry::ExecuteSQL(const SqlBatch& batch, PendingSave& pending)
{
    if (!settledBefore(pending))
        return -2;
    const BatchIdentity identity = pending.beginBatch(batch);
    const int result = ExecuteSQL(batch, identity);
    if (!status_.outcomeUnknown) {
        pending.known();
        return result;
    }
    TellMayHaveBeenStored(session_);
    return -2;
}

std::optional<Recordset> ServerCallRetry::ExecSQLReturnRs(const SqlStatement& command,
                                                          const SqlStatement& query,
                                                          PendingSave& pending)
{
    if (!settledBefore(pending))
        return std::nullopt;
    const BatchIdentity identity = pending.beginCommand(command, query);
    std::optional<Recordset> rows = ExecSQLReturnRs(command, query, identity);
    if (!status_.outcomeUnknown) {
        pending.known();
        return rows;
    }
    TellMayHaveBeenStored(session_);
    return std::nullopt;
}

QString ServerCallRetry::GetNextTransactionNumber(const QString& letter, const QString& team)
{
    QString result;
    const BatchIdentity identity = BatchIdentity::generate();
    run([&](int& elapsed, QString& label) {
        const BatchIdentityScope scope(identity, nextSendingIsRepeat());
        result = session_.dataServer->GetNextTransactionNumber(
            PackSQL(session_, SqlStatement(letter + team)), elapsed, session_.UserContactNumber,
            label);
    });
    return status_.ok ? result : QString();
}

std::optional<Recordset> ServerCallRetry::ReturnRs(const SqlStatement& query)
{
    std::optional<Recordset> result;
    run([&](int& elapsed, QString& label) {
        result = session_.dataServer->ReturnQuery(session_, query, elapsed,
                                                  session_.UserContactNumber, label);
    });
    if (!status_.ok)
        return std::nullopt;
    if (result)
        SyncServerClock(session_, *result);
    return result;
}

std::optional<Recordset> ServerCallRetry::ExecSQLReturnRs(const SqlStatement& command,
                                                          const SqlStatement& query)
{
    return ExecSQLReturnRs(command, query, BatchIdentity::generate());
}

std::optional<Recordset> ServerCallRetry::ExecSQLReturnRs(const SqlStatement& command,
                                                          const SqlStatement& query,
                                                          const BatchIdentity& identity)
{
    std::optional<Recordset> result;
    // Once the command has committed, a new attempt only reads: committed work is not repeated.
    bool committed = false;
    run([&](int& elapsed, QString& label) {
        const BatchIdentityScope scope(identity, nextSendingIsRepeat());
        result = session_.dataServer->ExecSQLReturnRs(
            PackSQL(session_, committed ? SqlStatement() : command), PackSQL(session_, query),
            elapsed, session_.UserContactNumber, label);
        committed = committed || session_.dataServer->LastCommandCommitted();
    });
    if (!status_.ok)
        return std::nullopt;
    if (result)
        SyncServerClock(session_, *result);
    return result;
}

QDateTime ServerCallRetry::ReturnTwoRs(const SqlStatement& query1, const SqlStatement& query2,
                                       std::optional<Recordset>& rs1, std::optional<Recordset>& rs2)
{
    QDateTime result = ZeroDateTime();
    run([&](int& elapsed, QString& label) {
        result =
            session_.dataServer->ReturnTwoRs(PackSQL(session_, query1), PackSQL(session_, query2),
                                             rs1, rs2, elapsed, session_.UserContactNumber, label);
    });
    return result;
}

void ConnectionLost(SessionState& session)
{
    CurrentPlatform().restorePointer();
    const QString sound = QString::fromLatin1(kSoundExclamation);
    bool soundPlayed = false;
    const auto ask = [&](const QString& fr, const QString& en, MsgIcon icon, MsgButtons buttons) {
        const MsgAnswer a =
            ShowMessage(session.tr(fr, en), icon, buttons, soundPlayed ? QString() : sound);
        soundPlayed = true;
        return a;
    };
    if (session.ConnectionMode == QLatin1String("NET")) {
        const QString aFr =
            QStringLiteral("Votre connection au serveur Quorvane a été rompue. Est-ce que votre "
                           "connection jusqu'à l'Internet fonctionne encore?");
        const QString aEn = QStringLiteral("Your connection to the Quorvane server has been "
                                           "broken. Is your Internet connection still working?");
        const QString bFr = QStringLiteral(
            "Pouvez-vous rétablir votre connection jusqu'à l'Internet? Si Oui, veuillez rétablir "
            "cette connection maintenant. Si Non, Quorvane terminera.");
        const QString bEn =
            QStringLiteral("Can you re-establish your connection to the Internet? If you can, "
                           "please do it now. If you cannot, Quorvane will end.");
        const QString cFr =
            QStringLiteral("Est-ce que votre connection à l'Internet fonctionne maintenant?");
        const QString cEn = QStringLiteral("Is you Internet connection now working?");
        if (ask(aFr, aEn, MsgIcon::Critical, MsgButtons::YesNo) != MsgAnswer::Yes) {
            // The user may go back and forth between B and C; the program ends on a No to B.
            // After kMaxInternetQuestions turns the dialog goes on to D all the same, so
            // that the prompts cannot repeat without end.
            constexpr int kMaxInternetQuestions = 10;
            for (int turn = 0; turn < kMaxInternetQuestions; ++turn) {
                if (ask(bFr, bEn, MsgIcon::Critical, MsgButtons::YesNo) != MsgAnswer::Yes)
                    EndProgram(0);
                if (ask(cFr, cEn, MsgIcon::Critical, MsgButtons::YesNo) == MsgAnswer::Yes)
                    break;
            }
        }
    }
    const MsgAnswer d = ask(
        QStringLiteral("Votre connection au serveur Quorvane a été rompue. Quorvane va essayer de "
                       "rétablir cette connection. Choisissez 'Annuler' pour quitter Quorvane."),
        QStringLiteral("Your connection to the Quorvane server has been broken. Quorvane will try "
                       "to re-establish this connection. Click on 'Cancel' to exit Quorvane."),
        MsgIcon::Warning, MsgButtons::OkCancel);
    if (d != MsgAnswer::Ok)
        EndProgram(0);
}

QDateTime ServerNow(const SessionState& session)
{
    const qint64 ms = TicksBetween(session.ServerClockTick, TickCount());
    const qint64 seconds = (ms + 500) / 1000;
    return session.ServerClockBase.addSecs(seconds);
}

void SyncServerClock(SessionState& session, const QDateTime& serverTime)
{
    if (!serverTime.isValid())
        return;
    session.ServerClockBase = serverTime;
    session.ServerClockTick = TickCount();
}

void SyncServerClock(SessionState& session, const Recordset& rs)
{
    const int col = rs.columnIndex(QStringLiteral("ServerConnectTime"));
    if (col < 0 || rs.isEmpty())
        return;
    const FieldValue& v = rs.value(0, col);
    QDateTime t = v.isDateTime() ? v.dateTime()
                                 : QDateTime::fromString(v.toText().left(19),
                                                         QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    SyncServerClock(session, t);
}

QString TimingCaption(int elapsedMs, qint32 cumulativeMs)
{
    return QStringLiteral("Server = %1 ms, Cumul = %2 ms").arg(elapsedMs).arg(cumulativeMs);
}

} // namespace quorvane::core
