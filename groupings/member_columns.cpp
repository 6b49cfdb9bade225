/*
 * Describes the columns of the member grid and of the shorter list across groupings. The member
 * grid starts from the kColumns table, and MemberColumnSpecs then replaces the display rules of a
 * few columns by position. Several cell functions keep a reference to the session, so it must
 * outlive the specs that are returned.
 */
#include "groupings/member_columns.h"

#include "contacts/contact_type_lookup.h"
#include "core/data/row_reader.h"
#include "core/values/session_state.h"

namespace quorvane::groupings
{

using core::ColumnFormat;
using core::ColumnSpec;
using core::RowReader;

namespace
{
struct MemberColumn {
    const char* field;
    const char* french;
    const char* english;
    // In twips, 1440 to the inch: 720 would be half an inch.
    int width;
    bool shown;
    Qt::Alignment alignment;
};

constexpr Qt::Alignment C = Qt::AlignCenter;
constexpr Qt::Alignment L = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment R = Qt::AlignRight | Qt::AlignVCenter;

// The order is a contract: the member_column constants, the positions 4 and 22 used below and the
// saved layouts all count from it. A new column also needs a new kCount; with too few entries the
// rest would be filled with null names without a compile error.
const MemberColumn kColumns[member_column::kCount] = {
    {"ContactType", "Type de Contact", "Contact Type", 1290, true, C},
    {"Numero", "Numéro", "Number", 900, false, C},
    {"StatusCode", "Code", "Code", 1050, true, C},
    {"Quantity", "Quantité", "Quantity", 810, true, R},
    {"Sexe", "Titre", "Title", 810, false, C},
    {"FirstName", "Prénom", "First Name", 1200, false, L},
    {"ContactName", "Nom", "Name", 1500, true, L},
    {"AddressA", "AdresseA", "AddressA", 1200, false, C},
    {"AddressB", "AdresseB", "AddressB", 1200, false, C},
    {"AddressC", "AdresseC", "AddressC", 1200, false, C},
    {"State", "Prov./État", "State/Prov", 1050, false, C},
    {"Postal_Code", "Code Postal", "Postal Code", 1050, false, C},
    {"Country", "Pays", "Country", 810, false, C},
    {"Phone", "Téléphone", "Phone", 1200, false, C},
    {"Fax", "Télécopieur", "Fax", 1200, false, C},
    {"ContactPerson", "Contact Personnel", "Personal Contact", 1500, false, C},
    {"ContactReferenceNo", "No Référence", "Reference Nb", 1200, false, C},
    {"Email", "Courriel", "eMail", 1800, false, L},
    {"Groupe", "Mots Clés", "Key Words", 1500, false, C},
    {"Langue", "Langue", "Language", 1050, false, C},
    {"Date1", "DateA", "DateA", 1050, false, C},
    {"Date2", "DateB", "DateB", 1050, false, C},
    {"YesNo1", "Oui/Non", "Yes/No", 690, false, C},
    {"Dollar1", "DollarA", "DollarA", 1050, false, C},
    {"Dollar2", "DollarB", "DollarB", 1050, false, C},
};

// The lookup is made on each call, so the text follows the session's state at that moment.
ColumnSpec::CellText typeText(const core::SessionState& session)
{
    return [&session](const RowReader& row) {
        const QString stored = row.text(QStringLiteral("ContactType"));
        const QString shown = contacts::ContactTypeLookup(session).displayOfStoredType(stored);
        // A type without a display text shows its stored code instead of an empty cell.
        return shown.isEmpty() ? stored : shown;
    };
}

ColumnSpec::CellStyler linkBlue()
{
    return [](const RowReader&) {
        core::CellStyle s;
        s.foreground = QColor(0, 0, 255);
        return s;
    };
}

// "Roy" with first name "Anne" gives "Roy, Anne". The first name is trimmed before the test, so
// one made of blanks leaves no trailing comma.
QString nameWithFirstName(const RowReader& row)
{
    const QString name = row.text(QStringLiteral("ContactName"));
    const QString first = row.trimmed(QStringLiteral("FirstName"));
    return first.isEmpty() ? name : name + QStringLiteral(", ") + first;
}
} // namespace

// The match is exact, case included: "Madame" gives "Ms.", while "madame" or an empty value comes
// back unchanged.
QString EnglishTitle(const QString& stored)
{
    if (stored == QLatin1String("Monsieur"))
        return QStringLiteral("Mr.");
    if (stored == QLatin1String("Madame"))
        return QStringLiteral("Ms.");
    return stored;
}

QList<ColumnSpec> MemberColumnSpecs(const core::SessionState& session,
                                    std::function<bool()> firstNameShown)
{
    QList<ColumnSpec> specs;
    for (const MemberColumn& c : kColumns) {
        ColumnSpec s;
        s.column = QString::fromLatin1(c.field);
        s.caption = {QString::fromUtf8(c.french), QString::fromUtf8(c.english)};
        s.widthTwips = c.width;
        s.visible = c.shown;
        s.alignment = c.alignment;
        specs.append(s);
    }
    // These replacements come after the loop because they index entries that it has to append
    // first.
    specs[member_column::kContactType].cellText = typeText(session);
    specs[member_column::kContactName].cellStyle = linkBlue();
    // firstNameShown is asked on each call, so showing or hiding the first-name column changes the
    // names without new specs.
    specs[member_column::kContactName].cellText = [firstNameShown](const RowReader& row) {
        return firstNameShown() ? row.text(QStringLiteral("ContactName")) : nameWithFirstName(row);
    };
    // Position 4 is the "Sexe" entry of kColumns; a column inserted before it would shift this
    // rule to the wrong field.
    specs[4].cellText = [&session](const RowReader& row) {
        const QString stored = row.text(QStringLiteral("Sexe"));
        return session.isFrench() ? stored : EnglishTitle(stored);
    };
    // Position 22 is "YesNo1", counted from zero.
    specs[22].format = ColumnFormat::YesNo;
    return specs;
}

QList<ColumnSpec> SelectionColumnSpecs(const core::SessionState& session, bool hitCount)
{
    QList<ColumnSpec> specs;
    ColumnSpec type;
    type.column = QStringLiteral("ContactType");
    type.caption = {QStringLiteral("Type de Contact"), QStringLiteral("Contact Type")};
    type.widthTwips = 1350;
    type.alignment = Qt::AlignCenter;
    type.cellText = typeText(session);
    specs.append(type);
    ColumnSpec numero;
    numero.column = QStringLiteral("Numero");
    numero.caption = {QStringLiteral("Numéro"), QStringLiteral("Number")};
    numero.widthTwips = 900;
    numero.alignment = Qt::AlignCenter;
    specs.append(numero);
    ColumnSpec name;
    name.column = QStringLiteral("ContactName");
    name.caption = {QStringLiteral("Nom"), QStringLiteral("Name")};
    name.widthTwips = 1500;
    // This list has no first-name column, so the first name is always joined to the name when
    // there is one.
    name.cellText = nameWithFirstName;
    name.cellStyle = linkBlue();
    specs.append(name);
    // Appended last, so type, number and name keep positions 0, 1 and 2 with or without it.
    if (hitCount) {
        // Read by the commands, never shown.
        ColumnSpec hits;
        hits.column = QStringLiteral("HitCount");
        hits.visible = false;
        hits.sortable = false;
        specs.append(hits);
    }
    return specs;
}

} // namespace quorvane::groupings
