/*
 * Exports a team's tasks, time entries, time sheets, members and follow-ups as CSV files into the
 * access folder, and the hours of a period as a payroll file. Each export runs one statement
 * through read(), composes the file in memory and saves it only at the end, so a failed read
 * leaves an earlier file untouched. Failures add the file's path to notWritten_ and return false.
 * The session gives the team, user, language and rights, while the period limits time entries,
 * sheets and payroll but not the other files. Values are written by position, so every header list
 * must keep the order of the calls that fill its rows.
 */
#include "time/export/time_export.h"
#include "time/standard_activity_names.h"

#include "contacts/search/contact_csv_row.h"
#include "contacts/search/contact_export.h"
#include "core/data/row_reader.h"
#include "core/data/server_call.h"
#include "core/values/deployment_settings.h"
#include "core/values/rights_string.h"
#include "core/values/session_state.h"
#include "shared_windows/user_output_folder.h"
#include "time/export/export_decimal.h"
#include "time/export/time_export_row.h"
#include "time/time_rules.h"

#include <QDateTime>
#include <QDir>
#include <QThread>

namespace quorvane::timesheets
{

using core::CsvWriter;
using core::FieldValue;
using core::Recordset;
using core::RowReader;
using core::SqlStatement;

namespace
{

// Selects the rows of both the member and the follow-up export through a bound parameter.
const QString kMemberType = QStringLiteral("QuorMember");
// Stands in the follow-up file for a null LastUpdatedDate, where the day columns would be left
// blank.
const QString kZeroDateTime = QStringLiteral("1899-12-30 00:00:00");

// Rows composed between two turns of the window's events.
constexpr int kRowsBetweenEvents = 500;

// Serves both the statements' date parameters and the days in the files, so a change of format
// here would alter the queries as well. An invalid date gives an empty text.
QString sqlDate(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// Yes is written as -1, not 1, whatever non-zero number is stored. The amounts test relies on the
// same two texts for the time file.
QString flag(const RowReader& r, const QString& column)
{
    return r.flag(column) ? QStringLiteral("-1") : QStringLiteral("0");
}

QString whole(const RowReader& r, const QString& column)
{
    return QString::number(r.integer(column));
}

// Rounds to two decimals with a point whatever the locale. A null is written as 0.00, so the file
// does not tell a missing amount from a zero one.
QString two(const RowReader& r, const QString& column)
{
    return TwoDecimals(r.value(column));
}

// The day of a stored date or date-time; blank for the blank dates.
QString day(const RowReader& r, const QString& column)
{
    const QDate d = r.date(column);
    return d.isValid() ? sqlDate(d) : QString();
}

// Trimming after the join removes the blank that a missing part leaves behind: no first name and
// "Roy" give "Roy", and two empty names give an empty text. White space between the two names is
// kept.
QString fullName(const QString& first, const QString& last)
{
    return (first + QLatin1Char(' ') + last).trimmed();
}

// The result may be empty, and callers must test it before use: payrollFile then keeps code R for
// the rate and writes 0.00 for the hours.
std::optional<ExportDecimal> factor(const RowReader& r, const QString& column)
{
    return ExportDecimal::fromValue(r.value(column));
}

// Leading and trailing blanks only, as the desktop database's own trimming does.
QString trimBlanks(const QString& text)
{
    // Tabs and line ends stay, which QString::trimmed would remove. In a text of blanks only, from
    // moves up to the end, the second loop does not run and the result is empty.
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && text[from] == u' ')
        ++from;
    while (to > from && text[to - 1] == u' ')
        --to;
    return text.mid(from, to - from);
}

QString cleanFollowUpText(QString text)
{
    // Line breaks must be marked first: the loop below turns control characters into blanks, and a
    // CR LF pair would end up as two of them with no mark left. Trimming comes before that loop,
    // so a trailing tab survives as a blank. For example, a line break, "Call" and a tab become "<
    // Call" followed by one blank.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" < "));
    text = trimBlanks(text);
    for (QChar& c : text) {
        if (c.unicode() < 0x20 || c == u'"')
            c = u' ';
    }
    return text;
}

// Must match the order of the file.add calls in ExportTasks, value for value. The names are the
// file's own and differ in places from the stored ones: GroupNumber appears as ActivityNumber,
// Montant as Amount and PourCent as PerCent.
const QStringList kTaskColumns = {"NoOrganisme",  "ActivityNumber",    "ActivityType",
                                  "ActivityName", "GroupLeader",       "Code",
                                  "Amount",       "PerCent",           "StartDate",
                                  "EndDate",      "Obsolete",          "FixedPrice",
                                  "Billable",     "ClientNumber",      "GLaccountExpense",
                                  "GLaccountBuy", "GLaccountInternal", "GLaccountSell",
                                  "PriceBuy",     "PriceInternal",     "PriceSell",
                                  "BudgetBuy",    "BudgetInternal",    "BudgetSell",
                                  "Comment"};

// The 64 names in the order in which timeWorkedFile writes its values; the amounts test checks the
// count and several positions. The last twelve are three groups of four with the same order inside
// each: regular, overtime, internal, billable.
const QStringList kTimeWorkedColumns = {"Active",
                                        "NoOrganisme",
                                        "ActivityNumber",
                                        "ActivityType",
                                        "ActivityName",
                                        "Branch",
                                        "ClientNumber",
                                        "ContactNumber",
                                        "Titre",
                                        "FirstName",
                                        "ContactName",
                                        "Full_Name",
                                        "UserID",
                                        "PeriodStart",
                                        "ActivityWeekDay",
                                        "ActivityDate",
                                        "ActivityDuration",
                                        "ActivityMinutes",
                                        "Overtime",
                                        "OvertimeRate",
                                        "Billed",
                                        "ScheduledTime",
                                        "BillNumber",
                                        "BillReference",
                                        "Signed",
                                        "Date_Signed",
                                        "Approved",
                                        "Rejected",
                                        "Date_Reviewed",
                                        "Amount",
                                        "ContactDollar1",
                                        "ContactDollar2",
                                        "ContactDollar3",
                                        "ContactDollar4",
                                        "ContactDollar5",
                                        "ContactDollar6",
                                        "TaskPriceBuy",
                                        "TaskPriceInternal",
                                        "TaskPriceSell",
                                        "TaskBudgetBuy",
                                        "TaskBudgetInternal",
                                        "TaskBudgetSell",
                                        "ContactYesNo1",
                                        "ContactYesNo2",
                                        "ContactYesNo3",
                                        "TaskFixedPrice",
                                        "TaskBillable",
                                        "ExpenseAmount",
                                        "TaskGLAccountExpense",
                                        "TaskGLaccountBuy",
                                        "TaskGLaccountInternal",
                                        "TaskGLaccountSell",
                                        "TaskRegTimeAmount",
                                        "TaskOverTimeAmount",
                                        "TaskInternalAmount",
                                        "TaskBillableAmount",
                                        "ContactRegTimeAmount",
                                        "ContactOverTimeAmount",
                                        "ContactInternalAmount",
                                        "ContactBillableAmount",
                                        "SelectedRegTimeAmount",
                                        "SelectedOverTimeAmount",
                                        "SelectedInternalAmount",
                                        "SelectedBillableAmount"};

// The minute totals of a sheet after its approval columns, as the file names them.
const QStringList kSheetMinutes = {"Minutes_Admin",        "Minutes_Training", "Minutes_Holidays",
                                   "Minutes_Vacation",     "Minutes_SickTime", "Minutes_AbsentPaid",
                                   "Minutes_AbsentUnPaid", "Minutes_RegTime",  "Minutes_OverTime",
                                   "Total_Amount",         "Vacation_Credit",  "SickTime_Credit"};
// These words are also parts of stored column names, such as Minutes_Sunday, so they must not be
// translated or respelled. ExportTimeSheets uses the list for its statement, its header and its
// values alike.
const QStringList kWeekDays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                               "Thursday", "Friday", "Saturday"};

// Builds the 49 names that ExportTimeSheets fills: fourteen on the sheet and its approval, the
// twelve totals, two more totals, seven on the person, and two for each weekday. The weekday
// columns alternate minutes and overtime, just as the writing loop does.
QStringList timeSheetColumns()
{
    QStringList c = {"NoOrganisme", "PeriodStart", "ContactNumber",   "Adjustment",    "Signed",
                     "Date_Signed", "Approved",    "Rejected",        "Date_Reviewed", "ReviewedBy",
                     "Authorized",  "Refused",     "Date_Authorized", "AuthorizedBy"};
    c << kSheetMinutes;
    c << "OverTime_Reclaimed"
      << "Training_Planned"
      << "UserID"
      << "Groups"
      << "TimeSheetViewers"
      << "Title"
      << "FirstName"
      << "ContactName"
      << "Full_Name";
    for (const QString& d : kWeekDays)
        c << QStringLiteral("Minutes_") + d << QStringLiteral("OverTime_") + d;
    return c;
}

// Twelve names in the order of the calls in ExportFollowUps. The first holds the team, which comes
// from the session and not from the row.
const QStringList kFollowUpColumns = {"QuorNumber",      "ContactNumber",   "ContactType",
                                      "LastFollowUp",    "SeenByReferedTo", "FollowUpDate",
                                      "LastUpdatedDate", "FollowUpBy",      "ReferedToName",
                                      "FollowUpSubject", "FollowUpCode",    "FollowUpText"};

} // namespace

// An empty between is allowed and turns tick into a no-op. The period is taken as given; one whose
// end lies before its start selects no time entries.
TimeExport::TimeExport(core::SessionState& session, const ExportPeriod& period,
                       std::function<void()> between)
    : session_(session), period_(period), between_(std::move(between))
{
}

QString TimeExport::AccessFolder()
{
    return contacts::ContactExport::AccessFolder();
}

// Gives the program folder, then the team, the user and Export, always with a slash at the end so
// that callers can append a file name directly.
QString TimeExport::PayrollFolder() const
{
    QString folder = core::ProgramFolder();
    if (!folder.endsWith(QLatin1Char('/')))
        folder.append(QLatin1Char('/'));
    // An empty name becomes an underscore, because a level that vanished would shift the path into
    // another folder. A team whose safe name is T1 and a user whose safe name is empty give
    // T1/_/Export/.
    const auto level = [](const QString& name) {
        const QString safe = shared_windows::SafePathComponent(name);
        return (safe.isEmpty() ? QStringLiteral("_") : safe) + QLatin1Char('/');
    };
    return folder + level(session_.CurrentTeam) + level(session_.CurrentUserID) +
           QStringLiteral("Export/");
}

// Lies one level above the user's own folder, in the team's. The time goes into the name down to
// the second, as in File20240117-090503.csv, so two fallbacks share a name only within the same
// second. The caller passes the time in, which makes the result depend on nothing but the session
// and the program folder.
QString TimeExport::PayrollFallbackPath(const QDateTime& now) const
{
    QString folder = core::ProgramFolder();
    if (!folder.endsWith(QLatin1Char('/')))
        folder.append(QLatin1Char('/'));
    QString team = shared_windows::SafePathComponent(session_.CurrentTeam);
    if (team.isEmpty())
        team = QStringLiteral("_");
    return folder + team + QStringLiteral("/Export/File") +
           now.toString(QStringLiteral("yyyyMMdd-HHmmss")) + QStringLiteral(".csv");
}

// Decodes the rights anew at every call, so the file writers ask once before their loop and use
// that answer for all rows.
bool TimeExport::mayReadRestricted() const
{
    return core::DecodeRights(session_.UserPermissions, session_.UserActivityCategories,
                              session_.BranchContactType)
        .userAdministration;
}

// An empty result means the call failed, which is not the same as a recordset without rows.
// Callers report the first as a file not written; the second still produces a file, for the access
// exports one with just its header.
std::optional<Recordset> TimeExport::read(const SqlStatement& statement)
{
    core::ServerCallRetry call(session_);
    return call.ReturnRs(statement);
}

// The result of mkpath is not looked at, since a folder that could not be made shows up as a
// failed save. The path then goes into notWritten_, which collects over several exports.
bool TimeExport::saveAccessFile(const QString& name, const CsvWriter& file)
{
    const QString folder = AccessFolder();
    const QString path = folder + name;
    QDir().mkpath(folder);
    if (file.save(path))
        return true;
    notWritten_.append(path);
    return false;
}

// row counts from zero, so the callback runs after rows 499, 999 and so on, and not at all for a
// file shorter than 500 rows. It runs in the middle of an export, while the file is still being
// composed.
void TimeExport::tick(int row) const
{
    if (between_ && (row + 1) % kRowsBetweenEvents == 0)
        between_();
}

// Finds the slot whose French name equals the stored type, ignoring case, and returns the name in
// the same slot of ContactTypeNames. The first match wins, and a type found nowhere is returned as
// stored. Both name lists must reach index 150, which the loop includes.
QString TimeExport::contactTypeName(const QString& storedType) const
{
    const QString wanted = storedType.toUpper();
    for (int slot = 10; slot <= 150; ++slot) {
        if (session_.ContactTypeNamesFr[slot].toUpper() == wanted)
            return session_.ContactTypeNames[slot];
    }
    return storedType;
}

// Replaces the stored name only in an English session and only for numbers that have a standard
// name; an activity the team named itself keeps its own text.
QString TimeExport::englishActivityName(const QString& number, const QString& stored) const
{
    if (!session_.isEnglish())
        return stored;
    const QString name = StandardActivityNameEn(number);
    if (!name.isEmpty())
        return name;
    return stored;
}

// Compares the whole text with its case, so an abbreviation or a differently spelled title passes
// through unchanged, as does every title in a session that is not English.
QString TimeExport::title(const QString& stored) const
{
    if (session_.isEnglish()) {
        if (stored == QLatin1String("Monsieur"))
            return QStringLiteral("Mr.");
        if (stored == QLatin1String("Madame"))
            return QStringLiteral("Ms.");
    }
    return stored;
}

bool TimeExport::ExportTasks()
{
    // The join picks the current user's own Employes row through a composed key, such as "T1
    // QuorMember ann" for team T1 and user ann, and repeats that user's ActivityCategories on each
    // task. Without such a row the join yields nothing and the file holds only its header.
    const SqlStatement statement(
        QStringLiteral(
            "SELECT g.NoOrganisme, g.GroupNumber, g.GroupType, g.GroupName, g.GroupLeader, "
            "g.Code, g.Montant, g.PourCent, g.StartDate, g.EndDate, g.Obsolete, "
            "g.TimeAccounting, g.Billable, g.ClientNumber, g.GLAccountExpense, g.GLaccountBuy, "
            "g.GLaccountInternal, g.GLaccountSell, g.PriceBuy, g.PriceInternal, g.PriceSell, "
            "g.BudgetBuy, g.BudgetInternal, g.BudgetSell, g.Comment, e.ActivityCategories "
            "FROM Groups g JOIN Employes e ON e.NoOrganisme = g.NoOrganisme "
            "WHERE g.NoOrganisme = ? AND g.IsGrouping = 0 AND e.eContactNumber = ? "
            // Untyped activities first on both engines, as the original engine ordered nulls.
            "ORDER BY g.GroupType IS NOT NULL, g.GroupType, g.GroupNumber"),
        {session_.CurrentTeam,
         session_.CurrentTeam + QStringLiteral(" QuorMember ") + session_.CurrentUserID});
    const auto rs = read(statement);
    if (!rs) {
        notWritten_.append(AccessFolder() + QStringLiteral("Tasks.csv"));
        return false;
    }
    CsvWriter file;
    file.addLine(kTaskColumns);
    for (int i = 0; i < rs->rowCount(); ++i) {
        const RowReader r(*rs, i);
        const QString type = r.text("GroupType");
        const QString categories = r.trimmed("ActivityCategories");
        // Empty categories mean no restriction. Otherwise the type must occur somewhere in the
        // categories text with the same case, so "ABC" admits type "B" but not "b". A task without
        // a type always passes, because every text contains the empty one.
        if (!categories.isEmpty() && !categories.contains(type, Qt::CaseSensitive))
            continue;
        const QString number = r.text("GroupNumber");
        file.add(r.text("NoOrganisme"));
        file.add(number);
        file.add(type);
        file.add(englishActivityName(number, r.text("GroupName")));
        file.add(r.text("GroupLeader"));
        file.add(r.text("Code"));
        file.add(two(r, "Montant"));
        file.add(two(r, "PourCent"));
        file.add(day(r, "StartDate"));
        file.add(day(r, "EndDate"));
        file.add(flag(r, "Obsolete"));
        file.add(flag(r, "TimeAccounting"));
        file.add(flag(r, "Billable"));
        // The stored names are listed in the file's order, five texts here and six amounts in the
        // next loop; reordering either list would put values under the wrong headings.
        for (const char* c : {"ClientNumber", "GLAccountExpense", "GLaccountBuy",
                              "GLaccountInternal", "GLaccountSell"})
            file.add(r.text(QString::fromLatin1(c)));
        for (const char* c : {"PriceBuy", "PriceInternal", "PriceSell", "BudgetBuy",
                              "BudgetInternal", "BudgetSell"})
            file.add(two(r, QString::fromLatin1(c)));
        file.add(r.text("Comment"));
        file.endLine();
        tick(i);
    }
    return saveAccessFile(QStringLiteral("Tasks.csv"), file);
}

// Leaves out deleted entries, agenda items and grouping activities. The inner join to Groups drops
// entries whose activity no longer exists, while the two left joins keep entries without a person
// or a sheet, with nulls in those columns. RecordID comes last in the ordering, so that entries
// equal in everything before it still come in a settled order.
SqlStatement TimeExport::timeWorkedStatement() const
{
    // Each entry once, beside its week's sheet: the adjustment rows of that Sunday are left out
    // of the join.
    return SqlStatement(
        QStringLiteral(
            "SELECT e.Actif, e.NoOrganisme AS eNoOrganisme, e.UserID, e.eSexe, e.eFirstName, "
            "e.eContactName, t.ActivityNumber, t.ActivityType, t.ActivityName, t.Succursale, "
            "g.ClientNumber AS GroupClientNumber, t.ContactNumber, t.PeriodStart, "
            "t.ActivityWeekDay, t.ActivityDateTime, t.ActivityDuration, t.ActivityMinutes, "
            "t.Overtime, t.OvertimeRate, t.Billed, t.ScheduledTime, t.BillNumber, "
            "t.BillReference, s.Signed, s.Date_Signed, s.Approved, s.Rejected, s.Date_Reviewed, "
            "t.Amount, t.ContactDollar1, t.ContactDollar2, t.ContactDollar3, t.ContactDollar4, "
            "t.ContactDollar5, t.ContactDollar6, t.TaskPriceBuy, t.TaskPriceInternal, "
            "t.TaskPriceSell, t.TaskBudgetBuy, t.TaskBudgetInternal, t.TaskBudgetSell, "
            "t.ContactYesNo1, t.ContactYesNo2, t.ContactYesNo3, t.TaskFixedPrice, "
            "t.TaskBillable, t.TaskGLAccountExpense, t.TaskGLaccountBuy, "
            "t.TaskGLaccountInternal, t.TaskGLaccountSell "
            "FROM TimeByDay t "
            "JOIN Groups g ON g.GroupNumber = t.ActivityNumber AND g.NoOrganisme = t.NoOrganisme "
            "LEFT JOIN Employes e ON e.eContactNumber = t.ContactNumber "
            "AND e.NoOrganisme = t.NoOrganisme "
            "LEFT JOIN TimeSheets s ON s.ContactNumber = t.ContactNumber "
            "AND s.PeriodStart = t.PeriodStart AND s.NoOrganisme = t.NoOrganisme "
            "AND s.Adjustment = 0 "
            "WHERE t.NoOrganisme = ? AND t.Deleted = 0 AND t.AgendaItem = 0 "
            "AND g.IsGrouping = 0 AND t.ActivityDate >= ? AND t.ActivityDate <= ? "
            "ORDER BY t.ActivityNumber, t.ActivityDate, t.ScheduledTime, t.ContactNumber, "
            "t.RecordID"),
        {session_.CurrentTeam, sqlDate(period_.start), sqlDate(period_.end)});
}

// Composes the file from rows already read and touches no database, which is what lets the amounts
// test run it on a hand-made recordset. Columns are found by name, so the recordset's own order
// does not matter.
CsvWriter TimeExport::timeWorkedFile(const Recordset& rs) const
{
    const bool restricted = mayReadRestricted();
    const bool english = session_.isEnglish();
    CsvWriter file;
    file.addLine(kTimeWorkedColumns);
    // About what a line of this file takes, so that the buffer grows seldom.
    file.reserve(qsizetype(rs.rowCount()) * 480);
    // The row writer appends to the same file object, so calls on r and on file may be mixed
    // freely, but their sequence is the sequence of the columns.
    TimeExportRow r(rs, file);
    const auto at = [&r](const char* name) { return r.column(QString::fromLatin1(name)); };
    // Positions found once per file, not once per line.
    const int actif = at("Actif");
    const int team = at("eNoOrganisme");
    const int number = at("ActivityNumber");
    const int type = at("ActivityType");
    const int name = at("ActivityName");
    // The four texts that follow the activity's name, already in file order.
    const int firstTexts[] = {at("Succursale"), at("GroupClientNumber"), at("ContactNumber"),
                              at("eSexe")};
    const int first = at("eFirstName");
    const int last = at("eContactName");
    const int user = at("UserID");
    const int periodStart = at("PeriodStart");
    const int weekDay = at("ActivityWeekDay");
    const int dateTime = at("ActivityDateTime");
    const int duration = at("ActivityDuration");
    const int minutes = at("ActivityMinutes");
    const int overtime = at("Overtime");
    const int rate = at("OvertimeRate");
    const int billed = at("Billed");
    const int scheduled = at("ScheduledTime");
    const int billTexts[] = {at("BillNumber"), at("BillReference")};
    const int signedFlag = at("Signed");
    const int dateSigned = at("Date_Signed");
    const int approved = at("Approved");
    const int rejected = at("Rejected");
    const int dateReviewed = at("Date_Reviewed");
    const int amountColumn = at("Amount");
    // Index and number are one apart: dollars[0] is ContactDollar1, so the person's cost,
    // ContactDollar3, is dollars[2] in the products below.
    int dollars[6];
    for (int d = 0; d < 6; ++d)
        dollars[d] = r.column(QStringLiteral("ContactDollar%1").arg(d + 1));
    // The first three also serve as factors of the task amounts further down, by position: buy,
    // internal, sell.
    const int prices[] = {at("TaskPriceBuy"),  at("TaskPriceInternal"),  at("TaskPriceSell"),
                          at("TaskBudgetBuy"), at("TaskBudgetInternal"), at("TaskBudgetSell")};
    const int yesNo1 = at("ContactYesNo1");
    const int yesNo2 = at("ContactYesNo2");
    const int yesNo3 = at("ContactYesNo3");
    const int fixedPrice = at("TaskFixedPrice");
    const int billable = at("TaskBillable");
    const int accounts[] = {at("TaskGLAccountExpense"), at("TaskGLaccountBuy"),
                            at("TaskGLaccountInternal"), at("TaskGLaccountSell")};
    // A plain zero that is written as 0.00. It takes the place of the restricted amounts, so a
    // line has 64 values whatever the user's rights.
    const std::optional<ExportDecimal> withheld = ExportDecimal::fromUnits(0, 0);

    for (int i = 0; i < rs.rowCount(); ++i) {
        r.setRow(i);
        r.flag(actif);
        r.text(team);
        r.text(number);
        r.text(type);
        // Only an English session may need another name, and only then are the two texts built;
        // otherwise the stored text goes straight to the file.
        if (english)
            file.add(englishActivityName(r.textOf(number), r.textOf(name)));
        else
            r.text(name);
        for (const int c : firstTexts)
            r.text(c);
        r.text(first);
        r.text(last);
        r.fullName(first, last);
        r.text(user);
        r.day(periodStart);
        r.whole(weekDay);
        r.day(dateTime);
        r.two(duration);
        // Minutes keep their shortest form, 450 and not 450.00. An empty view means that the
        // buffer was not used, and the value is then written from the text that shortest() builds.
        // Null minutes are written as 0.
        if (const auto m = r.decimal(minutes)) {
            char buffer[ExportDecimal::kTextRoom];
            const std::string_view text = m->writeShortest(buffer);
            if (text.empty())
                file.add(m->shortest());
            else
                r.ascii(text);
        } else {
            r.ascii("0");
        }
        r.flag(overtime);
        r.two(rate);
        r.flag(billed);
        r.flag(scheduled);
        for (const int c : billTexts)
            r.text(c);
        r.flag(signedFlag);
        r.day(dateSigned);
        r.flag(approved);
        r.flag(rejected);
        r.day(dateReviewed);
        // Kept for a second use: the same amount is written here without quotes and again as
        // ExpenseAmount in column 48, and the two must stay equal.
        const auto amount = r.decimal(amountColumn);
        r.two(amount, false);
        for (int d = 0; d < 6; ++d) {
            // ContactDollar1 and ContactDollar2 are written for everybody; from index 2 on,
            // ContactDollar3 to ContactDollar6, the amounts need the right.
            if (!restricted && d >= 2)
                r.two(withheld);
            else
                r.two(dollars[d]);
        }
        for (const int c : prices)
            r.two(c);
        // The right is part of the choice itself. Were the stored flag used alone, a user without
        // the right would get the withheld zeros as selected amounts, where the task's amounts
        // belong: 0.00 in place of 300.00 in the test's last case.
        const bool personRates = restricted && r.isSet(yesNo2);
        const bool personPrices = restricted && r.isSet(yesNo3);
        r.flag(yesNo1);
        // Without the right the two flags read as 0 even when they are set, so the line does not
        // show that the person has rates or prices of their own.
        if (restricted) {
            r.flag(yesNo2);
            r.flag(yesNo3);
        } else {
            r.ascii("0");
            r.ascii("0");
        }
        r.flag(fixedPrice);
        r.flag(billable);
        r.two(amount);
        for (const int c : accounts)
            r.text(c);

        const auto hours = r.decimal(duration);
        // regular and extra are opposite factors of one flag, so an entry's time amount lands in
        // either the regular or the overtime column and the other gets 0.00. Any non-zero flag, -1
        // as well as 1, means overtime.
        const auto regular = r.flagFactor(overtime, true);
        const auto extra = r.flagFactor(overtime, false);
        const auto factorRate = r.decimal(rate);
        const auto billableFactor = r.flagFactor(billable, false);
        const auto buy = r.decimal(prices[0]);
        // The products stay exact and are rounded once, when r.two writes them. For 7.5 h of
        // overtime at 1.5 and a price of 40, the first is 0 and the second 7.5 x 40 x 1 x 1.5 =
        // 450.00. A null rate makes only the overtime amount zero, and a task that is not billable
        // only the fourth.
        const std::optional<ExportDecimal> taskAmounts[4] = {
            Product({buy, hours, regular}), Product({buy, hours, extra, factorRate}),
            Product({r.decimal(prices[1]), hours}),
            Product({r.decimal(prices[2]), hours, billableFactor})};
        // Starts as four zeros and is computed only with the right, so the person's rates do not
        // enter a product for other users, from which the hours would give them back.
        std::optional<ExportDecimal> contactAmounts[4] = {withheld, withheld, withheld, withheld};
        if (restricted) {
            // The same four formulas with the person's figures: ContactDollar3 for both time
            // amounts, ContactDollar5 for the internal one and ContactDollar6 for the billable
            // one.
            const auto cost = r.decimal(dollars[2]);
            contactAmounts[0] = Product({cost, hours, regular});
            contactAmounts[1] = Product({cost, hours, extra, factorRate});
            contactAmounts[2] = Product({r.decimal(dollars[4]), hours});
            contactAmounts[3] = Product({r.decimal(dollars[5]), hours, billableFactor});
        }
        for (const auto& a : taskAmounts)
            r.two(a);
        for (const auto& a : contactAmounts)
            r.two(a);
        // The two flags choose independently: ContactYesNo2 decides the regular and overtime pair,
        // ContactYesNo3 the internal and billable pair. With only the first set, the test's entry
        // selects 225.00 for regular time and keeps the task's 150.00 and 416.25.
        r.two(personRates ? contactAmounts[0] : taskAmounts[0]);
        r.two(personRates ? contactAmounts[1] : taskAmounts[1]);
        r.two(personPrices ? contactAmounts[2] : taskAmounts[2]);
        r.two(personPrices ? contactAmounts[3] : taskAmounts[3]);
        file.endLine();
        tick(i);
    }
    return file;
}

// A period without entries still writes the file, with its header alone, and so replaces the one
// of an earlier run.
bool TimeExport::ExportTimeWorked()
{
    const auto rs = read(timeWorkedStatement());
    if (!rs) {
        notWritten_.append(AccessFolder() + QStringLiteral("TimeWorked.csv"));
        return false;
    }
    return saveAccessFile(QStringLiteral("TimeWorked.csv"), timeWorkedFile(*rs));
}

bool TimeExport::ExportTimeSheets()
{
    // These are the stored names, used for the statement. OverTime_Repris is the one that the
    // header shows as OverTime_Reclaimed, so this list and timeSheetColumns must be changed
    // together but cannot be merged.
    QStringList columns = {"NoOrganisme",     "PeriodStart", "ContactNumber", "Adjustment",
                           "Signed",          "Date_Signed", "Approved",      "Rejected",
                           "Date_Reviewed",   "ReviewedBy",  "Authorized",    "Refused",
                           "Date_Authorized", "AuthorizedBy"};
    columns << kSheetMinutes << "OverTime_Repris"
            << "Training_Planned";
    for (const QString& d : kWeekDays)
        columns << QStringLiteral("Minutes_") + d << QStringLiteral("OverTime_") + d;
    QStringList select;
    // The prefix is needed because the joined Employes table shares names such as NoOrganisme with
    // the sheets, and a bare name would be ambiguous.
    for (const QString& c : columns)
        select << QStringLiteral("s.") + c;
    // Sheets are stored by the Sunday of their week, so both ends of the period are moved back to
    // theirs. A period from Wednesday 10 to Tuesday 16 January 2024 reads the sheets of the 7th
    // and the 14th, whole weeks even though the period cuts into both. Adjustment rows are
    // included and follow their week's sheet, unlike in the time entry file.
    const SqlStatement statement(
        QStringLiteral("SELECT %1, e.UserID AS eUserID, e.eSexe, e.eFirstName, e.eContactName, "
                       "e.Groups, e.TimeSheetViewers "
                       "FROM TimeSheets s LEFT JOIN Employes e "
                       "ON e.eContactNumber = s.ContactNumber AND e.NoOrganisme = s.NoOrganisme "
                       "WHERE s.NoOrganisme = ? AND s.PeriodStart >= ? AND s.PeriodStart <= ? "
                       "ORDER BY s.PeriodStart, s.ContactNumber, s.Adjustment")
            .arg(select.join(QStringLiteral(", "))),
        {session_.CurrentTeam, sqlDate(WeekSunday(period_.start)),
         sqlDate(WeekSunday(period_.end))});
    const auto rs = read(statement);
    if (!rs) {
        notWritten_.append(AccessFolder() + QStringLiteral("TimeSheets.csv"));
        return false;
    }
    CsvWriter file;
    file.addLine(timeSheetColumns());
    for (int i = 0; i < rs->rowCount(); ++i) {
        const RowReader r(*rs, i);
        file.add(r.text("NoOrganisme"));
        file.add(day(r, "PeriodStart"));
        file.add(r.text("ContactNumber"));
        file.add(whole(r, "Adjustment"));
        file.add(flag(r, "Signed"));
        file.add(day(r, "Date_Signed"));
        file.add(flag(r, "Approved"));
        file.add(flag(r, "Rejected"));
        file.add(day(r, "Date_Reviewed"));
        const QString reviewer = r.text("ReviewedBy");
        // This one stored text is not a reviewer's name and is written as a blank; the comparison
        // is exact, accent included.
        file.add(reviewer == QStringLiteral("signé seulement") ? QString() : reviewer);
        file.add(flag(r, "Authorized"));
        file.add(flag(r, "Refused"));
        file.add(day(r, "Date_Authorized"));
        file.add(r.text("AuthorizedBy"));
        for (const QString& c : kSheetMinutes)
            file.add(two(r, c));
        file.add(two(r, "OverTime_Repris"));
        file.add(two(r, "Training_Planned"));
        const QString first = r.text("eFirstName");
        const QString last = r.text("eContactName");
        file.add(r.text("eUserID"));
        file.add(r.text("Groups"));
        file.add(r.text("TimeSheetViewers"));
        file.add(title(r.text("eSexe")));
        file.add(first);
        file.add(last);
        file.add(fullName(first, last));
        // Writes minutes and overtime in turn for each day, the order in which timeSheetColumns
        // names them.
        for (const QString& d : kWeekDays) {
            file.add(two(r, QStringLiteral("Minutes_") + d));
            file.add(two(r, QStringLiteral("OverTime_") + d));
        }
        file.endLine();
        tick(i);
    }
    return saveAccessFile(QStringLiteral("TimeSheets.csv"), file);
}

bool TimeExport::ExportQuorMembers()
{
    // One answer decides both which columns are read and what the row writer is told, so the two
    // cannot disagree within a file.
    const bool restricted = mayReadRestricted();
    QString columns = QStringLiteral(
        "ContactType, Inactive, Numero, Sexe, FirstName, ContactName, AddressA, AddressB, "
        "AddressC, State, Postal_Code, Country, Phone, Fax, ContactPerson, ContactReferenceNo, "
        "Email, Groupe, Langue, Date1, Date2, YesNo1, Dollar1, Dollar2, ContactNumber");
    // The restricted fields are not even read for a user without the right.
    if (restricted)
        columns += QStringLiteral(", Date3, Date4, Date5, Date6, YesNo2, YesNo3, Dollar3, "
                                  "Dollar4, Dollar5, Dollar6");
    // Only the fixed column list is inserted into the text; the team and the type are bound as
    // parameters.
    const SqlStatement statement(
        QStringLiteral("SELECT %1 FROM Contacts WHERE NoOrganisme = ? AND ContactType = ? "
                       "ORDER BY ContactNumber")
            .arg(columns),
        {session_.CurrentTeam, kMemberType});
    const auto rs = read(statement);
    if (!rs) {
        notWritten_.append(AccessFolder() + QStringLiteral("QuorMembers.csv"));
        return false;
    }
    CsvWriter file;
    // The header and the rows both come from ContactCsvRow, so the columns of this file are
    // changed there and not here.
    file.addLine(contacts::ContactCsvRow::header());
    contacts::ContactCsvRow row(session_, restricted, contacts::ContactCsvRow::Flags::YesNo);
    for (int i = 0; i < rs->rowCount(); ++i) {
        row.addRow(*rs, i, file);
        tick(i);
    }
    return saveAccessFile(QStringLiteral("QuorMembers.csv"), file);
}

bool TimeExport::ExportFollowUps()
{
    const SqlStatement statement(
        QStringLiteral("SELECT ContactNumber, ContactType, LastFollowUp, SeenByReferredTo, "
                       "FollowUpDate, LastUpdatedDate, LastUpdatedBy, ReferredToName, "
                       "FollowUpSubject, Status, FollowUpText FROM FollowUps "
                       "WHERE NoOrganisme = ? AND ContactType = ? "
                       "ORDER BY ContactNumber DESC, RecordID"),
        {session_.CurrentTeam, kMemberType});
    const auto rs = read(statement);
    if (!rs) {
        notWritten_.append(AccessFolder() + QStringLiteral("FollowUps.csv"));
        return false;
    }
    CsvWriter file;
    file.addLine(kFollowUpColumns);
    for (int i = 0; i < rs->rowCount(); ++i) {
        const RowReader r(*rs, i);
        // The statement does not select the team; its condition makes the session's value right
        // for every row.
        file.add(session_.CurrentTeam);
        file.add(r.text("ContactNumber"));
        file.add(contactTypeName(r.text("ContactType")));
        file.add(flag(r, "LastFollowUp"));
        file.add(flag(r, "SeenByReferredTo"));
        file.add(day(r, "FollowUpDate"));
        // Three cases: a null gives the zero date-time, a readable value is written down to the
        // second, and a value that is no date-time is passed on as its stored text.
        QString updated = kZeroDateTime;
        if (!r.isNull("LastUpdatedDate")) {
            const QDateTime at = r.dateTime("LastUpdatedDate");
            updated = at.isValid() ? at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                   : r.text("LastUpdatedDate");
        }
        file.add(updated);
        file.add(r.text("LastUpdatedBy"));
        file.add(r.text("ReferredToName"));
        // Skips the first 20 characters and keeps at most 999 of the rest; a subject of 20
        // characters or fewer comes out empty.
        file.add(r.text("FollowUpSubject").mid(20, 999));
        file.add(r.text("Status"));
        file.add(cleanFollowUpText(r.text("FollowUpText")));
        file.endLine();
        tick(i);
    }
    return saveAccessFile(QStringLiteral("FollowUps.csv"), file);
}

// Gives one row per person and overtime rate, null rates last. An entry of 1.25 h counts as 12500
// units, which payrollFile scales back to hours. The left join keeps people without an Employes
// row, whose employee number is then null. The team is bound twice, once for the entries and once
// for the join, in the order of the question marks.
SqlStatement TimeExport::payrollStatement() const
{
    const bool branches = !session_.BranchContactType.trimmed().isEmpty();
    // The fragment goes in at both %1 marks, the select list and the grouping, since a selected
    // column must also be grouped. payrollFile repeats the test for branches and reads Succursale
    // only when it holds, so the two conditions must stay the same.
    const QString branch = branches ? QStringLiteral(", e.Succursale") : QString();
    // Durations are summed as whole ten-thousandths, so that the sum is exact on both engines.
    // The period's entries are summed first, by person and rate, from one index alone; the user
    // rows are then joined to those few sums, not to every entry.
    return SqlStatement(
        QStringLiteral(
            "SELECT x.ContactNumber, x.OvertimeRate, e.EmployeeNumber%1, "
            "SUM(x.Units) AS TotalUnits "
            "FROM (SELECT t.ContactNumber, t.OvertimeRate, "
            "SUM(ROUND(t.ActivityDuration * 10000)) AS Units FROM TimeByDay t "
            "WHERE t.NoOrganisme = ? AND t.ActivityDate >= ? AND t.ActivityDate <= ? "
            "AND t.AgendaItem = 0 AND t.ScheduledTime = 0 AND t.Deleted = 0 "
            "GROUP BY t.ContactNumber, t.OvertimeRate) x "
            "LEFT JOIN Employes e ON e.eContactNumber = x.ContactNumber AND e.NoOrganisme = ? "
            "GROUP BY x.ContactNumber, x.OvertimeRate, e.EmployeeNumber%1 "
            "ORDER BY x.ContactNumber, x.OvertimeRate IS NULL, x.OvertimeRate")
            .arg(branch),
        {session_.CurrentTeam, sqlDate(period_.start), sqlDate(period_.end), session_.CurrentTeam});
}

// Writes no header: the first line is already a person's hours. A line has six values, or seven
// when the session uses branches.
CsvWriter TimeExport::payrollFile(const Recordset& rs) const
{
    const bool branches = !session_.BranchContactType.trimmed().isEmpty();
    // The second argument is the number of decimals: 15 with one is 1.5, and 1 with four is
    // 0.0001. Within this method two is the rate and hides the function of the same name.
    const ExportDecimal oneAndHalf = ExportDecimal::fromUnits(15, 1);
    const ExportDecimal two = ExportDecimal::fromUnits(2, 0);
    const ExportDecimal tenThousandth = ExportDecimal::fromUnits(1, 4);
    CsvWriter file;
    for (int i = 0; i < rs.rowCount(); ++i) {
        const RowReader r(rs, i);
        // People with no employee number, or with no Employes row at all, keep their hours in the
        // file under this word instead of being dropped.
        QString employee = r.trimmed("EmployeeNumber");
        if (employee.isEmpty())
            employee = QStringLiteral("BLANK");
        // Exactly 1.5 and exactly 2 have codes of their own; a null rate and every other one, 1 or
        // 1.75 for instance, stay R. As the statement groups by rate, one person may have several
        // R lines.
        QString code = QStringLiteral("R");
        if (const auto rate = factor(r, "OvertimeRate")) {
            if (rate->compare(oneAndHalf) == 0)
                code = QStringLiteral("1");
            else if (rate->compare(two) == 0)
                code = QStringLiteral("2");
        }
        // Rounding happens only here, on the finished sum: 123456 units are 12.3456 hours, written
        // as 12.35. Rounding each entry first could give another total.
        const auto units = factor(r, "TotalUnits");
        const QString hours =
            units ? (*units * tenThousandth).twoDecimals() : QStringLiteral("0.00");
        file.add(session_.TeamEmployerNumber);
        file.add(QStringLiteral("COSTING"));
        file.add(employee);
        file.add(QStringLiteral("REG"));
        file.add(code);
        // The hours are written without quotes, unlike the texts around them.
        file.add(hours, false);
        if (branches)
            file.add(r.trimmed("Succursale"));
        file.endLine();
    }
    return file;
}

bool TimeExport::ExportInsynchPayroll()
{
    // The path is settled before the read so that a failed read can report it too.
    const QString folder = PayrollFolder();
    const QString path = folder + QStringLiteral("InsyncPayImport.imp");
    const auto rs = read(payrollStatement());
    if (!rs) {
        // The earlier file stays: an empty one would read as a period without hours.
        notWritten_.append(path);
        return false;
    }
    // Must come before payrollFile, which writes the number on every line. It changes the session
    // itself, so the default remains in place after the export.
    if (session_.TeamEmployerNumber.trimmed().isEmpty())
        session_.TeamEmployerNumber = QStringLiteral("9999");
    const CsvWriter file = payrollFile(*rs);
    QDir().mkpath(folder);
    if (file.save(path))
        return true;
    // Once, after a second, in the team's own export folder (which is not created).
    QThread::sleep(1);
    // Taken after the pause, so the name carries the time of the second attempt.
    const QString fallback = PayrollFallbackPath(QDateTime::currentDateTime());
    // A saved fallback counts as success: the method returns true and payrollFallback_ holds the
    // place where the file went, while notWritten_ stays as it was.
    if (file.save(fallback)) {
        payrollFallback_ = fallback;
        return true;
    }
    // Reached only when both attempts failed; the intended path is reported, not the fallback.
    notWritten_.append(path);
    return false;
}

} // namespace quorvane::timesheets
