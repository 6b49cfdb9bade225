#pragma once

#include "core/data/pending_save.h"
#include "core/data/recordset.h"
#include "time/sheets/expense_cheque.h"
#include "time/sheets/period_totals.h"
#include "time/sheets/sheet_rights.h"
#include "time/sheets/time_entry_store.h"
#include "time/sheets/time_sheet_store.h"
#include "time/time_rules.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

namespace quorvane::core
{
struct SessionState;
}

namespace quorvane::timesheets
{

// One person of the employee list, with the acting user's right on his sheets.
struct EmployeeEntry {
    QString name;
    QString contactNumber;
    QString categories;
    SheetRight right = SheetRight::View;
    // The person's row in the employee recordset.
    int row = -1;
};

// What the screen shows of the window's state; the logic calls it after each change.
class GesTempsScreen
{
public:
    virtual ~GesTempsScreen() = default;
    virtual void showEmployees(const QList<EmployeeEntry>& employees, int chosen) = 0;
    virtual void showActivities(const core::Recordset& activities) = 0;
    virtual void showDay(const core::Recordset& rows, const DayTotals& totals, bool locked,
                         const QString& signedNotice) = 0;
    virtual void showWeek(const core::Recordset& rows, const PeriodTotals& totals,
                          const SheetState& sheet) = 0;
    virtual void setCaption(const QString& caption) = 0;
    // The hourglass pointer on (calls nest: each true is matched by a false).
    virtual void setBusy(bool busy) = 0;
};

// The editor's fields as the save reads them.
struct EditorInput {
    // The activity list's row highlighted, -1 for none.
    int activityRow = -1;
    QString duration;
    QString startHour = QStringLiteral(" ");
    QString startMinute = QStringLiteral(" ");
    bool overtime = false;
    double rate = 1.0;
    QString amount;
    QString description;
    bool tax1 = false;
    bool tax2 = false;
    // Change mode: the chosen entry's RecordID.
    std::optional<qint64> entryID;
    // The activity grid's layout as its columns stand; stored with the entry when it differs
    // from the person's saved one.
    QString activityLayout;
};

// How a save ended: Refused covers both refused input (a message shown, nothing written) and
// a week signed meanwhile; Stored clears the editor, the others keep it.
enum class SaveResult { Stored, Refused, Failed, ReadOnly };

// The time-sheet window's rules: the employee list and rights, the chart's taxes, the day and
// week views, the entry save, erase and reference, and the week's signing and review. It reads
// and writes through the data road and shows through its screen.
class GesTempsFormLogic
{
public:
    GesTempsFormLogic(core::SessionState& session, GesTempsScreen& screen);

    // The first activation: the chart of accounts and the employee list in one request, then
    // the user's own entry. False when the request failed (the lists stay empty).
    bool activate();
    const QList<EmployeeEntry>& employees() const { return employees_; }
    int chosen() const { return chosen_; }
    // Chooses the person by list position and shows the current view again.
    void choose(int index);
    // Another window asks for a person's week; refused (with the message) when the person is
    // not in the list.
    bool showTimeSheet(const QString& contactNumber, const QDate& day);

    QDate selectedDay() const { return selectedDay_; }
    void selectDay(const QDate& day);
    bool weeklySide() const { return weekly_; }

    bool showDay();
    // The day of a row chosen on the weekly side, in the day view.
    bool openDay(const QDate& day);
    bool showWeek();
    // The month of the selected day on the weekly side: its entries and totals, no sheet, so
    // no signing, review or note.
    bool showMonth();
    bool monthlyView() const { return monthly_; }
    bool refreshActivities();
    const core::Recordset& activities() const { return activities_; }
    // The person's saved activity-grid layout (Contacts.FAB), as last read or stored.
    const QString& activityLayoutText() const { return layoutText_; }
    // The activity list's order for its next reading: one of its shown columns, RecordID
    // breaking ties; an unknown column leaves the order as it was.
    void setActivityOrder(const QString& column, bool descending);
    const core::Recordset& viewRows() const { return viewRows_; }
    const SheetState& sheet() const { return sheet_; }
    bool dayLocked() const { return dayLocked_; }
    // The week's or month's totals as last shown.
    const PeriodTotals& periodTotals() const { return weekTotals_; }
    // The schedule switch: schedule rows listed in the views.
    void setWithSchedule(bool on) { withSchedule_ = on; }
    bool withSchedule() const { return withSchedule_; }

    SaveResult save(const EditorInput& input);
    // The editor was emptied or another entry chosen: it no longer holds the entry whose save
    // is pending, which the next save settles as it is.
    void editorMovedOn() { onPendingEntry_ = false; }
    SaveResult erase(qint64 entryID);
    SaveResult saveReference(qint64 entryID, const QString& reference);

    // The week's buttons for the acting user.
    bool canSign() const;
    bool canApprove() const;
    bool canAuthorize() const;

    SaveResult sign();
    SaveResult approve();
    SaveResult authorize();
    SaveResult sendBack();
    SaveResult refuse();
    SaveResult saveNote(const QString& note);

    // The chart of accounts' taxes and bank account.
    const TaxRate& tax1Rate() const { return tax1Rate_; }
    const TaxRate& tax2Rate() const { return tax2Rate_; }
    const QString& tax1Account() const { return tax1Account_; }
    const QString& tax2Account() const { return tax2Account_; }
    const QString& tax1Caption() const { return tax1Caption_; }
    const QString& tax2Caption() const { return tax2Caption_; }
    const QString& bankAccount() const { return bankAccount_; }

    QString dayCaption() const;
    QString weekCaption() const;
    QString monthCaption() const;

private:
    const EmployeeEntry* person() const;
    void readChart(const core::Recordset& chart);
    void readEmployees(const core::Recordset& rows);
    SaveResult reviewWith(ReviewAction action);
    // The week read again and shown; `announced` plays the view's sound under the hourglass, as
    // the view's own command does (a refresh after a review is part of the review's own work).
    bool loadWeek(bool announced);
    bool readOnly() const;
    // Repayment of the person's expenses at approval (4) or authorisation (8).
    int repaymentBits() const;

    core::SessionState& session_;
    GesTempsScreen& screen_;
    core::Recordset employeeRows_;
    QList<EmployeeEntry> employees_;
    int chosen_ = -1;
    QDate selectedDay_;
    bool weekly_ = false;
    bool monthly_ = false;
    core::Recordset activities_;
    QString activitiesFor_;
    QString layoutText_;
    QString activityOrder_ = QStringLiteral("Groups.GroupNumber ASC");
    core::Recordset viewRows_;
    SheetState sheet_;
    PeriodTotals weekTotals_;
    bool dayLocked_ = false;
    bool withSchedule_ = false;
    TaxRate tax1Rate_;
    TaxRate tax2Rate_;
    QString tax1Account_;
    QString tax2Account_;
    QString tax1Caption_;
    QString tax2Caption_;
    QString bankAccount_;
    QHash<QString, QString> accountNames_;
    // The entry save whose answer was lost, settled before the next write; a new entry's day
    // and stamp; whether the editor still holds it, and whether it is known stored with its
    // row still to find.
    core::PendingSave pending_;
    PendingEntry pendingEntry_;
    bool onPendingEntry_ = false;
    bool pendingEntryStored_ = false;
    // The week's signing whose answer was lost.
    core::PendingSave signPending_;
};

} // namespace quorvane::timesheets
