#pragma once

#include "core/data/recordset.h"
#include "core/data/sql_statement.h"

#include <QString>
#include <optional>

namespace quorvane::core
{
struct SessionState;
}

namespace quorvane::contacts
{

// The one subject of every transfer log row: these FollowUps rows never show as follow-ups.
inline constexpr char kTransferLogSubject[] = "2002-01-01 12:00:00 Téléchargements";

// A version of a document as its log row names it.
struct DocumentVersion {
    QString storedName;
    qint64 size = 0;
    QString includedFileName;
};

// How the newest-version query ended.
struct NewestVersion {
    bool queried = false; // false: every attempt failed, nothing is known
    std::optional<DocumentVersion> version;
};

// The transfer log of one document contact: its FollowUps rows, which are also its versions.
// Every call goes through the data road with CurrentWindowName as its label.
class DocumentLog
{
public:
    explicit DocumentLog(core::SessionState& session) : s_(session) {}

    // The flagged row written last.
    NewestVersion newest(const QString& contactNumber);
    // An upload: the flags of the document's rows cleared and the new flagged row, one batch.
    bool logUpload(const QString& contactNumber, const DocumentVersion& sent);
    // A download of the newest version: a flagged row that repeats it.
    bool logDownload(const QString& contactNumber, const DocumentVersion& received);
    // A fetch from the log window: an unflagged row, never a version.
    bool logFetch(const QString& contactNumber, const DocumentVersion& fetched);
    // Every row of the document, newest first.
    std::optional<core::Recordset> rows(const QString& contactNumber);

    // The statements, for a test that reads them without a database.
    core::SqlStatement newestQuery(const QString& contactNumber) const;
    core::SqlStatement rowsQuery(const QString& contactNumber) const;
    core::SqlStatement clearFlags(const QString& contactNumber) const;
    core::SqlStatement insertRow(const QString& contactNumber, const QString& status,
                                 const DocumentVersion& v, bool flagged, const QString& when) const;

private:
    bool insert(const QString& contactNumber, const QString& status, const DocumentVersion& v,
                bool flagged, bool clearFirst);

    core::SessionState& s_;
};

} // namespace quorvane::contacts
