/*
 * Turns the member list and the grouping list into comma-separated tables and saves the second to
 * disk. The small helpers read one field by row and column name and settle what a null becomes, so
 * the two builders can list their values plainly. In both builders the values must follow the
 * order of the headings, since nothing ties a value to its heading but its position. SaveTasks
 * takes the finished table and tries other file names when the usual one can't be written.
 */
#include "groupings/member_export.h"

#include "contacts/contact_type_lookup.h"
#include "core/values/csv_writer.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"
#include "groupings/member_columns.h"
#include "shared_windows/user_output_folder.h"

namespace quorvane::groupings
{

using core::FieldValue;
using core::Recordset;

namespace
{
// A null becomes an empty field; blanks around a value are kept, unlike in trimmed().
QString text(const Recordset& rs, int row, const char* column)
{
    return core::NullToEmpty(rs.value(row, QString::fromLatin1(column))).toText();
}

QString trimmed(const Recordset& rs, int row, const char* column)
{
    return core::NullToEmptyTrim(rs.value(row, QString::fromLatin1(column)));
}

// A null counts as zero, so the file shows a formatted zero and doesn't tell it from a stored one.
QString amount(const Recordset& rs, int row, const char* column)
{
    return core::FormatFieldAmount(core::NullToZero(rs.value(row, QString::fromLatin1(column))));
}

// The value goes to the formatter as it is, without a null replacement like those of the other
// helpers.
QString date(const Recordset& rs, int row, const char* column)
{
    return core::FormatDateSql(rs.value(row, QString::fromLatin1(column)));
}

// Written as a whole number, not as a word; a null gives "0".
QString flag(const Recordset& rs, int row, const char* column)
{
    return QString::number(
        core::NullToZero(rs.value(row, QString::fromLatin1(column))).toInteger());
}
} // namespace

// Rows are recordset positions, not rows of the view, whose sorting can differ;
// MemberGrid::recordsetRows converts them. They are taken in the given order, and a position given
// twice is exported twice.
core::CsvWriter MemberExport::MembersCsv(const core::SessionState& session,
                                         const Recordset& members, const QList<int>& rows,
                                         const QString& number, const QDateTime& now)
{
    core::CsvWriter csv;
    // There are 29 headings, and the loop below adds 29 values per row. Adding a field means
    // changing both lists at the same place, or the later values land under the wrong headings.
    csv.addLine({"DataStatus", "NoOrganisme",   "ContactType",
                 "Number",     "GroupNumber",   "Code",
                 "Quantity",   "ContactNumber", "Title",
                 "FirstName",  "ContactName",   "AddressA",
                 "AddressB",   "AddressC",      "State",
                 "PostalCode", "Country",       "Phone",
                 "Fax",        "ContactPerson", "ContactReferenceNo",
                 "Email",      "KeyWords",      "Language",
                 "DateA",      "DateB",         "YesNoA",
                 "DollarA",    "DollarB"});
    // One lookup serves all the rows.
    const contacts::ContactTypeLookup types(session);
    for (int r : rows) {
        // A position outside the recordset is skipped without a line; if all are outside, only the
        // headings remain.
        if (r < 0 || r >= members.rowCount())
            continue;
        // The time comes from the one value passed in, so all lines of an export carry the same
        // stamp however long the loop takes.
        const QString status = QStringLiteral("Exported by ") + session.UserFullName +
                               QStringLiteral(" on ") +
                               now.toString(QStringLiteral("yyyy-MM-dd - HH:mm"));
        const QString language = trimmed(members, r, "Langue");
        // The title follows the member's own language, not the user's as in the grid. "Monsieur"
        // becomes "Mr." for a member whose language is "English", but stays "Monsieur" when the
        // language is empty or "Français".
        QString title = text(members, r, "Sexe");
        if (!language.isEmpty() && language != QStringLiteral("Français"))
            title = EnglishTitle(title);
        // The order here is that of the headings. Several headings differ from their source field:
        // "Number" takes Numero, "KeyWords" takes Groupe and "YesNoA" takes YesNo1.
        for (const QString& v : {status,
                                 session.CurrentTeam,
                                 types.displayOfStoredType(text(members, r, "ContactType")),
                                 text(members, r, "Numero"),
                                 number,
                                 text(members, r, "StatusCode"),
                                 amount(members, r, "Quantity"),
                                 text(members, r, "ContactNumber"),
                                 title,
                                 trimmed(members, r, "FirstName"),
                                 trimmed(members, r, "ContactName"),
                                 text(members, r, "AddressA"),
                                 text(members, r, "AddressB"),
                                 text(members, r, "AddressC"),
                                 text(members, r, "State"),
                                 text(members, r, "Postal_Code"),
                                 text(members, r, "Country"),
                                 text(members, r, "Phone"),
                                 text(members, r, "Fax"),
                                 text(members, r, "ContactPerson"),
                                 text(members, r, "ContactReferenceNo"),
                                 text(members, r, "Email"),
                                 text(members, r, "Groupe"),
                                 language,
                                 date(members, r, "Date1"),
                                 date(members, r, "Date2"),
                                 flag(members, r, "YesNo1"),
                                 amount(members, r, "Dollar1"),
                                 amount(members, r, "Dollar2")})
            csv.add(v);
        // Closes the row; without it the next member's values would continue on the same line.
        csv.endLine();
    }
    return csv;
}

core::CsvWriter MemberExport::TasksCsv(const Recordset& g)
{
    core::CsvWriter csv;
    // 25 headings for the 25 values added per grouping; the two lists have to change together.
    csv.addLine({"NoOrganisme",  "ActivityNumber",    "ActivityType",
                 "ActivityName", "GroupLeader",       "Code",
                 "Amount",       "PerCent",           "StartDate",
                 "EndDate",      "Obsolete",          "FixedPrice",
                 "Billable",     "ClientNumber",      "GLaccountExpense",
                 "GLaccountBuy", "GLaccountInternal", "GLaccountSell",
                 "PriceBuy",     "PriceInternal",     "PriceSell",
                 "BudgetBuy",    "BudgetInternal",    "BudgetSell",
                 "Comment"});
    // Takes the whole recordset without a row list, so an empty one gives a table with headings
    // only.
    for (int r = 0; r < g.rowCount(); ++r) {
        for (const QString& v : {text(g, r, "NoOrganisme"),
                                 text(g, r, "GroupNumber"),
                                 text(g, r, "GroupType"),
                                 text(g, r, "GroupName"),
                                 text(g, r, "GroupLeader"),
                                 text(g, r, "StatusCode"),
                                 amount(g, r, "Montant"),
                                 amount(g, r, "PourCent"),
                                 date(g, r, "StartDate"),
                                 date(g, r, "EndDate"),
                                 flag(g, r, "Obsolete"),
                                 flag(g, r, "TimeAccounting"),
                                 flag(g, r, "Billable"),
                                 text(g, r, "ClientNumber"),
                                 text(g, r, "GLAccountExpense"),
                                 text(g, r, "GLaccountBuy"),
                                 text(g, r, "GLaccountInternal"),
                                 text(g, r, "GLaccountSell"),
                                 amount(g, r, "PriceBuy"),
                                 amount(g, r, "PriceInternal"),
                                 amount(g, r, "PriceSell"),
                                 amount(g, r, "BudgetBuy"),
                                 amount(g, r, "BudgetInternal"),
                                 amount(g, r, "BudgetSell"),
                                 text(g, r, "Comment")})
            csv.add(v);
        csv.endLine();
    }
    return csv;
}

QString MemberExport::Folder()
{
    return shared_windows::UserOutputFolder(QStringLiteral("Export"), QStringLiteral("Export"));
}

// The clock and the wait are passed in, so the retries can run without real time passing. The
// folder must end with a separator, because file names are appended to it directly.
QString MemberExport::SaveTasks(const core::CsvWriter& csv, const QString& folder,
                                const Clock& clock, const Sleeper& sleeper)
{
    const QString path = folder + QStringLiteral("Tasks.csv");
    // The usual name is tried once, without any wait; a success here never calls the clock or the
    // sleeper.
    if (csv.save(path))
        return path;
    // The file is held by another program: a time-stamped one beside it, a bounded number of
    // times.
    for (int attempt = 0; attempt < kTaskFallbacks; ++attempt) {
        // The wait comes before the clock is read: the name is precise to the second, so without
        // the pause two attempts could ask for the same file. With kTaskFallbacks at 3, a complete
        // failure asks for 3 x 1000 ms of waiting.
        sleeper(1000);
        const QString other = folder + QStringLiteral("File") +
                              clock().toString(QStringLiteral("yyyyMMdd-HHmmss")) +
                              QStringLiteral(".csv");
        if (csv.save(other))
            return other;
    }
    // An empty path is the only sign of failure, so callers have to test for it before naming a
    // file to the user.
    return QString();
}

} // namespace quorvane::groupings
