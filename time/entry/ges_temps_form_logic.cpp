/*
 * Drives the time sheet behind the GesTempsScreen it is given: it reads through ServerCallRetry,
 * keeps the answers as state and hands rows, captions and locks to the screen. activate must
 * succeed first, because it fills the tax data and the list of people that person() picks from.
 * The shown view is held by weekly_, monthly_ and selectedDay_, and showDay, loadWeek and
 * showMonth fill viewRows_, with sheet_ and weekTotals_ for the longer periods. save, sign and
 * reviewWith work on that loaded state and then load the view again. A save or signing whose
 * answer was lost stays in pending_ or signPending_ and is settled before the next one goes out.
 */
#include "time/entry/ges_temps_form_logic.h"

#include "core/data/row_reader.h"
#include "core/data/server_call.h"
#include "core/ui/acting_role.h"
#include "core/values/messages.h"
#include "core/values/platform.h"
#include "core/values/rights_string.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"
#include "time/entry/ges_temps_activity_grid.h"
#include "time/entry/ges_temps_form_texts.h"

#include <QLocale>
#include <optional>

namespace quorvane::timesheets
{

using core::FieldValue;
using core::MsgAnswer;
using core::MsgButtons;
using core::MsgIcon;
using core::RowReader;
using core::SqlStatement;
using T = GesTempsText;

namespace
{

const char* const kSoundDefault = "Vovuvi Default.wav";
const char* const kSoundExclamation = "Vovuvi exclamation.wav";

// Shows a critical message with an OK button. The exclamation sound is the default; a null pointer
// hands ShowMessage an empty sound name instead, as save does for an activity the person may not
// use.
void refuseWith(GesTempsText text, const char* sound = kSoundExclamation)
{
    core::ShowMessage(GesTempsTextOf(text), MsgIcon::Critical, MsgButtons::Ok,
                      sound ? QString::fromLatin1(sound) : QString());
}

QString dayText(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// The columns of the employee list: the user's row and his card's, never the password form.
const char* const kEmployeeQuery =
    "SELECT Employes.UserID, Employes.eContactNumber, Employes.eFirstName, "
    "Employes.eContactName, Employes.Succursale, Employes.ActivityCategories, "
    "Employes.TimeSheetViewers, Employes.Permissions, Contacts.YesNo1, Contacts.YesNo2, "
    "Contacts.YesNo3, Contacts.AddressA, Contacts.AddressB, Contacts.AddressC, Contacts.State, "
    "Contacts.Postal_Code, Contacts.Country, Contacts.Phone, Contacts.Langue, Contacts.NoTransit, "
    "Contacts.NoFolio, Contacts.Dollar1, Contacts.Dollar2, Contacts.Dollar3, Contacts.Dollar4, "
    "Contacts.Dollar5, Contacts.Dollar6 FROM Employes LEFT JOIN Contacts ON "
    "Employes.eContactNumber = Contacts.ContactNumber AND Contacts.NoOrganisme = "
    "Employes.NoOrganisme WHERE Employes.NoOrganisme = ?";

// The hourglass pointer for as long as the work of a command lasts.
class HourglassWhile
{
public:
    explicit HourglassWhile(GesTempsScreen& screen) : screen_(screen) { screen_.setBusy(true); }
    ~HourglassWhile() { screen_.setBusy(false); }
    // Copying is barred because the destructor of a copy would switch the busy state off while the
    // first object is still at work.
    HourglassWhile(const HourglassWhile&) = delete;
    HourglassWhile& operator=(const HourglassWhile&) = delete;

private:
    GesTempsScreen& screen_;
};

} // namespace

GesTempsFormLogic::GesTempsFormLogic(core::SessionState& session, GesTempsScreen& screen)
    : session_(session), screen_(screen)
{
}

// Tells whether the user is the READONLY account, in upper or lower case, and shows the notice
// itself when he is. The writing commands call it once, before anything else, so the caller needs
// no message of its own.
bool GesTempsFormLogic::readOnly() const
{
    if (session_.CurrentUserID.compare(QLatin1String("READONLY"), Qt::CaseInsensitive) != 0)
        return false;
    core::ShowReadOnlyNotice();
    return true;
}

// Loads the chart of accounts and the list of people in one server call, then shows the list. On
// failure it returns false before readChart or readEmployees runs, so the data of an earlier
// activation stays in place.
bool GesTempsFormLogic::activate()
{
    // Gives the form a day even if the call below fails. It is set a second time after the answer,
    // because the server clock may then have been corrected and the date with it.
    selectedDay_ = core::ServerNow(session_).date();
    const bool flag = HasTimeSheetViewingFlag(session_.UserPermissions);
    const SqlStatement chart(
        QStringLiteral("SELECT PostesGL.*, quor_now() AS ServerConnectTime FROM PostesGL WHERE "
                       "NoOrganisme = ? AND Obsolete = 0 ORDER BY PosteGL ASC"),
        {FieldValue(session_.CurrentTeam)});
    QString sql = QString::fromLatin1(kEmployeeQuery);
    QList<FieldValue> params{FieldValue(session_.CurrentTeam)};
    // With the viewing flag the whole team is read, sorted by name. Without it the query is
    // narrowed to the user's own row, and the extra parameter must follow the team number to match
    // the order of the question marks.
    if (flag) {
        sql += QStringLiteral(" ORDER BY Employes.eFirstName ASC, Employes.eContactName ASC, "
                              "Employes.eContactNumber ASC");
    } else {
        sql += QStringLiteral(" AND Employes.UserID = ?");
        params.append(FieldValue(session_.CurrentUserID));
    }
    std::optional<core::Recordset> chartRows, people;
    core::ServerCallRetry call(session_);
    call.ReturnTwoRs(chart, SqlStatement(sql, params), chartRows, people);
    if (!call.ok() || !chartRows || !people)
        return false;
    // The clock is set before readEmployees runs, since that method asks for the acting role on
    // the server's current date.
    core::SyncServerClock(session_, *chartRows);
    readChart(*chartRows);
    readEmployees(*people);
    selectedDay_ = core::ServerNow(session_).date();
    screen_.showEmployees(employees_, chosen_);
    return true;
}

// Finds the bank account, the two taxes and the account names in the chart. Everything is emptied
// first, so an account gone from the chart leaves no old rate or number behind.
void GesTempsFormLogic::readChart(const core::Recordset& chart)
{
    tax1Rate_ = tax2Rate_ = TaxRate();
    tax1Account_.clear();
    tax2Account_.clear();
    bankAccount_.clear();
    accountNames_.clear();
    // One slot for each last digit of a four-character tax code, 0 to 9. Only slots 1 and 2 are
    // read after the loop.
    QString names[10], numbers[10], rates[10];
    for (int i = 0; i < chart.rowCount(); ++i) {
        const RowReader r(chart, i);
        const QString number = r.trimmed(QStringLiteral("PosteGL"));
        const QString name = r.text(QStringLiteral("Description"));
        const QString code = r.trimmed(QStringLiteral("Code")).toUpper();
        if (number.isEmpty())
            continue;
        accountNames_.insert(number, name);
        // The first account whose code starts with BAN wins, in the PosteGL order of the query;
        // later ones are passed over.
        if (code.startsWith(QLatin1String("BAN")) && bankAccount_.isEmpty())
            bankAccount_ = number;
        if (code.size() == 4 && code.startsWith(QLatin1String("TAX"))) {
            // TAX1 fills slot 1 and TAX2 slot 2. A code ending in something other than a digit,
            // such as TAXE, falls into slot 0, which nothing reads. If two accounts share a code,
            // the later one replaces the earlier.
            const int k = code.back().isDigit() ? code.back().digitValue() : 0;
            names[k] = name;
            numbers[k] = number;
            rates[k] = r.text(QStringLiteral("GL_CAP"));
        }
    }
    tax1Rate_ = TaxRate::fromPercentText(rates[1]);
    tax2Rate_ = TaxRate::fromPercentText(rates[2]);
    tax1Account_ = numbers[1];
    tax2Account_ = numbers[2];
    // A zero rate shows N/A whatever the account is called; otherwise the account's name is
    // followed by "incl.". save also drops the tick of a tax whose rate is zero.
    tax1Caption_ = tax1Rate_.isZero() ? QStringLiteral("N/A") : names[1] + QStringLiteral(" incl.");
    tax2Caption_ = tax2Rate_.isZero() ? QStringLiteral("N/A") : names[2] + QStringLiteral(" incl.");
}

// Builds the list of people the user may see and picks the one shown first. The full recordset is
// kept beside it, because save, repaymentBits and reviewWith go back to it for the person's other
// columns.
void GesTempsFormLogic::readEmployees(const core::Recordset& rows)
{
    employeeRows_ = rows;
    employees_.clear();
    const SheetRights rights(core::ActingRoleUserID(session_, core::ServerNow(session_).date()),
                             session_.CurrentUserID,
                             HasTimeSheetViewingFlag(session_.UserPermissions));
    for (int i = 0; i < rows.rowCount(); ++i) {
        const RowReader r(rows, i);
        const ViewerEntry viewer{r.text(QStringLiteral("UserID")),
                                 r.value(QStringLiteral("TimeSheetViewers"))};
        if (!rights.isListed(viewer))
            continue;
        EmployeeEntry e;
        e.name = r.text(QStringLiteral("eFirstName")) + QLatin1Char(' ') +
                 r.text(QStringLiteral("eContactName"));
        e.contactNumber = r.trimmed(QStringLiteral("eContactNumber"));
        e.categories = r.trimmed(QStringLiteral("ActivityCategories")) + QLatin1Char(' ');
        e.right = rights.rightOn(viewer);
        // The index in the recordset, not in employees_. The two differ as soon as one row is
        // skipped: if row 0 is not listed, the person of row 1 is entry 0 and keeps row 1.
        e.row = i;
        employees_.append(e);
    }
    // The first person is the default, or -1 when the list is empty. The scan then looks for the
    // user's full name from the end down to 1, so of two people with the same name the later is
    // taken; entry 0 needs no test, being the default already.
    chosen_ = employees_.isEmpty() ? -1 : 0;
    for (int i = int(employees_.size()) - 1; i >= 1; --i) {
        if (employees_[i].name == session_.UserFullName) {
            chosen_ = i;
            break;
        }
    }
}

// Gives the chosen person, or null when nobody is chosen. The pointer leads into employees_, so it
// holds only until readEmployees builds the list again.
const EmployeeEntry* GesTempsFormLogic::person() const
{
    return chosen_ >= 0 && chosen_ < employees_.size() ? &employees_[chosen_] : nullptr;
}

// Changes the person and loads the same kind of view for him. An index outside the list is
// ignored, which covers the -1 of a combo box without a choice.
void GesTempsFormLogic::choose(int index)
{
    if (index < 0 || index >= employees_.size())
        return;
    chosen_ = index;
    // monthly_ is set only together with weekly_, so the month has to be tested before the week.
    if (weekly_ && monthly_)
        showMonth();
    else if (weekly_)
        showWeek();
    else
        showDay();
}

// Opens a given person's week. The search runs over employees_ only, which holds just the people
// the user may see, so a number outside it gets the refusal message, and the person and day shown
// before stay chosen.
bool GesTempsFormLogic::showTimeSheet(const QString& contactNumber, const QDate& day)
{
    for (int i = 0; i < employees_.size(); ++i) {
        if (employees_[i].contactNumber.compare(contactNumber.trimmed(), Qt::CaseInsensitive) ==
            0) {
            chosen_ = i;
            selectedDay_ = day;
            return showWeek();
        }
    }
    core::ShowMessage(GesTempsTextOf(T::NotAuthorizedToView), MsgIcon::Critical);
    return false;
}

void GesTempsFormLogic::selectDay(const QDate& day)
{
    // Taken before selectedDay_ changes, for the comparison below. In the week view, going from
    // Wednesday to Friday of one week loads nothing, while a day of another week does. The month
    // view loads again at each pick.
    const QDate before = WeekSunday(selectedDay_);
    selectedDay_ = day;
    if (!weekly_)
        showDay();
    else if (monthly_)
        showMonth();
    else if (WeekSunday(day) != before)
        showWeek();
}

// Reads the activities the chosen person belongs to, and his saved grid layout in the same call.
// Only when the list arrives are activities_, layoutText_ and activitiesFor_ replaced, so a failed
// call leaves the three matching one another.
bool GesTempsFormLogic::refreshActivities()
{
    const EmployeeEntry* p = person();
    if (!p)
        return false;
    QString sql = QStringLiteral(
        "SELECT DISTINCT Groups.*, Contacts.FirstName, Contacts.ContactName FROM GroupMembers "
        "LEFT JOIN Groups ON GroupMembers.GroupNumber = Groups.GroupNumber LEFT JOIN Contacts ON "
        "Contacts.ContactNumber = Groups.ClientNumber WHERE GroupMembers.ContactNumber = ? AND "
        "GroupMembers.Deleted = 0 AND GroupMembers.GroupType <> '_Grouping_' AND "
        "GroupMembers.NoOrganisme = ? AND Groups.NoOrganisme = ? AND Groups.IsGrouping = 0");
    QList<FieldValue> params{FieldValue(p->contactNumber), FieldValue(session_.CurrentTeam),
                             FieldValue(session_.CurrentTeam)};
    // Each word of the categories becomes one condition and one parameter. Two words give "AND
    // (Groups.GroupType = ? OR Groups.GroupType = ?)", their values following the three parameters
    // above. With no words the filter is left out and all group types are listed.
    const QStringList words = p->categories.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (!words.isEmpty()) {
        QStringList ors;
        for (const QString& w : words) {
            ors << QStringLiteral("Groups.GroupType = ?");
            params.append(FieldValue(w));
        }
        sql += QStringLiteral(" AND (") + ors.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }
    // A column name cannot be a query parameter, so the order is joined in as text;
    // setActivityOrder controls what it can hold. RecordID settles ties, which keeps rows with
    // equal values in a steady order.
    sql += QStringLiteral(" ORDER BY ") + activityOrder_ + QStringLiteral(", Groups.RecordID ASC");
    const SqlStatement layout(
        QStringLiteral("SELECT FAB FROM Contacts WHERE NoOrganisme = ? AND ContactNumber = ?"),
        {FieldValue(session_.CurrentTeam), FieldValue(p->contactNumber)});
    std::optional<core::Recordset> list, fab;
    core::ServerCallRetry call(session_);
    const QDateTime answeredAt = call.ReturnTwoRs(SqlStatement(sql, params), layout, list, fab);
    if (!call.ok() || !list)
        return false;
    // Only a reading that worked moves the server clock.
    if (answeredAt != core::ZeroDateTime())
        core::SyncServerClock(session_, answeredAt);
    activities_ = *list;
    // A missing layout does not fail the reading: the text is just empty, and save then sends
    // along any layout the grid has.
    layoutText_ =
        fab && !fab->isEmpty() ? RowReader(*fab, 0).text(QStringLiteral("FAB")) : QString();
    // Remembers whose list this is. showDay compares it with the chosen person and reads the
    // activities again only when they differ.
    activitiesFor_ = p->contactNumber;
    screen_.showActivities(activities_);
    return true;
}

void GesTempsFormLogic::setActivityOrder(const QString& column, bool descending)
{
    // Built from the grid's own column names, never from the text handed in.
    const QString name = GesTempsActivityGrid::orderColumn(column);
    // A column the grid does not know gives an empty name and leaves the former order in force.
    // The new order shows at the next refreshActivities; nothing is read here.
    if (!name.isEmpty())
        activityOrder_ = name + (descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
}

QString GesTempsFormLogic::dayCaption() const
{
    const EmployeeEntry* p = person();
    static const char* const kFr[] = {"Dimanche", "Lundi",    "Mardi", "Mercredi",
                                      "Jeudi",    "Vendredi", "Samedi"};
    static const char* const kEn[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                      "Thursday", "Friday", "Saturday"};
    // Taken as 1 for Sunday up to 7 for Saturday, hence the w - 1 into lists that begin with
    // Sunday. showDay asks for this caption only after it has checked that the day is valid.
    const int w = Weekday(selectedDay_);
    const QString weekday = QString::fromLatin1(session_.isFrench() ? kFr[w - 1] : kEn[w - 1]);
    return GesTempsTextOf(T::DayCaption) + (p ? p->name : QString()) +
           GesTempsTextOf(T::DayCaptionFor) + weekday + GesTempsTextOf(T::DayCaptionOn) +
           dayText(selectedDay_);
}

QString GesTempsFormLogic::weekCaption() const
{
    const EmployeeEntry* p = person();
    const QDate sunday = WeekSunday(selectedDay_);
    return GesTempsTextOf(T::WeekCaption) + (p ? p->name : QString()) +
           GesTempsTextOf(T::WeekCaptionFrom) + dayText(sunday) + GesTempsTextOf(T::WeekCaptionTo) +
           QLocale().toString(sunday.addDays(6), QLocale::ShortFormat);
}

// Shows one day's entries for the chosen person and leaves the week or month view. The mode and
// caption change before the call, but viewRows_ and dayLocked_ change only once both recordsets
// have arrived.
bool GesTempsFormLogic::showDay()
{
    const EmployeeEntry* p = person();
    if (!selectedDay_.isValid()) {
        refuseWith(T::ClickADateDay);
        return false;
    }
    if (!p)
        return false;
    if (activitiesFor_ != p->contactNumber)
        refreshActivities();
    weekly_ = false;
    monthly_ = false;
    screen_.setCaption(dayCaption());
    TimeEntryStore store(session_);
    std::optional<core::Recordset> rows, sheetRows;
    core::ServerCallRetry call(session_);
    call.ReturnTwoRs(store.dayQuery(p->contactNumber, selectedDay_, withSchedule_),
                     store.daySheetQuery(p->contactNumber, selectedDay_), rows, sheetRows);
    if (!call.ok() || !rows || !sheetRows)
        return false;
    viewRows_ = *rows;
    const SheetState sheet = SheetState::fromRows(*sheetRows);
    QString notice;
    if (sheet.isSigned) {
        // The signing time is cut by position: with a text shaped like "yyyy-MM-dd hh:mm:ss", the
        // first 10 characters give the date and the 5 from position 11 give hours and minutes.
        notice = GesTempsTextOf(T::SignedNoticeStart) + sheet.dateSigned.left(10) +
                 GesTempsTextOf(T::SignedNoticeAt) + sheet.dateSigned.mid(11, 5) +
                 GesTempsTextOf(T::SignedNoticeEnd);
    }
    // A signed sheet locks the day for everyone, and a person with the View right finds it locked
    // even when unsigned.
    dayLocked_ = sheet.isSigned || p->right == SheetRight::View;
    screen_.showDay(viewRows_, CountDay(viewRows_), dayLocked_, notice);
    return true;
}

// Goes to one day from any view, where selectDay would stay in the week or month. An invalid date
// is turned down without a message, and the selected day is kept.
bool GesTempsFormLogic::openDay(const QDate& day)
{
    if (!day.isValid())
        return false;
    selectedDay_ = day;
    return showDay();
}

bool GesTempsFormLogic::showWeek()
{
    return loadWeek(true);
}

// Loads the week around selectedDay_, with its sheet and totals. sign and reviewWith pass false to
// refresh what is shown without the sound, and without a second hourglass that would end before
// reviewWith's own.
bool GesTempsFormLogic::loadWeek(bool announced)
{
    const EmployeeEntry* p = person();
    if (!selectedDay_.isValid()) {
        refuseWith(T::ClickADateWeek);
        return false;
    }
    if (!p)
        return false;
    // Held in an optional so that the hourglass lasts until the method returns; declared inside
    // the if block, it would end there, before the server call.
    std::optional<HourglassWhile> busy;
    if (announced) {
        busy.emplace(screen_);
        core::PlaySoundFile(QString::fromLatin1(kSoundDefault));
    }
    weekly_ = true;
    monthly_ = false;
    screen_.setCaption(weekCaption());
    TimeEntryStore store(session_);
    std::optional<core::Recordset> rows, sheetRows;
    core::ServerCallRetry call(session_);
    call.ReturnTwoRs(store.weekQuery(p->contactNumber, selectedDay_, withSchedule_),
                     store.weekSheetQuery(p->contactNumber, selectedDay_), rows, sheetRows);
    if (!call.ok() || !rows || !sheetRows)
        return false;
    viewRows_ = *rows;
    // canSign, canApprove and canAuthorize decide from this state, and the review commands send
    // its recordID, so it must belong to the same week as the rows and totals beside it.
    sheet_ = SheetState::fromRows(*sheetRows);
    weekTotals_ = CountPeriod(viewRows_);
    screen_.showWeek(viewRows_, weekTotals_, sheet_);
    return true;
}

QString GesTempsFormLogic::monthCaption() const
{
    static const char* const kFr[] = {"Janvier ",   "Février ", "Mars ",     "Avril ",
                                      "Mai ",       "Juin ",    "Juillet ",  "Août ",
                                      "Septembre ", "Octobre ", "Novembre ", "Décembre "};
    static const char* const kEn[] = {"January ",   "February ", "March ",    "April ",
                                      "May ",       "June ",     "July ",     "August ",
                                      "September ", "October ",  "November ", "December "};
    const EmployeeEntry* p = person();
    const int m = selectedDay_.month();
    // An invalid date has month 0 and would index before the lists, so the name is then left
    // empty. The names end in a space, since the year follows directly. They are read as UTF-8
    // because of the accented French ones.
    const QString name = m >= 1 && m <= 12
                             ? QString::fromUtf8(session_.isFrench() ? kFr[m - 1] : kEn[m - 1])
                             : QString();
    return GesTempsTextOf(T::WeekCaption) + (p ? p->name : QString()) +
           GesTempsTextOf(T::MonthCaptionFor) + name + QString::number(selectedDay_.year());
}

bool GesTempsFormLogic::showMonth()
{
    const EmployeeEntry* p = person();
    if (!selectedDay_.isValid()) {
        refuseWith(T::ClickADateWeek);
        return false;
    }
    if (!p)
        return false;
    const HourglassWhile busy(screen_);
    core::PlaySoundFile(QString::fromLatin1(kSoundDefault));
    // Both flags are set because the month uses the week's display, showWeek. monthly_ is what
    // then keeps canSign, canApprove and canAuthorize false.
    weekly_ = true;
    monthly_ = true;
    screen_.setCaption(monthCaption());
    core::ServerCallRetry call(session_);
    const std::optional<core::Recordset> rows = call.ReturnRs(
        TimeEntryStore(session_).monthQuery(p->contactNumber, selectedDay_, withSchedule_));
    if (!call.ok() || !rows)
        return false;
    viewRows_ = *rows;
    // A month has no sheet of its own.
    sheet_ = SheetState();
    weekTotals_ = CountPeriod(viewRows_);
    screen_.showWeek(viewRows_, weekTotals_, sheet_);
    return true;
}

// Checks the input, settles an earlier save without an answer, then adds or changes the entry. An
// empty entryID means a new entry. Only Stored reloads the day; after the other results the screen
// is left as it was.
SaveResult GesTempsFormLogic::save(const EditorInput& input)
{
    if (readOnly())
        return SaveResult::ReadOnly;
    const EmployeeEntry* p = person();
    const std::optional<double> minutes = TimeRules::savedMinutes(input.duration);
    if (!minutes) {
        refuseWith(T::DurationMissing);
        return SaveResult::Refused;
    }
    if (input.activityRow < 0) {
        refuseWith(T::ActivityMissing);
        return SaveResult::Refused;
    }
    const bool hourBlank = input.startHour.trimmed().isEmpty();
    const bool minuteBlank = input.startMinute.trimmed().isEmpty();
    // Hour and minute go together: both blank is an entry without a start time, both filled is a
    // start, and one alone is refused.
    if (hourBlank != minuteBlank) {
        refuseWith(T::StartIncomplete);
        return SaveResult::Refused;
    }
    if (!p || input.activityRow >= activities_.rowCount()) {
        refuseWith(T::NotAuthorizedForActivity, nullptr);
        return SaveResult::Refused;
    }
    EntryValues entry;
    entry.day = selectedDay_;
    if (!hourBlank)
        entry.start = QTime(int(TimeRules::listValue(input.startHour)),
                            int(TimeRules::listValue(input.startMinute)));
    entry.minutes = *minutes;
    entry.overtime = input.overtime;
    entry.overtimeRate = input.rate;
    entry.amount = input.amount;
    entry.description = input.description;
    // A tick counts only while the chart gives that tax a rate.
    entry.tax1 = input.tax1 && !tax1Rate_.isZero();
    entry.tax2 = input.tax2 && !tax2Rate_.isZero();
    // The layout travels with the entry only when the person's saved one differs.
    std::optional<QString> layout;
    if (!input.activityLayout.isEmpty() && input.activityLayout != layoutText_)
        layout = input.activityLayout;
    TimeEntryStore store(session_);
    // An earlier save whose answer was lost is known before anything else is written: stored,
    // the new entry the editor still holds is that row, and the edits go as its change; still
    // unknown, nothing new goes (the person was told).
    switch (pending_.settleFirst(session_, QStringLiteral("CmdSaveTimeByDay"))) {
    case core::PendingSave::Settled::StillUnknown:
        return SaveResult::Failed;
    case core::PendingSave::Settled::Stored:
        // The stored row concerns this save only if the editor still holds the entry that was
        // sent. The flag outlives an early return below, so another try looks for the row again.
        pendingEntryStored_ = onPendingEntry_;
        break;
    case core::PendingSave::Settled::NotStored:
        break;
    }
    std::optional<qint64> entryID = input.entryID;
    // An entry kept on screen for several days is a new one on each other day or person: only
    // on the day it was sent is it the row stored.
    const bool samePendingDay =
        pendingEntry_.day == selectedDay_ &&
        pendingEntry_.contactNumber.compare(p->contactNumber, Qt::CaseInsensitive) == 0;
    // An entryID from the caller already names the row to change, so the lookup is only for an
    // entry the editor regards as new.
    if (pendingEntryStored_ && onPendingEntry_ && samePendingDay && !entryID) {
        const std::optional<qint64> stored = store.storedEntry(pendingEntry_);
        if (!stored) {
            // Stored, its row not read: a new add now would be a second copy.
            refuseWith(T::CallFailed);
            return SaveResult::Failed;
        }
        // A found row turns the add into a change: an answer of 57 makes entryID 57. An answer of
        // 0 leaves it empty, and the entry is added as new.
        if (*stored > 0)
            entryID = *stored;
    }
    // From here this save has its own outcome, so the marks of the earlier one are dropped. Only
    // an Unknown result for a new entry sets onPendingEntry_ again.
    onPendingEntry_ = false;
    pendingEntryStored_ = false;
    PendingEntry added;
    const WriteResult result =
        store.save(entryID, PersonValues::fromRow(employeeRows_, p->row),
                   ActivityValues::fromRow(activities_, input.activityRow), entry, tax1Account_,
                   tax2Account_, layout, pending_, added);
    switch (result) {
    case WriteResult::Stored:
        // Keeps the layout just saved as the one to compare with, so the next save does not send
        // it again unchanged.
        if (layout)
            layoutText_ = *layout;
        showDay();
        return SaveResult::Stored;
    case WriteResult::Refused:
        refuseWith(T::WeekSignedMeanwhile);
        return SaveResult::Refused;
    case WriteResult::Unknown:
        // The person was told it may have been stored; the editor keeps what was typed.
        onPendingEntry_ = !entryID;
        // Keeps what identifies the entry sent, for storedEntry to find its row at the next save.
        // The day and contact number in it also tell whether that save is for the same day and
        // person.
        pendingEntry_ = added;
        return SaveResult::Failed;
    case WriteResult::Failed:
        break;
    }
    refuseWith(T::SaveFailed);
    return SaveResult::Failed;
}

SaveResult GesTempsFormLogic::erase(qint64 entryID)
{
    if (readOnly())
        return SaveResult::ReadOnly;
    const EmployeeEntry* p = person();
    if (!p)
        return SaveResult::Refused;
    const WriteResult r = TimeEntryStore(session_).erase(p->contactNumber, entryID);
    if (r == WriteResult::Failed) {
        refuseWith(T::CallFailed);
        return SaveResult::Failed;
    }
    // The day is read again before a refusal is announced, so the entries behind the message are
    // the current ones.
    showDay();
    if (r == WriteResult::Refused) {
        refuseWith(T::WeekSignedMeanwhile);
        return SaveResult::Refused;
    }
    return SaveResult::Stored;
}

SaveResult GesTempsFormLogic::saveReference(qint64 entryID, const QString& reference)
{
    if (readOnly())
        return SaveResult::ReadOnly;
    const EmployeeEntry* p = person();
    if (!p)
        return SaveResult::Refused;
    const WriteResult r =
        TimeEntryStore(session_).saveReference(p->contactNumber, entryID, reference);
    if (r == WriteResult::Failed) {
        refuseWith(T::CallFailed);
        return SaveResult::Failed;
    }
    showDay();
    // A refusal shows no message here; the caller learns it from the result, after the day has
    // been read again.
    return r == WriteResult::Stored ? SaveResult::Stored : SaveResult::Refused;
}

// Allows signing in the week view for those with more than the View right. An unsigned week can be
// signed and a signed one cannot, unless it was rejected, which opens it to a new signature.
bool GesTempsFormLogic::canSign() const
{
    const EmployeeEntry* p = person();
    return weekly_ && !monthly_ && p && p->right != SheetRight::View &&
           !(sheet_.isSigned && !sheet_.rejected);
}

// The right must be exactly Approve; someone whose right is Authorize does not pass. The sheet
// must be signed and neither rejected nor approved yet, so approval falls between signing and
// authorizing.
bool GesTempsFormLogic::canApprove() const
{
    const EmployeeEntry* p = person();
    return weekly_ && !monthly_ && p && p->right == SheetRight::Approve && sheet_.isSigned &&
           !sheet_.rejected && !sheet_.approved &&
           HasTimeSheetViewingFlag(session_.UserPermissions);
}

// The second stage of the review: it needs the Authorize right and a sheet already approved, and
// ends once the sheet is refused or authorized.
bool GesTempsFormLogic::canAuthorize() const
{
    const EmployeeEntry* p = person();
    return weekly_ && !monthly_ && p && p->right == SheetRight::Authorize && sheet_.approved &&
           !sheet_.refused && !sheet_.authorized &&
           HasTimeSheetViewingFlag(session_.UserPermissions);
}

// Signs the shown week after a question. Two unanswered calls may stand in the way, an entry's
// save and an earlier signing, and they are settled in that order, because the entry can change
// the totals while the signing can make a new one needless.
SaveResult GesTempsFormLogic::sign()
{
    if (readOnly())
        return SaveResult::ReadOnly;
    const EmployeeEntry* p = person();
    if (!p)
        return SaveResult::Refused;
    if (core::ShowMessage(GesTempsTextOf(T::SignQuestion), MsgIcon::Information, MsgButtons::YesNo,
                          QString::fromLatin1(kSoundExclamation)) != MsgAnswer::Yes)
        return SaveResult::Refused;
    // An entry whose save lost its answer is known first, so that the totals signed count it
    // if it was stored; while it cannot be told, nothing is signed.
    switch (pending_.settleFirst(session_, QStringLiteral("CmdSaveTimeByDay"))) {
    case core::PendingSave::Settled::StillUnknown:
        return SaveResult::Failed;
    case core::PendingSave::Settled::Stored:
        pendingEntryStored_ = onPendingEntry_;
        // The stored entry is not yet in weekTotals_, which are sent with the signature, so the
        // week is read again. If that fails, signing stops rather than send the old totals.
        if (!loadWeek(false))
            return SaveResult::Failed;
        break;
    case core::PendingSave::Settled::NotStored:
        break;
    }
    // A signing whose answer was lost is known first: stored, the week is signed.
    switch (signPending_.settleFirst(session_, QStringLiteral("ReSign TimeSheet"))) {
    case core::PendingSave::Settled::StillUnknown:
        return SaveResult::Failed;
    case core::PendingSave::Settled::Stored:
        // The earlier signing did reach the server, so the week is only shown again and no second
        // signature is sent.
        showWeek();
        return SaveResult::Stored;
    case core::PendingSave::Settled::NotStored:
        break;
    }
    const SignOutcome out =
        TimeSheetStore(session_).sign(p->contactNumber, selectedDay_, sheet_.recordID,
                                      ShownSheetTotals(weekTotals_), signPending_);
    // The person was told it may have been stored.
    if (out.result == WriteResult::Unknown)
        return SaveResult::Failed;
    if (out.result == WriteResult::Failed) {
        refuseWith(T::CallFailed);
        return SaveResult::Failed;
    }
    if (out.result == WriteResult::Refused)
        refuseWith(T::SheetChanged);
    // Runs after a refusal too, so that the user sees the sheet as it now stands.
    loadWeek(false);
    return out.result == WriteResult::Stored ? SaveResult::Stored : SaveResult::Refused;
}

// Reads the repayment rights from the shown person's own row, not from the user's. Ten spaces are
// added so that position 8 exists even when the stored text is short or empty. reviewWith tests
// bit 4 for approval and bit 8 for authorization.
int GesTempsFormLogic::repaymentBits() const
{
    const EmployeeEntry* p = person();
    if (!p)
        return 0;
    const QString permissions =
        RowReader(employeeRows_, p->row).text(QStringLiteral("Permissions")) +
        QString(10, QLatin1Char(' '));
    return core::ReadRightsChar(core::PermissionAt(permissions, 8), core::RightsField::Profile);
}

// Common path of the four review steps. Approve and Authorize ask first and may carry a cheque
// order; SendBack and Refuse go straight to the store with an empty order. The week is loaded
// again unless the call failed.
SaveResult GesTempsFormLogic::reviewWith(ReviewAction action)
{
    if (readOnly())
        return SaveResult::ReadOnly;
    const EmployeeEntry* p = person();
    if (!p)
        return SaveResult::Refused;
    std::optional<ChequeOrder> order;
    if (action == ReviewAction::Approve || action == ReviewAction::Authorize) {
        const int bits = repaymentBits();
        session_.PayExpensesWhenApproved = (bits & 4) != 0;
        session_.PayExpensesWhenAuthorized = (bits & 8) != 0;
        // Each step looks at its own bit. With 4 the cheque goes with the approval, with 8 with
        // the authorization; 12 has both, and the cheque number on the sheet then prevents a
        // second cheque.
        const bool repaidNow = action == ReviewAction::Approve ? (bits & 4) != 0 : (bits & 8) != 0;
        // A week whose sheet records a cheque already gets no second one.
        if (repaidNow && sheet_.chequeNumber.isEmpty()) {
            ChequeOrder c;
            c.plan = PlanCheque(viewRows_, tax1Rate_, tax2Rate_, accountNames_);
            c.payee = Payee::fromRow(employeeRows_, p->row);
            c.bankAccount = bankAccount_;
            c.userFrench = session_.isFrench();
            // A week with nothing to repay gives an empty plan, so no order is made and the
            // question names no amount.
            if (!c.plan.isEmpty())
                order = c;
        }
        QString question = GesTempsTextOf(action == ReviewAction::Approve ? T::ApproveQuestion
                                                                          : T::AuthorizeQuestion) +
                           p->name;
        // The question names the amount the cheque pays.
        if (order)
            question += GesTempsTextOf(T::ChequeClause) + order->plan.total.toText() +
                        GesTempsTextOf(T::ChequeClauseEnd);
        else
            question += QStringLiteral(" ?");
        core::PlaySoundFile(QString::fromLatin1(kSoundDefault));
        if (core::ShowMessage(question, MsgIcon::Information, MsgButtons::YesNo) != MsgAnswer::Yes)
            return SaveResult::Refused;
    }
    // Created only after the answer, so the pointer is not an hourglass while the question waits.
    const HourglassWhile busy(screen_);
    // Send back and refuse ask nothing: their sound comes with the hourglass.
    if (action == ReviewAction::SendBack || action == ReviewAction::Refuse)
        core::PlaySoundFile(QString::fromLatin1(kSoundDefault));
    const ReviewOutcome out =
        TimeSheetStore(session_).review(action, sheet_.recordID, p->contactNumber, order);
    if (out.result == WriteResult::Failed) {
        refuseWith(T::CallFailed);
        return SaveResult::Failed;
    }
    if (out.result == WriteResult::Refused)
        refuseWith(T::SheetChanged);
    loadWeek(false);
    return out.result == WriteResult::Stored ? SaveResult::Stored : SaveResult::Refused;
}

SaveResult GesTempsFormLogic::approve()
{
    return reviewWith(ReviewAction::Approve);
}
SaveResult GesTempsFormLogic::authorize()
{
    return reviewWith(ReviewAction::Authorize);
}
SaveResult GesTempsFormLogic::sendBack()
{
    return reviewWith(ReviewAction::SendBack);
}
SaveResult GesTempsFormLogic::refuse()
{
    return reviewWith(ReviewAction::Refuse);
}

SaveResult GesTempsFormLogic::saveNote(const QString& note)
{
    if (readOnly())
        return SaveResult::ReadOnly;
    const EmployeeEntry* p = person();
    // A recordID of 0 stands for a week without a stored sheet, which has no row to carry the
    // note.
    if (!p || sheet_.recordID == 0)
        return SaveResult::Refused;
    const WriteResult r =
        TimeSheetStore(session_).saveNote(sheet_.recordID, p->contactNumber, note);
    if (r == WriteResult::Failed) {
        refuseWith(T::CallFailed);
        return SaveResult::Failed;
    }
    // The week is not loaded again after a note, and a refusal is told only through the result.
    return r == WriteResult::Stored ? SaveResult::Stored : SaveResult::Refused;
}

} // namespace quorvane::timesheets
