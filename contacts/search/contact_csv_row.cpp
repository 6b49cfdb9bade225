/*
 * Turns contact records into lines of 36 fields for the desktop database's file. Each row first
 * passes through plan, which turns the 34 source names into column positions and keeps them while
 * the column list stays the same; the fields are then written strictly in the order of header().
 * Two fields have no source column of their own: the session's team and the joined full name. Type
 * names are kept between rows too, so one object should serve a whole extract.
 */
#include "contacts/search/contact_csv_row.h"

#include "contacts/contact_type_lookup.h"
#include "core/data/csv_row.h"
#include "core/values/csv_writer.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"

#include <string>
#include <string_view>

namespace quorvane::contacts
{

namespace
{
// The selected columns, in the order the file writes them.
enum Source {
    // These values index both kSourceNames and at_, so a column added here must go in at the same
    // place in the name list.
    Inactive,
    ContactNumber,
    ContactType,
    Numero,
    FirstName,
    ContactName,
    Sexe,
    AddressA, // to Groupe: twelve stored texts
    // The ten columns between are not named here; addRow reaches them by counting from AddressA,
    // 7, to Groupe, 18.
    Groupe = AddressA + 11,
    Date1,
    Date2,
    YesNo1,
    Dollar1,
    Dollar2,
    Date3, // the restricted fields: two blocks of two dates, a flag and two amounts
    Dollar6 = Date3 + 9,
};
constexpr const char* kSourceNames[] = {"Inactive",
                                        "ContactNumber",
                                        "ContactType",
                                        "Numero",
                                        "FirstName",
                                        "ContactName",
                                        "Sexe",
                                        "AddressA",
                                        "AddressB",
                                        "AddressC",
                                        "State",
                                        "Postal_Code",
                                        "Country",
                                        "Phone",
                                        "Fax",
                                        "ContactPerson",
                                        "ContactReferenceNo",
                                        "Email",
                                        "Groupe",
                                        "Date1",
                                        "Date2",
                                        "YesNo1",
                                        "Dollar1",
                                        "Dollar2",
                                        "Date3",
                                        "Date4",
                                        "YesNo2",
                                        "Dollar3",
                                        "Dollar4",
                                        "Date5",
                                        "Date6",
                                        "YesNo3",
                                        "Dollar5",
                                        "Dollar6"};
// Catches a name missing from the list, but not two names in the wrong order.
static_assert(std::size(kSourceNames) == Dollar6 + 1);

// A yes/no value as a yes/no column reads it: a true boolean or any number but 0.
bool isSet(const core::FieldValue& v)
{
    return v.isBoolean() ? v.boolean() : v.toInteger() != 0;
}
} // namespace

// The session is held by reference and must outlive this object. The language is read once, here,
// so a later change of language does not affect the titles.
ContactCsvRow::ContactCsvRow(const core::SessionState& session, bool restrictedShown, Flags flags)
    : s_(session), restricted_(restrictedShown), flags_(flags), english_(!session.isFrench())
{
    // The header sizes at_ without seeing the enum; this ties the two together.
    static_assert(kColumns == Dollar6 + 1);
}

// The names stand in the order addRow writes the fields, so a change to one needs the same change
// in the other. The third, QuorNumber, holds the session's team.
const QStringList& ContactCsvRow::header()
{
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

// Must run before at_ is read. Calling it for each row is cheap, since after the first row it only
// compares the column lists.
void ContactCsvRow::plan(const core::Recordset& rs)
{
    // The rows of one list share their column names: found again only when they change.
    if (!planned_.isEmpty() && rs.columns() == planned_)
        return;
    // The restricted fields are not looked for when they are not written.
    const int last = restricted_ ? kColumns : Date3;
    // Without the restricted fields, sources 24 to 33 get -1, and addRow then writes fixed values
    // without using those positions.
    for (int i = 0; i < kColumns; ++i)
        at_[std::size_t(i)] = i < last ? core::CsvRow::column(rs, kSourceNames[i]) : -1;
    planned_ = rs.columns();
}

// The result refers into the hash and should be used before the next call, which may insert and
// move the entries.
const QString& ContactCsvRow::typeName(const QString& stored)
{
    auto it = typeNames_.constFind(stored);
    if (it == typeNames_.constEnd()) {
        const QString display = ContactTypeLookup(s_).displayOfStoredType(stored);
        // A type without a display name is kept under its own stored text, so it is not looked up
        // again either.
        it = typeNames_.insert(stored, display.isEmpty() ? stored : display);
    }
    return *it;
}

// Takes a column position from at_, not a Source value.
void ContactCsvRow::flag(core::CsvRow& row, int c) const
{
    if (flags_ == Flags::Stored) {
        row.whole(c);
        return;
    }
    row.ascii(isSet(row.value(c)) ? "-1" : "0");
}

void ContactCsvRow::addRows(const core::Recordset& rs, core::CsvWriter& file)
{
    for (int r = 0; r < rs.rowCount(); ++r)
        addRow(rs, r, file);
}

void ContactCsvRow::addRow(const core::Recordset& rs, int r, core::CsvWriter& f)
{
    plan(rs);
    core::CsvRow row(rs, f);
    row.setRow(r);
    const auto at = [&](int source) { return at_[std::size_t(source)]; };

    const core::FieldValue inactive = row.value(at(Inactive));
    // Null is tested before either flag style, so an unknown state gives an empty field and not 0
    // or False.
    if (inactive.isNull())
        row.ascii("", false);
    else if (flags_ == Flags::Stored)
        row.whole(at(Inactive), false);
    else
        row.ascii(isSet(inactive) ? "True" : "False", false);
    row.text(at(ContactNumber));
    f.add(s_.CurrentTeam);
    f.add(typeName(row.value(at(ContactType)).toText()));
    row.text(at(Numero));

    // The first name, a blank and the name, each trimmed; either alone when the other is empty.
    const char* a = nullptr;
    const char* b = nullptr;
    std::size_t an = 0;
    std::size_t bn = 0;
    bool written = false;
    // The usual path joins the raw bytes without building a QString. It needs both names as bytes
    // and a writer that accepts the result; otherwise written stays false.
    if (row.trimmedBytes(at(FirstName), a, an) && row.trimmedBytes(at(ContactName), b, bn)) {
        std::string full(a, an);
        // The blank goes in only between two names: "Anne" and "Roy" give "Anne Roy", while "Roy"
        // alone gets no leading blank.
        if (an > 0 && bn > 0)
            full.push_back(' ');
        full.append(b, bn);
        written = f.addUtf8(full.data(), full.size());
    }
    // Runs only when the byte path wrote nothing; a second full name would shift every later field
    // of the line.
    if (!written) {
        const QString first = core::NullToEmptyTrim(row.value(at(FirstName)));
        const QString name = core::NullToEmptyTrim(row.value(at(ContactName)));
        // With an empty last name the join leaves "Anne ", and the outer trim removes that blank.
        f.add(first.isEmpty() ? name : core::TrimBlanks(first + QLatin1Char(' ') + name));
    }

    // In English the French titles become "Mr." and "Ms.".
    const char* p = nullptr;
    std::size_t n = 0;
    std::string_view english;
    if (english_ && row.trimmedBytes(at(Sexe), p, n)) {
        const std::string_view t(p, n);
        if (t == "Monsieur")
            english = "Mr.";
        else if (t == "Madame")
            english = "Ms.";
    }
    // Still empty for a French session, for any other title, or when the bytes were not available;
    // the stored title is then written trimmed.
    if (!english.empty())
        row.ascii(english);
    else
        row.trimmed(at(Sexe));

    row.trimmed(at(FirstName));
    row.trimmed(at(ContactName));
    for (int c = AddressA; c <= Groupe; ++c)
        row.text(at(c));
    row.date(at(Date1));
    row.date(at(Date2));
    flag(row, at(YesNo1));
    row.amount(at(Dollar1), false);
    row.amount(at(Dollar2), false);
    // Two passes, starting at sources 24 and 29, each writing two dates, a flag and two amounts.
    for (int block = Date3; block < Date3 + 10; block += 5) {
        if (restricted_) {
            row.date(at(block));
            row.date(at(block + 1));
            flag(row, at(block + 2));
            row.amount(at(block + 3), false);
            row.amount(at(block + 4), false);
        } else {
            // The five fixed fields keep the line at 36 fields, so the columns still match the
            // header.
            row.ascii("");
            row.ascii("");
            row.ascii("0");
            row.ascii("0.00", false);
            row.ascii("0.00", false);
        }
    }
    f.endLine();
}

} // namespace quorvane::contacts
