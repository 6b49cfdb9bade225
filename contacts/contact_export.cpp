/*
 * Turns contact rows into CSV lines of 36 fields and supplies the matching column names and the
 * export folder path. A caller builds the object with the session and a flag for the restricted
 * fields, then passes each row to addRow, which writes one complete line to the given writer. The
 * header and the rows are tied by position only, so a change to one needs the same change in the
 * other. Hidden restricted fields are written as neutral values, which keeps the column count the
 * same for both settings of the flag.
 */
#include "contacts/contact_export.h"

#include "contacts/contact_type_lookup.h"
#include "core/data/row_reader.h"
#include "core/values/csv_writer.h"
#include "core/values/deployment_settings.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"

namespace quorvane::contacts
{

namespace
{
// The display name of a stored type, or the stored type when no slot names it.
QString typeDisplay(const core::SessionState& s, const QString& stored)
{
    const QString display = ContactTypeLookup(s).displayOfStoredType(stored);
    return display.isEmpty() ? stored : display;
}

QString flagText(const core::RowReader& row, const QString& column)
{
    // Goes through an integer so that the file holds a number for a flag and not a boolean word.
    return QString::number(row.integer(column));
}
} // namespace

ContactExport::ContactExport(const core::SessionState& session, bool restrictedShown)
    : s_(session), restricted_(restrictedShown)
{
}

// Several names differ from the database columns that fill them: Number comes from Numero, Title
// from Sexe, Group from Groupe and DateA from Date1. QuorNumber comes from the session.
const QStringList& ContactExport::header()
{
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid.
    static const QStringList names{"Inactive",
                                   "ContactNumber",
                                   "QuorNumber",
                                   "ContactType",
                                   "Number",
                                   "FullContactName",
                                   "Title",
                                   "FirstName",
                                   "ContactName",
                                   "AddressA",
                                   "AddressB",
                                   "AddressC",
                                   "State",
                                   "PostalCode",
                                   "Country",
                                   "Phone",
                                   "Fax",
                                   "ContactPerson",
                                   "ContactReferenceNo",
                                   "Email",
                                   "Group",
                                   "DateA",
                                   "DateB",
                                   "YesNoA",
                                   "DollarA",
                                   "DollarB",
                                   "DateC",
                                   "DateD",
                                   "YesNoB",
                                   "DollarC",
                                   "DollarD",
                                   "DateE",
                                   "DateF",
                                   "YesNoC",
                                   "DollarE",
                                   "DollarF"};
    return names;
}

QString ContactExport::AccessFolder()
{
    QString folder = core::ProgramFolder();
    // Adds the slash only where it is lacking, so C:/App and C:/App/ both lead to C:/App/ACCESS/.
    // The result ends in a slash too, and a file name can be appended directly.
    if (!folder.endsWith(QLatin1Char('/')))
        folder.append(QLatin1Char('/'));
    return folder + QStringLiteral("ACCESS/");
}

void ContactExport::addRow(const core::RowReader& row, core::CsvWriter& f) const
{
    // These helpers each add exactly one field, shown or not. A hidden date becomes empty, a
    // hidden flag 0 and a hidden amount 0.00; skipping the field instead would shift every later
    // column.
    const auto stored = [&](const char* column) { f.add(row.text(QString::fromLatin1(column))); };
    const auto date = [&](const char* column, bool shown) {
        f.add(shown ? core::FormatDateSql(row.value(QString::fromLatin1(column))) : QString());
    };
    const auto yesNo = [&](const char* column, bool shown) {
        f.add(shown ? flagText(row, QString::fromLatin1(column)) : QStringLiteral("0"));
    };
    const auto amount = [&](const char* column, bool shown) {
        f.add(shown ? core::FormatFieldAmount(row.value(QString::fromLatin1(column)))
                    : QStringLiteral("0.00"),
              false);
    };

    // A null gives an empty field, unlike the other flags, which go straight through flagText.
    f.add(row.isNull(QStringLiteral("Inactive")) ? QString()
                                                 : flagText(row, QStringLiteral("Inactive")),
          false);
    stored("ContactNumber");
    f.add(s_.CurrentTeam);
    f.add(typeDisplay(s_, row.text(QStringLiteral("ContactType"))));
    stored("Numero");
    const QString first = row.trimmed(QStringLiteral("FirstName"));
    const QString name = row.trimmed(QStringLiteral("ContactName"));
    // Without a first name the contact name stands alone. With a first name but no contact name
    // the joined text ends in a blank, which is why it is trimmed again.
    f.add(first.isEmpty() ? name : core::TrimBlanks(first + QLatin1Char(' ') + name));
    QString title = row.trimmed(QStringLiteral("Sexe"));
    // A French session exports the stored title unchanged. Otherwise Monsieur becomes Mr. and
    // Madame becomes Ms., and any other text passes through as stored.
    if (!s_.isFrench()) {
        if (title == QLatin1String("Monsieur"))
            title = QStringLiteral("Mr.");
        else if (title == QLatin1String("Madame"))
            title = QStringLiteral("Ms.");
    }
    f.add(title);
    f.add(first);
    f.add(name);
    // The order of this list is the order of the columns AddressA to Group in the header.
    for (const char* c : {"AddressA", "AddressB", "AddressC", "State", "Postal_Code", "Country",
                          "Phone", "Fax", "ContactPerson", "ContactReferenceNo", "Email", "Groupe"})
        stored(c);
    date("Date1", true);
    date("Date2", true);
    yesNo("YesNo1", true);
    amount("Dollar1", true);
    amount("Dollar2", true);
    // From here on the ten fields up to Dollar6 follow the flag given to the constructor; the five
    // before them are always shown.
    date("Date3", restricted_);
    date("Date4", restricted_);
    yesNo("YesNo2", restricted_);
    amount("Dollar3", restricted_);
    amount("Dollar4", restricted_);
    date("Date5", restricted_);
    date("Date6", restricted_);
    yesNo("YesNo3", restricted_);
    amount("Dollar5", restricted_);
    amount("Dollar6", restricted_);
    f.endLine();
}

} // namespace quorvane::contacts
