#pragma once

#include "core/ui/grid_sort.h"

#include <QDateTime>
#include <QString>

namespace quorvane::contacts
{

// The rules of the transfer log window that need no screen.
namespace ftp_log
{

// "Téléchargements pour le document " / "Uploads and Downloads for document " and the document's
// number: the contact number from position (team length + 13) on.
QString Caption(const QString& team, const QString& contactNumber, const QString& uiLanguage);
// The report's title: the caption, "Télé" at its start written "Tele", the rest cut to 99.
QString ReportTitle(const QString& caption);

// The sort state of the grid: a field and a direction.
struct SortState {
    QString field = QStringLiteral("FollowUpDate");
    bool descending = true;
};
// A heading click on a field: descending when the field is sorted ascending now, else ascending.
SortState HeadingClicked(const SortState& now, const QString& field);
// The keys: the field, then ReferredToName ascending after the date, else LastUpdatedDate
// descending.
core::GridSort SortKeys(const SortState& state);

// The operation as the grid shows it: in French, on a document type, "Envoyer" and "Recevoir".
QString OperationText(const QString& status, const QString& contactType, const QString& uiLanguage);
// "yyyy-mm-dd  hh:mm" of a stored "yyyy-mm-dd hh:nn:ss".
QString DateTimeText(const QString& stored);

// The fetch question for a row.
QString FetchQuestion(const QString& status, const QString& doneBy, const QDateTime& when,
                      const QString& uiLanguage);

} // namespace ftp_log

} // namespace quorvane::contacts
