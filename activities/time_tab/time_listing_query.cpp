#include "activities/time_tab/time_listing_query.h"

#include "activities/activity_list.h"
#include "core/data/kept_plan.h"
#include "core/data/like_pattern.h"

#include <QDate>
#include <QRegularExpression>
#include <vector>

namespace quorvane::activities
{

using core::FieldValue;
using core::SqlStatement;

namespace
{

struct Field {
    const char* name;
    QString expression; // empty: the column of that name in the table given
    const char* table;
};

// What multiplies an amount's rate and the entry's hours: 1 for regular time and 0 for
// overtime (Overtime = 0, a missing flag being overtime), the overtime flag and rate, nothing,
// or the billable flag.
enum class Factor { Regular, Overtime, None, Billable };

struct Product {
    const char* name;
    const char* rate;
    Factor factor;
};

constexpr Product kProducts[] = {
    {"ContactRegTimeAmount", "ContactDollar3", Factor::Regular},
    {"ContactOverTimeAmount", "ContactDollar3", Factor::Overtime},
    {"ContactInternalAmount", "ContactDollar5", Factor::None},
    {"ContactBillableAmount", "ContactDollar6", Factor::Billable},
    {"TaskRegTimeAmount", "TaskPriceBuy", Factor::Regular},
    {"TaskOverTimeAmount", "TaskPriceBuy", Factor::Overtime},
    {"TaskInternalAmount", "TaskPriceInternal", Factor::None},
    {"TaskBillableAmount", "TaskPriceSell", Factor::Billable},
};

// The eight amounts are the rate times the hours (times the factor) in binary floating point,
// as the engines multiplied them, and the program works them out from the row's own columns
// after the read (PostgreSQL made each exact rate a double through its text, a third of the
// statement's time). The statement gives a real to put each in, or a null where the engines'
// product was null: one of its operands is.
QString amountPlaceholder(const char* name)
{
    for (const Product& p : kProducts) {
        if (qstrcmp(p.name, name) != 0)
            continue;
        QString present = QStringLiteral("TimeByDay.%1 IS NOT NULL AND TimeByDay.ActivityDuration "
                                         "IS NOT NULL")
                              .arg(QLatin1String(p.rate));
        if (p.factor == Factor::Overtime)
            present += QStringLiteral(" AND TimeByDay.Overtime IS NOT NULL AND "
                                      "TimeByDay.OvertimeRate IS NOT NULL");
        if (p.factor == Factor::Billable)
            present += QStringLiteral(" AND TimeByDay.TaskBillable IS NOT NULL");
        return QStringLiteral("CASE WHEN %1 THEN CAST(0 AS REAL) END").arg(present);
    }
    Q_UNREACHABLE();
}

QList<Field> fields()
{
    auto product = [](const char* name) { return Field{name, amountPlaceholder(name), nullptr}; };
    return {
        {"ScheduledTime", {}, "TimeByDay"},
        {"ActivityNumber", {}, "TimeByDay"},
        {"ActivityType", {}, "TimeByDay"},
        {"ActivityName", {}, "TimeByDay"},
        {"PeriodStart", {}, "TimeByDay"},
        {"ActivityDateTime", {}, "TimeByDay"},
        {"eSexe", {}, "Employes"},
        {"eFirstName", {}, "Employes"},
        {"eContactName", {}, "Employes"},
        {"eEmail", {}, "Employes"},
        {"ContactNumber", {}, "TimeByDay"},
        {"Description", {}, "TimeByDay"},
        {"ActivityDuration", {}, "TimeByDay"},
        {"ActivityMinutes", {}, "TimeByDay"},
        {"OvertimeRate", {}, "TimeByDay"},
        {"Amount", {}, "TimeByDay"},
        {"Billable", {}, "Groups"},
        {"TimeAccounting", {}, "Groups"},
        {"ContactDollar3", {}, "TimeByDay"},
        {"ContactDollar5", {}, "TimeByDay"},
        {"ContactDollar6", {}, "TimeByDay"},
        product("ContactRegTimeAmount"),
        product("ContactOverTimeAmount"),
        product("ContactInternalAmount"),
        product("ContactBillableAmount"),
        {"TaskPriceBuy", {}, "TimeByDay"},
        {"TaskPriceInternal", {}, "TimeByDay"},
        {"TaskPriceSell", {}, "TimeByDay"},
        product("TaskRegTimeAmount"),
        product("TaskOverTimeAmount"),
        product("TaskInternalAmount"),
        product("TaskBillableAmount"),
        {"ContactYesNo2", {}, "TimeByDay"},
        {"RegTimeAmount", QStringLiteral("TimeByDay.ContactYesNo2"), nullptr},
        {"OvertimeAmount", QStringLiteral("TimeByDay.ContactYesNo2"), nullptr},
        {"ContactYesNo3", {}, "TimeByDay"},
        {"InternalAmount", QStringLiteral("TimeByDay.ContactYesNo3"), nullptr},
        {"BillableAmount", QStringLiteral("TimeByDay.ContactYesNo3"), nullptr},
        {"TaskGLAccountExpense", {}, "TimeByDay"},
        {"TaskGLaccountBuy", {}, "TimeByDay"},
        {"TaskGLaccountInternal", {}, "TimeByDay"},
        {"TaskGLaccountSell", {}, "TimeByDay"},
        {"ClientNumber", {}, "Groups"},
        {"BillNumber", {}, "TimeByDay"},
        {"Signed", {}, "TimeSheets"},
        {"Date_Signed", {}, "TimeSheets"},
        {"BillReference", {}, "TimeByDay"},
        {"Approved", {}, "TimeSheets"},
        {"Date_Reviewed", {}, "TimeSheets"},
        {"ReviewedBy", {}, "TimeSheets"},
        {"Date_Authorized", {}, "TimeSheets"},
        {"AuthorizedBy", {}, "TimeSheets"},
        {"TaskFixedPrice", {}, "TimeByDay"},
        {"TaskBillable", {}, "TimeByDay"},
        {"ContactYesNo1", {}, "TimeByDay"},
        {"ContactDollar1", {}, "TimeByDay"},
        {"ContactDollar2", {}, "TimeByDay"},
        {"ContactDollar4", {}, "TimeByDay"},
        {"LastUpdatedDate", {}, "TimeByDay"},
        {"LastUpdatedBy", {}, "TimeByDay"},
        {"MachineID", {}, "TimeByDay"},
        {"TaskBudgetBuy", {}, "TimeByDay"},
        {"TaskBudgetInternal", {}, "TimeByDay"},
        {"TaskBudgetSell", {}, "TimeByDay"},
        {"Rejected", {}, "TimeSheets"},
        {"Actif", {}, "Employes"},
        {"UserID", {}, "Employes"},
        {"NoOrganisme", {}, "Employes"},
        {"Overtime", {}, "TimeByDay"},
        {"Billed", {}, "TimeByDay"},
        {"RecordID", {}, "TimeByDay"},
    };
}

QString selectList()
{
    QStringList parts;
    for (const Field& f : fields()) {
        const QString name = QLatin1String(f.name);
        const QString expr = f.expression.isEmpty()
                                 ? QLatin1String(f.table) + QLatin1Char('.') + name
                                 : f.expression;
        parts << expr + QStringLiteral(" AS ") + name;
    }
    return parts.join(QStringLiteral(", "));
}

// A typed word as a LIKE pattern that finds it as a whole word, in capitals.
QString wholeWordPattern(const QString& word)
{
    return core::WholeWordPattern(word.toUpper());
}

} // namespace

const QStringList& TimeListingQuery::fieldNames()
{
    static const QStringList names = [] {
        QStringList n;
        for (const Field& f : fields())
            n << QLatin1String(f.name);
        return n;
    }();
    return names;
}

int TimeListingQuery::field(const QString& name)
{
    const QStringList& names = fieldNames();
    for (int i = 0; i < names.size(); ++i)
        if (names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TimeListingQuery::figureAmounts(core::Recordset& rows)
{
    const auto column = [&](const char* name) { return rows.columnIndex(QLatin1String(name)); };
    const int duration = column("ActivityDuration");
    const int overtime = column("Overtime");
    const int overtimeRate = column("OvertimeRate");
    const int billable = column("TaskBillable");
    struct Figured {
        int column;
        int rate;
        Factor factor;
    };
    std::vector<Figured> figured;
    for (const Product& p : kProducts)
        if (const int c = column(p.name), r = column(p.rate); c >= 0 && r >= 0)
            figured.push_back({c, r, p.factor});
    // A number as the engines multiply it; only a stray text in an SQLite file is not one.
    const auto number = [&](int row, int c) {
        double v = 0;
        if (!rows.numberAt(row, c, v))
            v = rows.value(row, c).real();
        return v;
    };
    const int n = rows.rowCount();
    for (int row = 0; row < n; ++row) {
        const double hours = number(row, duration);
        double flag = 0;
        const double regular = rows.numberAt(row, overtime, flag) && flag == 0 ? 1 : 0;
        const double over = number(row, overtime);
        const double overRate = number(row, overtimeRate);
        const double sold = number(row, billable);
        for (const Figured& f : figured) {
            // In the statement's order of operations, from left to right.
            double v = number(row, f.rate) * hours;
            switch (f.factor) {
            case Factor::Regular:
                v = v * regular;
                break;
            case Factor::Overtime:
                v = v * over * overRate;
                break;
            case Factor::None:
                break;
            case Factor::Billable:
                v = v * sold;
                break;
            }
            // A null product stays null.
            rows.replaceReal(row, f.column, v);
        }
    }
}

bool TimeListingQuery::isSqlDate(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    return form.match(text).hasMatch() &&
           QDate::fromString(text, QStringLiteral("yyyy-MM-dd")).isValid();
}

SqlStatement TimeListingQuery::statement(const TimeFilter& f, const QString& team)
{
    static const QString head =
        QStringLiteral("SELECT ") + selectList() +
        QStringLiteral(
            // The joined rows are the team's, named by the team given rather than by each
            // entry's: PostgreSQL then looks each person and week up by them alone, where the
            // team's text in the look-up's key cost a folding of it at every row. The person
            // and the week are looked up by the keys of the team and the person, so that the
            // look-ups' caches compare plain texts, one fold of the entry's person a row.
            " FROM TimeByDay"
            " LEFT JOIN Employes ON quor_key(Employes.NoOrganisme) = quor_key(?)"
            " AND quor_key(Employes.eContactNumber) = quor_key(TimeByDay.ContactNumber)"
            // The week's own sheet row: adjustment rows share its date and would list the
            // week's entries twice.
            " LEFT JOIN TimeSheets ON quor_key(TimeSheets.NoOrganisme) = quor_key(?)"
            " AND quor_key(TimeSheets.ContactNumber) = quor_key(TimeByDay.ContactNumber)"
            " AND TimeSheets.PeriodStart = TimeByDay.PeriodStart AND TimeSheets.Adjustment = 0"
            " LEFT JOIN Groups ON Groups.NoOrganisme = ? AND Groups.GroupNumber = ");
    // An activity's entries are found by the team's and the activity's keys compared as bytes,
    // as their index holds them; the other scopes' indexes hold the team's text. Every entry
    // listed then is of the activity given, whose group is read once by its number rather than
    // matched to each entry's.
    const bool byActivity = f.scope == TimeScope::ThisActivity;
    QString sql = head;
    QList<FieldValue> params{team, team, team};
    if (byActivity) {
        sql += QStringLiteral("? WHERE quor_key(TimeByDay.NoOrganisme) COLLATE quor_bytes"
                              " = quor_key(?)");
        params << f.activityNumber << team;
    } else {
        sql += QStringLiteral("TimeByDay.ActivityNumber WHERE TimeByDay.NoOrganisme = ?");
        params << team;
    }
    sql += QStringLiteral(" AND TimeByDay.Deleted = 0 AND TimeByDay.AgendaItem = 0"
                          " AND Groups.IsGrouping = 0");
    auto add = [&](const char* condition, const FieldValue& value) {
        sql += QLatin1String(condition);
        params << value;
    };
    if (!f.showSchedule)
        sql += QStringLiteral(" AND TimeByDay.ScheduledTime = 0");
    if (f.scope == TimeScope::Invoice)
        add(" AND TimeByDay.BillNumber = ?", f.invoiceNumber.trimmed());
    if (f.scope == TimeScope::ActivityType)
        add(" AND TimeByDay.ActivityType = ?", f.activityType.trimmed().left(50));
    if (byActivity)
        add(" AND quor_key(TimeByDay.ActivityNumber) COLLATE quor_bytes = quor_key(?)",
            f.activityNumber);
    if (f.unbilledSignedOnly)
        sql += QStringLiteral(" AND TimeByDay.Billed = 0 AND TimeSheets.Signed = 1"
                              " AND TimeSheets.Rejected <> 1");
    if (f.scope == TimeScope::AllActivities && !f.keywordSearch &&
        !f.clientName.trimmed().isEmpty())
        add(" AND Groups.ClientNumber = ?", f.clientNumber);
    if (f.scope == TimeScope::AllActivities && f.keywordSearch) {
        const QString text = f.keywords.trimmed();
        const QStringList words = text.isEmpty() ? QStringList()
                                  : text.contains(QLatin1Char(' '))
                                      ? ActivityList::keywordWords(text)
                                      : QStringList{text};
        // The stored list has a leading blank; the blanks added around it let the last word be
        // found whole too, in any case on both engines.
        const QString test =
            QStringLiteral("UPPER(' ' || COALESCE(Groups.Code, '') || ' ') LIKE ? ESCAPE '!'");
        const QString joiner = f.allKeywords ? QStringLiteral(" AND ") : QStringLiteral(" OR ");
        QStringList tests;
        for (const QString& w : words) {
            tests << test;
            params << wholeWordPattern(w);
        }
        if (!tests.isEmpty())
            sql += QStringLiteral(" AND (") + tests.join(joiner) + QLatin1Char(')');
    }
    if (isSqlDate(f.dateFrom.trimmed()))
        add(" AND TimeByDay.ActivityDate >= ?", f.dateFrom.trimmed());
    if (isSqlDate(f.dateTo.trimmed()))
        add(" AND TimeByDay.ActivityDate <= ?", f.dateTo.trimmed());
    if (!f.person.isEmpty())
        add(" AND TimeByDay.ContactNumber = ?", f.person);
    sql += QStringLiteral(" ORDER BY TimeByDay.ActivityDate, TimeByDay.ScheduledTime,"
                          " TimeByDay.ContactNumber, TimeByDay.RecordID");
    // One activity's worked time, the tab's first listing, is read in the list's order from the
    // index on the team and activity whatever the values: a plan made without them is the same
    // for a small team and for one holding every entry. A period, a person or the billing
    // filter make the plan hang on how many entries they leave, and are planned at each call.
    if (f.scope == TimeScope::ThisActivity && !f.showSchedule && !f.unbilledSignedOnly &&
        !isSqlDate(f.dateFrom.trimmed()) && !isSqlDate(f.dateTo.trimmed()) && f.person.isEmpty())
        return core::KeptPlan(SqlStatement(sql, params));
    return SqlStatement(sql, params);
}

} // namespace quorvane::activities
