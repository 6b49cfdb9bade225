#include "time/summary/time_sheet_summary_query.h"

#include "core/data/row_reader.h"
#include "core/ui/keyset_page.h"
#include "core/values/rights_string.h"
#include "core/values/value_routines.h"

namespace quorvane::timesheets
{

using core::FieldValue;
using core::SqlStatement;

namespace
{

const QDate kFirstSunday(2000, 1, 2);

// The viewer list between blanks and in capitals, so that each word can be looked for whole.
const char* const kPaddedViewers = "UPPER(' ' || COALESCE(Employes.TimeSheetViewers, '') || ' ')";

QString anyRole(QList<FieldValue>& params, const QString& id)
{
    const QString padded = QString::fromLatin1(kPaddedViewers);
    params << FieldValue(TimeSheetSummaryQuery::wordPattern(id))
           << FieldValue(TimeSheetSummaryQuery::wordPattern(QLatin1Char('$') + id))
           << FieldValue(TimeSheetSummaryQuery::wordPattern(QLatin1Char('+') + id));
    return QStringLiteral("(%1 LIKE ? ESCAPE '!' OR %1 LIKE ? ESCAPE '!' OR %1 LIKE ? ESCAPE '!')")
        .arg(padded);
}

} // namespace

QStringList SummaryStartDates(const QDate& today)
{
    const QDate last = today.addYears(20);
    QStringList dates;
    for (QDate d = kFirstSunday; d <= last; d = d.addDays(7))
        dates << d.toString(QStringLiteral("yyyy-MM-dd"));
    return dates;
}

QDate DefaultSummaryStart(const QDate& today)
{
    // Qt counts Monday as 1 and Sunday as 7; the week here starts on Sunday = 1.
    const int weekday = today.dayOfWeek() % 7 + 1;
    return today.addDays(-6 - weekday);
}

TimeSheetSummaryQuery::TimeSheetSummaryQuery(const QString& team, const QString& roleUserID)
    : team_(team), role_(roleUserID.trimmed())
{
}

QString TimeSheetSummaryQuery::wordPattern(const QString& word)
{
    QString escaped;
    escaped.reserve(word.size() + 8);
    for (const QChar c : word.trimmed().toUpper()) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('!'))
            escaped += QLatin1Char('!');
        escaped += c;
    }
    return QStringLiteral("% ") + escaped + QStringLiteral(" %");
}

const QStringList& TimeSheetSummaryQuery::answerFields()
{
    static const QStringList fields = [] {
        QStringList f{"TimeSheets.PeriodStart",
                      "Employes.UserID",
                      "Employes.eFirstName",
                      "Employes.eContactName",
                      "Employes.Succursale",
                      "TimeSheets.Signed",
                      "TimeSheets.Date_Signed",
                      "TimeSheets.Approved",
                      "TimeSheets.Rejected",
                      "TimeSheets.ReviewedBy",
                      "TimeSheets.Date_Reviewed",
                      "TimeSheets.Authorized",
                      "TimeSheets.Refused",
                      "TimeSheets.AuthorizedBy",
                      "TimeSheets.Date_Authorized",
                      "TimeSheets.Total_Amount",
                      "TimeSheets.Minutes_RegTime",
                      "TimeSheets.Minutes_OverTime",
                      "TimeSheets.Minutes_Admin",
                      "TimeSheets.Minutes_Training",
                      "TimeSheets.Minutes_Holidays",
                      "TimeSheets.Minutes_Vacation",
                      "TimeSheets.Minutes_SickTime",
                      "TimeSheets.Minutes_AbsentPaid",
                      "TimeSheets.Minutes_AbsentUnPaid",
                      "TimeSheets.OverTime_Repris"};
        for (const char* day :
             {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"})
            f << QStringLiteral("TimeSheets.Minutes_") + QString::fromLatin1(day);
        for (const char* day :
             {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"})
            f << QStringLiteral("TimeSheets.Overtime_") + QString::fromLatin1(day);
        f << "TimeSheets.Dollar1"
          << "TimeSheets.Dollar2"
          << "TimeSheets.Dollar3"
          << "TimeSheets.Dollar4"
          << "TimeSheets.CheckTransaction_Number"
          << "Employes.TimeSheetViewers"
          << "Employes.Permissions"
          << "TimeSheets.RecordID"
          << "TimeSheets.ContactNumber"
          << "TimeSheets.Adjustment"
          << "TimeSheets.MachineID"
          << "TimeSheets.ContactNumber AS OwnerContactNumber";
        return f;
    }();
    return fields;
}

SqlStatement TimeSheetSummaryQuery::employees() const
{
    QList<FieldValue> params{FieldValue(team_), FieldValue(role_)};
    QString sql = QStringLiteral(
        "SELECT Employes.UserID, Employes.eFirstName, Employes.eContactName FROM Employes "
        "WHERE Employes.NoOrganisme = ? AND (Employes.UserID = ? OR Employes.TimeSheetViewers "
        "IS NULL OR ");
    sql += anyRole(params, role_);
    sql += QStringLiteral(") ORDER BY Employes.UserID ASC");
    return SqlStatement(sql, params);
}

bool TimeSheetSummaryQuery::isPaged(const SummaryChoice& choice) const
{
    // An empty role's pattern would match a missing person's blank list, so that list keeps
    // the sheet-led form, read whole.
    return choice.listType >= HaveSigned && choice.listType < FirstEmployeeEntry &&
           !role_.isEmpty();
}

TimeSheetSummaryQuery::Shape TimeSheetSummaryQuery::shape(const SummaryChoice& choice) const
{
    Shape out;
    QString& sql = out.from;
    QList<FieldValue>& params = out.params;
    params << FieldValue(team_);
    // A period list keeps only the sheets whose owner's viewer list names the acting user, so a
    // sheet without its person never shows and the team's people can lead: each person's viewer
    // list is read once, his weeks come in order from the person-and-week key, and only the
    // weeks of namesakes still need sorting. SQLite keeps the tables of a CROSS JOIN in the
    // order written.
    out.byPeople = isPaged(choice);
    if (out.byPeople) {
        sql += QStringLiteral(" FROM Employes CROSS JOIN TimeSheets WHERE Employes.NoOrganisme = ? "
                              "AND TimeSheets.NoOrganisme = ? AND TimeSheets.ContactNumber = "
                              "Employes.eContactNumber");
        params << FieldValue(team_);
    } else {
        sql += QStringLiteral(" FROM TimeSheets LEFT JOIN Employes ON Employes.eContactNumber = "
                              "TimeSheets.ContactNumber AND Employes.NoOrganisme = "
                              "TimeSheets.NoOrganisme WHERE TimeSheets.NoOrganisme = ?");
    }
    const QString padded = QString::fromLatin1(kPaddedViewers);
    if (choice.listType >= HaveSigned) {
        const QDate start = QDate::fromString(choice.startDate, QStringLiteral("yyyy-MM-dd"));
        const int weeks = qBound(1, choice.weeks, 520);
        sql += QStringLiteral(" AND TimeSheets.PeriodStart >= ? AND TimeSheets.PeriodStart <= ?");
        params << FieldValue(choice.startDate)
               << FieldValue(start.addDays(7 * (weeks - 1)).toString(QStringLiteral("yyyy-MM-dd")));
    }
    switch (choice.listType) {
    case ToApprove:
        sql += QStringLiteral(" AND TimeSheets.Signed = 1 AND TimeSheets.Approved = 0 AND ") +
               padded + QStringLiteral(" LIKE ? ESCAPE '!'");
        params << FieldValue(wordPattern(QLatin1Char('$') + role_));
        break;
    case ToAuthorize:
        sql += QStringLiteral(" AND TimeSheets.Signed = 1 AND TimeSheets.Approved = 1 AND "
                              "TimeSheets.Authorized = 0 AND ") +
               padded + QStringLiteral(" LIKE ? ESCAPE '!'");
        params << FieldValue(wordPattern(QLatin1Char('+') + role_));
        break;
    case HaveSigned:
    case HaveApproved:
    case HaveAuthorized: {
        QString status = QStringLiteral(" AND TimeSheets.Signed = 1");
        if (choice.listType == HaveApproved)
            status += QStringLiteral(" AND TimeSheets.Approved = 1");
        if (choice.listType == HaveAuthorized)
            status += QStringLiteral(" AND TimeSheets.Authorized = 1");
        sql += status;
        // The same conditions apart: the people's own, and their sheets'.
        out.people = QStringLiteral(" FROM Employes WHERE Employes.NoOrganisme = ? AND ");
        out.peopleParams << FieldValue(team_);
        out.people += anyRole(out.peopleParams, role_);
        out.sheets = QStringLiteral(" AND TimeSheets.PeriodStart >= ? AND TimeSheets.PeriodStart "
                                    "<= ?") +
                     status;
        out.sheetParams << params.mid(2, 2);
        sql += QStringLiteral(" AND ") + anyRole(params, role_);
        break;
    }
    default:
        sql += QStringLiteral(" AND TimeSheets.ContactNumber = ?");
        params << FieldValue(team_ + QStringLiteral(" QuorMember ") + choice.userID.trimmed());
        break;
    }
    return out;
}

namespace
{

const core::GridSort& byNameThenWeek()
{
    static const core::GridSort sort(
        {{QStringLiteral("NameKey"), false}, {QStringLiteral("PeriodStart"), false}});
    return sort;
}

// Each sheet's whole row read by its number, in the order of the narrow rows: a year of whole
// rows made PostgreSQL sort on disk.
SqlStatement wholeRowsOf(const SqlStatement& narrow)
{
    return SqlStatement(
        QStringLiteral("SELECT ") +
            TimeSheetSummaryQuery::answerFields().join(QStringLiteral(", ")) +
            QStringLiteral(", Employes.NameKey FROM (") + narrow.text +
            QStringLiteral(") AS Employes CROSS JOIN TimeSheets WHERE TimeSheets.RecordID = "
                           "Employes.RecordID ORDER BY Employes.NameKey ASC, Employes.PeriodStart "
                           "ASC, Employes.RecordID ASC"),
        narrow.params);
}

} // namespace

// A period list's narrow rows: the sheet's number, its sort keys and the few person fields.
// The people come first, in the order of their names' keys, each with his weeks from the
// person-and-week key: the first screen of a long list then needs only its first people's
// weeks, the engine sorting the weeks of namesakes alone. The name's key is never null nor
// empty, so that a page can continue after any row: "0" for a missing name, "1" and the
// case-folded name otherwise, which keeps the missing names first and the others by their
// case-folded bytes, the order the name column itself gives on both engines (PostgreSQL folds
// both sides of every comparison of a case-blind column, which made sorting a year of a
// team's sheets cost more than reading them).
core::PagedQuery TimeSheetSummaryQuery::narrowRows(const Shape& s) const
{
    core::PagedQuery q;
    q.statement = SqlStatement(
        QStringLiteral(
            "SELECT TimeSheets.RecordID AS RecordID, People.NameKey AS NameKey, "
            "TimeSheets.PeriodStart AS PeriodStart, People.UserID, People.eFirstName, "
            "People.eContactName, People.Succursale, People.TimeSheetViewers, People.Permissions "
            "FROM (SELECT Employes.eContactNumber, COALESCE('1' || "
            "quor_key(Employes.eContactName), '0') COLLATE quor_bytes AS NameKey, "
            "Employes.UserID, Employes.eFirstName, Employes.eContactName, Employes.Succursale, "
            "Employes.TimeSheetViewers, Employes.Permissions") +
            s.people +
            QStringLiteral(" ORDER BY NameKey ASC, Employes.eContactNumber ASC) AS People CROSS "
                           "JOIN TimeSheets WHERE TimeSheets.NoOrganisme = ? AND "
                           "TimeSheets.ContactNumber = People.eContactNumber") +
            s.sheets,
        s.peopleParams + QList<FieldValue>{FieldValue(team_)} + s.sheetParams);
    q.tieBreak = {QStringLiteral("RecordID")};
    return q;
}

SqlStatement TimeSheetSummaryQuery::summary(const SummaryChoice& choice) const
{
    const Shape s = shape(choice);
    if (!s.byPeople)
        return SqlStatement(
            QStringLiteral("SELECT ") + answerFields().join(QStringLiteral(", ")) + s.from +
                QStringLiteral(" ORDER BY quor_key(Employes.eContactName) COLLATE quor_bytes ASC, "
                               "TimeSheets.PeriodStart ASC, TimeSheets.RecordID ASC"),
            s.params);
    const core::PagedQuery narrow = narrowRows(s);
    return wholeRowsOf(SqlStatement(QStringLiteral("SELECT * FROM (") + narrow.statement.text +
                                        QStringLiteral(") pq") +
                                        byNameThenWeek().orderBy(narrow.tieBreak),
                                    narrow.statement.params));
}

SqlStatement TimeSheetSummaryQuery::firstRows(const SummaryChoice& choice, int rows) const
{
    const Shape s = shape(choice);
    return wholeRowsOf(core::KeysetPage::first(narrowRows(s), byNameThenWeek(), rows));
}

SqlStatement TimeSheetSummaryQuery::rowsAfter(const SummaryChoice& choice,
                                              const core::RowReader& last) const
{
    const Shape s = shape(choice);
    return wholeRowsOf(core::KeysetPage::after(narrowRows(s), byNameThenWeek(), last, 0));
}

SqlStatement TimeSheetSummaryQuery::totals(const SummaryChoice& choice) const
{
    const Shape s = shape(choice);
    QString sql = QStringLiteral("SELECT COUNT(*) AS SheetCount");
    const QStringList& fields = answerFields();
    for (int f = kFirstMinuteField; f <= kLastMinuteField; ++f)
        sql += QStringLiteral(", SUM(%1) AS Total%2").arg(fields.at(f)).arg(f);
    return SqlStatement(sql + s.from, s.params);
}

SummaryTotals TotalsOf(const core::Recordset& sums)
{
    SummaryTotals t;
    if (sums.rowCount() == 0)
        return t;
    t.rows = int(core::ParseNumber(sums.value(0, 0)));
    for (int f = kFirstMinuteField; f <= kLastMinuteField; ++f)
        t.columns[size_t(f)] = qint64(core::ParseNumber(sums.value(0, 1 + f - kFirstMinuteField)));
    return t;
}

int RefundBits(const FieldValue& permissions)
{
    const QString text =
        (permissions.isNull() ? QString() : permissions.toText()) + QString(10, QLatin1Char(' '));
    return core::ReadRightsChar(core::PermissionAt(text, core::kProfilePosition),
                                core::RightsField::Profile);
}

core::Money RefundOf(const core::Recordset& rows, int row, int listType)
{
    const core::RowReader r(rows, row);
    const core::Money amount = r.money(QStringLiteral("Total_Amount"));
    if (amount.cents() == 0)
        return {};
    const int bits = RefundBits(r.value(QStringLiteral("Permissions")));
    if ((listType == ToApprove && (bits & core::kProfilePayWhenApproved)) ||
        (listType == ToAuthorize && (bits & core::kProfilePayWhenAuthorized)))
        return amount;
    return {};
}

SummaryTotals CountSummary(const core::Recordset& rows, int listType)
{
    // Whole numbers up to 2^53 read the same through a double; a null counts nothing.
    constexpr qint64 kExact = qint64(1) << 53;
    // Only the lists to approve and to authorise offer refunds.
    const bool refunds = listType == ToApprove || listType == ToAuthorize;
    SummaryTotals t;
    for (int i = 0; i < rows.rowCount(); ++i) {
        ++t.rows;
        for (int f = kFirstMinuteField; f <= kLastMinuteField; ++f) {
            const FieldValue v = rows.value(i, f);
            const FieldValue::Kind kind = v.kind();
            if (kind == FieldValue::Kind::Null)
                continue;
            if (kind == FieldValue::Kind::Integer) {
                const qint64 n = v.integer();
                if (n > -kExact && n < kExact) {
                    t.columns[size_t(f)] += n;
                    continue;
                }
            }
            t.columns[size_t(f)] += qint64(core::ParseNumber(v));
        }
        if (refunds)
            t.expenseTotal += RefundOf(rows, i, listType);
    }
    return t;
}

} // namespace quorvane::timesheets
