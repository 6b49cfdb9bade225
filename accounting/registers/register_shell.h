#pragma once

#include "core/data/sql_statement.h"
#include "core/ui/column_spec.h"
#include "core/values/bilingual_text.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QComboBox;
class QLabel;
class QTableView;

namespace quorvane::core
{
class ModuleWindow;
class RecordsetModel;
struct SessionState;
} // namespace quorvane::core

namespace quorvane::accounting
{

// The invoice and cheque windows share one shell: what differs between the twins is held here.
enum class RegisterKind { Invoices, Cheques };

struct RegisterTraits {
    QString windowName;       // CurrentWindowName at each activation
    int contactTypeRight = 0; // the contact-type bit that admits a type
    core::BilingualText cancelCaption;
    core::BilingualText eraseCaption;
    core::BilingualText noRightMessage;
    // Entries back from the last period selected at the first activation.
    int periodOffset = 0;
};
const RegisterTraits& Traits(RegisterKind kind);

// One contact type the user may work on: its display name (with a leading blank, as the list
// shows it) and its French name as stored in Contacts.ContactType.
struct AllowedType {
    QString display;
    QString french;
};
QList<AllowedType> AllowedContactTypes(const core::SessionState& session, RegisterKind kind);

// "yyyy-mm  Name" for every month from January 1990 to the month of `today`.
QStringList PeriodEntries(const QDate& today, const QString& uiLanguage);
// "yyyy-mm-dd  Name", the last day of each of the same months.
QStringList MonthEndEntries(const QDate& today, const QString& uiLanguage);

// The branch list: empty without branches; the user's branch alone for a user held to it
// (asksServer false); else "Toutes"/"All" followed by the branches the server lists.
struct BranchList {
    bool shown = false;
    bool asksServer = false;
    QStringList entries;
    int selected = -1;
};
BranchList BranchListStart(const core::SessionState& session);
void FillBranches(BranchList& list, const QStringList& numbers, const QString& sessionBranch);
// The branch list of the first activation, asking the server for the team's branches when the
// user is not held to one (a failed call leaves "Toutes"/"All" alone).
BranchList ReadBranchList(core::SessionState& session);
// The branch a list query is held to: empty for none.
QString BranchCondition(const BranchList& list, int chosen, const QString& sessionBranch);

// The register's condition on the contact type: only the allowed types, none when there is none.
void AddTypeCondition(core::SqlStatement& st, const QStringList& allowedFrench);
// The condition on the branch; none for an empty branch.
void AddBranchCondition(core::SqlStatement& st, const QString& branch);

// ---- The save question before the search replaces a shown document ----

// What the search asks of the document on screen before the list replaces it.
struct ShownDocument {
    // The status label, read again after the save.
    std::function<QString()> statusCaption;
    int lineCount = 0;
    bool anyLineMarked = false;
    // Asked only when no line is marked, and never of a document without lines.
    std::function<bool()> headerChanged;
    std::function<void()> save;
    // Read after the save: still not stored (a refusal or a failed save keeps the edits).
    std::function<bool()> stillUnsaved;
};
// An incomplete or to-issue document with lines and a marked line or a changed header.
bool CountsAsChanged(const ShownDocument& d);
// "Voulez-vous mémoriser vos changements ?" for a changed document of an activated window; Yes
// saves. False when the search must stop and leave the document shown: it is still incomplete,
// or its save did not store it.
bool GoesOnAfterSaveQuestion(const ShownDocument& d, bool activated, const QString& uiLanguage);

// ---- What both windows show alike ----

// The register grid's last columns: the contact's own number, the branch when the team has
// branches, and the contact's name.
QList<core::ColumnSpec> ContactColumns(const core::SessionState& session,
                                       const core::BilingualText& numberCaption);
// The grid laid out anew with the columns; the sorted heading red ascending, blue descending.
void LayOutRegisterGrid(core::RecordsetModel& model, QTableView& view,
                        QList<core::ColumnSpec> specs);
// The branch list and its label, shown only when the team has branches.
void ShowBranches(QComboBox& list, QLabel& label, const BranchList& branches);
// The allowed contact types, the first one selected.
void ShowAllowedTypes(QComboBox& list, const QList<AllowedType>& types);
// The main menu's entry check: the no-right message and the window closed when no contact type
// is allowed.
void RefuseWithoutTypes(core::ModuleWindow& window, const QComboBox& types, RegisterKind kind);

} // namespace quorvane::accounting
