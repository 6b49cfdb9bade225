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

// Why a document-store entry cannot be stored so that the login reads it back as typed, or
// would name a shared folder that is not there.
enum class DocumentStoreProblem { None, Separator, PasswordTooLong, MissingSharedFolder };
// `savedRoot` is the root as the team holds it: an unchanged root is not checked again, so that
// the other settings can still be saved on a computer that does not reach the share.
DocumentStoreProblem CheckDocumentStore(const TeamSettings& settings,
                                        const QString& savedRoot = QString());
// True when the root names a shared folder (a path, "\\server\share" or a drive letter)
// rather than an FTP site: the document commands then copy files, with no FTP account.
bool IsSharedFolderRoot(const QString& root);
// Database name, "[", root address, "]", user ID, "|", protected password; empty when the name
// or the root is empty, or when an FTP root has no user ID (a shared folder needs none).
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
