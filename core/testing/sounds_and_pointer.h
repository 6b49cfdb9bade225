// What a window plays and how the pointer stands while it works: the sounds are recorded by a
// stand-in desktop (their files laid in the program folder, as a missing one is skipped), and a
// data road notes whether the hourglass showed at each call that reached the database.
#pragma once

#include "core/testing/forwarding_data_server.h"
#include "core/values/deployment_settings.h"
#include "core/values/messages.h"
#include "core/values/platform.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStringList>
#include <memory>

namespace quorvane::core::testing
{

class RecordedSounds
{
public:
    RecordedSounds()
    {
        for (const char* name : {kSoundDefault, kSoundExclamation, kSoundQuestion}) {
            QFile f(ProgramPath(QString::fromLatin1(name)));
            if (!f.exists() && f.open(QIODevice::WriteOnly))
                f.write("RIFF");
        }
        auto platform = std::make_unique<Recorder>();
        recorder_ = platform.get();
        InstallPlatform(std::move(platform));
    }
    ~RecordedSounds() { InstallPlatform(nullptr); }
    RecordedSounds(const RecordedSounds&) = delete;
    RecordedSounds& operator=(const RecordedSounds&) = delete;

    // The file names played since the last clear, in order.
    QStringList played() const { return recorder_->played; }
    void clear() { recorder_->played.clear(); }

private:
    class Recorder : public Platform
    {
    public:
        MsgAnswer showMessageBox(const MessageRequest&) override { return MsgAnswer::Ok; }
        void playSound(const QString& path) override { played << QFileInfo(path).fileName(); }
        void restorePointer() override {}
        QStringList played;
    };
    Recorder* recorder_ = nullptr;
};

// Notes, at each call, whether the hourglass pointer is shown.
class PointerWatchingRoad : public ForwardingDataServer
{
public:
    using ForwardingDataServer::ForwardingDataServer;
    int ExecuteBatch(const SessionState& s, const SqlBatch& b, int& ms, const QString& c,
                     QString& debug) override
    {
        note();
        return ForwardingDataServer::ExecuteBatch(s, b, ms, c, debug);
    }
    int ExecuteSQL(const QString& sql, int& ms, const QString& c, QString& debug) override
    {
        note();
        return ForwardingDataServer::ExecuteSQL(sql, ms, c, debug);
    }
    std::optional<Recordset> ReturnRs(const QString& sql, int& ms, const QString& c,
                                      QString& debug) override
    {
        note();
        return ForwardingDataServer::ReturnRs(sql, ms, c, debug);
    }
    std::optional<Recordset> ExecSQLReturnRs(const QString& exec, const QString& query, int& ms,
                                             const QString& c, QString& debug) override
    {
        note();
        return ForwardingDataServer::ExecSQLReturnRs(exec, query, ms, c, debug);
    }
    QDateTime ReturnTwoRs(const QString& a, const QString& b, std::optional<Recordset>& ra,
                          std::optional<Recordset>& rb, int& ms, const QString& c,
                          QString& debug) override
    {
        note();
        return ForwardingDataServer::ReturnTwoRs(a, b, ra, rb, ms, c, debug);
    }
    // One entry a call: true when the hourglass showed.
    QList<bool> busyAtCalls;

private:
    void note()
    {
        const QCursor* c = QGuiApplication::overrideCursor();
        busyAtCalls << (c && c->shape() == Qt::WaitCursor);
    }
};

} // namespace quorvane::core::testing
