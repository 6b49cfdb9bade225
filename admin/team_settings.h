#pragma once

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <array>
#include <optional>

namespace quorvane::core
{
struct SessionState;
}

namespace quorvane::admin
{

// The team's own settings on its QuorParameters row, as the tab "System " edits them.
struct TeamSettings {
    std::array<QString, 3> webRoots;
    QString databaseName;
    QString ftpRootUrl;
    QString ftpUserId;
    // In clear only here and in the session; stored in its protected form.
    QString ftpPassword;
    QDate accountingPeriodEnd;
    QString employerNumber;
    // French name of the branch contact type; empty: no accounts by branch.
    QString branchContactType;
};

// The team's own names of one category and of its types, as the expert mode edits them.
struct TeamNames {
    int category = 0;
    QString categoryName;
    // Slot → typed name.
    QMap<int, QString> typeNames;
};

struct TeamNameRefusal {
    QString current;
    QString typed;
    // The name is a built-in French type name; otherwise another type shows it already.
    bool reserved = false;
};

struct TeamNamesOutcome {
    QList<TeamNameRefusal> refused;
    bool saved = false;
};

// Why a document-store entry cannot be stored so that the login reads it back as typed.
enum class DocumentStoreProblem { None, Separator, PasswordTooLong };
DocumentStoreProblem CheckDocumentStore(const TeamSettings& settings);
// Database name, "[", root address, "]", user ID, "|", protected password; empty when any of
// the first three is empty.
QString ComposeDocumentStore(const TeamSettings& settings);

// Reads and writes the session team's parameter row (by its key and the team filter).
class TeamSettingsStore
{
public:
    explicit TeamSettingsStore(core::SessionState& session) : session_(session) {}
    bool save(const TeamSettings& settings);
    std::optional<TeamSettings> load();
    // The names that changed go to the session at once and to the team's row; a name that
    // another type shows, or a built-in French one, is refused. The row's audit columns are
    // written even when no name changed.
    TeamNamesOutcome saveNames(const TeamNames& names);
    // The saving login's own values follow a successful save.
    static void applyToSession(core::SessionState& session, const TeamSettings& settings);

    // Longest FTP password (UTF-8 bytes) whose protected form the login reads back whole.
    static constexpr int kMaxFtpPasswordBytes = 44;

private:
    core::SessionState& session_;
};

} // namespace quorvane::admin
