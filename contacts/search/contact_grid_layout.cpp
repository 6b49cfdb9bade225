/*
 * Holds how the contact list looks: which columns show, their widths and order, and the sort. Only
 * the ticks belong to the object; widths, order, sort text and the pending mark sit in the shared
 * contacts layout, so a change there reaches whatever else uses that layout. Construction sets the
 * defaults, applyStoredLayout lays a saved layout over them, and columnSpecs turns the result into
 * grid columns. Header clicks rewrite the sort text, which sort() checks against the known columns
 * each time it is read.
 */
#include "contacts/search/contact_grid_layout.h"

#include "contacts/contact_type_lookup.h"
#include "contacts/search/contact_list_query.h"
#include "core/data/recordset.h"
#include "core/data/row_reader.h"
#include "core/values/session_state.h"
#include "shared_windows/list_layouts/list_layout_family.h"
#include "shared_windows/list_layouts_session.h"

#include <algorithm>
#include <numeric>

namespace quorvane::contacts
{

using core::ColumnFormat;
using core::ColumnSpec;
using core::GridSort;
using shared_windows::ListLayoutKind;

namespace
{
// Widths are in twips, 1440 to the inch, so 1050 is about 0.73 inch. A column that is not
// left-aligned is centred.
struct ColumnDefault {
    const char* french;
    const char* english;
    int width;
    bool shown;
    bool left;
    ColumnFormat format;
};

constexpr ColumnFormat T = ColumnFormat::Text;
constexpr ColumnFormat D = ColumnFormat::Date;
constexpr ColumnFormat Y = ColumnFormat::YesNo;

// The position in this table is the column's identity: it must match ContactListQuery::columns(),
// and stored layouts list their values in the same order. Inserting a row in the middle would
// shift the layouts already saved.
const ColumnDefault kDefaults[ContactGridLayout::kColumns] = {
    {"Type de Contact", "Contact Type", 1290, false, false, T},
    {"Inactif", "Inactive", 450, false, false, T},
    {"Numéro", "Number", 810, true, false, T},
    {"Titre", "Title", 810, false, false, T},
    {"Prénom", "First Name", 1050, false, true, T},
    {"Nom", "Name", 2040, true, true, T},
    {"AdresseA", "AddressA", 1650, true, true, T},
    {"AdresseB", "AddressB", 1500, false, true, T},
    {"AdresseC", "AddressC", 1200, true, true, T},
    {"Prov./État", "State/Prov", 1050, false, false, T},
    {"Code Postal", "Postal Code", 1050, false, false, T},
    {"Pays", "Country", 810, false, false, T},
    {"Téléphone", "Phone", 1410, true, true, T},
    {"Télécopieur", "Fax", 1200, false, false, T},
    {"Contact Personnel", "Personal Contact", 1500, false, false, T},
    {"No Référence", "Reference Nb", 1200, false, false, T},
    {"Courriel", "eMail", 1800, false, true, T},
    {"Mots Clés", "Key Words", 1680, true, true, T},
    {"Langue", "Language", 1050, false, false, T},
    {"Site Web", "Web Site", 1050, false, true, T},
    {"DateA", "DateA", 1050, false, false, D},
    {"DateB", "DateB", 1050, false, false, D},
    {"Oui/NonA", "Yes/NoA", 690, false, false, Y},
    {"DollarA", "DollarA", 1050, false, false, T},
    {"DollarB", "DollarB", 1050, false, false, T},
    {"DateC", "DateC", 1050, false, false, D},
    {"DateD", "DateD", 1050, false, false, D},
    {"DateE", "DateE", 1050, false, false, D},
    {"DateF", "DateF", 1050, false, false, D},
    {"Oui/NonB", "Yes/NoB", 690, false, false, Y},
    {"Oui/NonC", "Yes/NoC", 690, false, false, Y},
    {"DollarC", "DollarC", 1050, false, false, T},
    {"DollarD", "DollarD", 1050, false, false, T},
    {"DollarE", "DollarE", 1050, false, false, T},
    {"DollarF", "DollarF", 1050, false, false, T},
};

// The position of "First Name" in kDefaults; it has to follow if that row moves.
constexpr int kFirstName = 4;

shared_windows::GridLayout& shared()
{
    return shared_windows::SharedGridLayout(ListLayoutKind::Contacts);
}

// The leading number of a layout token; 0 when it has none.
int leadingNumber(const QString& token)
{
    int end = 0;
    if (end < token.size() && (token[end] == QLatin1Char('-') || token[end] == QLatin1Char('+')))
        ++end;
    // Stops at nine characters, sign included, so the number always fits an int. "1290.5" gives
    // 1290, and a lone sign gives 0 because the conversion fails.
    while (end < token.size() && token[end].isDigit() && end < 9)
        ++end;
    bool ok = false;
    const int n = token.left(end).toInt(&ok);
    return ok ? n : 0;
}

// Takes the next blank-ended token off a layout list; false when the list has run out.
bool nextToken(QString& list, QString& token)
{
    // A token counts only when a blank follows it: "1 0 " yields "1" and "0", but in "1 0" the
    // last one would never be returned.
    const int blank = list.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return false;
    token = list.left(blank);
    list = list.mid(blank + 1);
    return true;
}

QString storedList(const core::RowReader& row, const QString& column)
{
    // The added blank ends the last token so that nextToken can see it. A column the recordset
    // lacks gives an empty list, which leaves the current values in place.
    return row.hasColumn(column) ? row.trimmed(column) + QLatin1Char(' ') : QString();
}
} // namespace

ContactGridLayout::ContactGridLayout(core::SessionState& session) : s_(session)
{
    // This also resets the shared widths, order and sort, so a stored layout has to be applied
    // after construction.
    resetDefaults();
}

void ContactGridLayout::resetDefaults()
{
    ticks_.clear();
    auto& table = shared().ColumnTable;
    table.resize(kColumns);
    for (int i = 0; i < kColumns; ++i) {
        ticks_ << kDefaults[i].shown;
        // Order numbers start at 1 while columns are counted from 0.
        table[i] = {kDefaults[i].width, i + 1};
    }
    shared().SortSequence = QStringLiteral("Numero ASC");
    shared().LayoutPending = false;
}

int ContactGridLayout::lastColumn() const
{
    // The limit depends on the session, so loops that stop here cover only the columns this user
    // may have.
    return shared_windows::ListLayoutFamily::of(ListLayoutKind::Contacts).lastColumnFor(s_);
}

QStringList ContactGridLayout::captions() const
{
    QStringList names;
    for (int i = 0; i <= lastColumn(); ++i)
        names << QString::fromUtf8(s_.isFrench() ? kDefaults[i].french : kDefaults[i].english);
    return names;
}

QList<ColumnSpec> ContactGridLayout::columnSpecs() const
{
    QList<ColumnSpec> specs;
    const QStringList& names = ContactListQuery::columns();
    for (int i = 0; i < kColumns; ++i) {
        const ColumnDefault& d = kDefaults[i];
        // Ticks and widths are copied as they stand now; a later change to them needs new specs.
        ColumnSpec spec{.column = names[i],
                        .caption = {QString::fromUtf8(d.french), QString::fromUtf8(d.english)},
                        .widthTwips = widthTwips(i),
                        .format = d.format,
                        .alignment = (d.left ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter,
                        .visible = shown(i)};
        if (names[i] == QLatin1String("ContactName")) {
            // The function keeps a pointer to this layout, which must outlive the specs. It reads
            // the tick each time a cell is drawn, so "Roy" becomes "Roy, Anne" as soon as the
            // first-name column is hidden.
            spec.cellText = [this](const core::RowReader& row) {
                const QString name = row.text(QStringLiteral("ContactName"));
                const QString first = row.trimmed(QStringLiteral("FirstName"));
                // The first name joins the name only while its own column is hidden.
                if (shown(kFirstName) || first.isEmpty())
                    return name;
                return name + QStringLiteral(", ") + first;
            };
        } else if (names[i] == QLatin1String("ContactType")) {
            spec.cellText = [this](const core::RowReader& row) {
                return contactTypeText(row.text(QStringLiteral("ContactType")));
            };
        } else if (names[i] == QLatin1String("Sexe")) {
            spec.cellText = [this](const core::RowReader& row) {
                return sexText(row.text(QStringLiteral("Sexe")));
            };
        }
        specs << spec;
    }
    // The last name in the query's list goes along as a hidden column that cannot be sorted;
    // sort() leaves it out for the same reason.
    specs << ColumnSpec{.column = names.last(), .visible = false, .sortable = false};
    return specs;
}

void ContactGridLayout::setTicked(int column, bool ticked)
{
    if (column >= 0 && column < kColumns)
        ticks_[column] = ticked;
}

int ContactGridLayout::widthTwips(int column) const
{
    // A column outside the table gives a default entry instead of failing.
    return shared().ColumnTable.value(column).width;
}

int ContactGridLayout::order(int column) const
{
    return shared().ColumnTable.value(column).order;
}

void ContactGridLayout::setWidthAndOrder(int column, int widthTwips, int order)
{
    if (column >= 0 && column < shared().ColumnTable.size())
        shared().ColumnTable[column] = {widthTwips, order};
}

std::vector<int> ContactGridLayout::displayOrder() const
{
    std::vector<int> columns(kColumns);
    std::iota(columns.begin(), columns.end(), 0);
    // A stable sort keeps columns with equal order numbers in table order. Orders 3, 1, 2 for
    // columns 0, 1, 2 give 1, 2, 0. Hidden columns are included.
    std::stable_sort(columns.begin(), columns.end(),
                     [this](int a, int b) { return order(a) < order(b); });
    return columns;
}

int ContactGridLayout::leftmostColumn() const
{
    // Higher than any order expected, so the first shown column replaces it. Of two equal orders
    // the lower column wins, and with nothing shown the answer is 0.
    int lowest = 999;
    int leftmost = 0;
    for (int i = 0; i <= lastColumn(); ++i) {
        if (shown(i) && order(i) < lowest) {
            lowest = order(i);
            leftmost = i;
        }
    }
    return leftmost;
}

void ContactGridLayout::applyStoredLayout(const core::Recordset& rs)
{
    // A user with no stored layout keeps what is set now, and the pending mark is left alone.
    if (rs.rowCount() == 0)
        return;
    const core::RowReader row(rs, 0);
    setSortText(row.hasColumn(QStringLiteral("ListSortSequence"))
                    ? row.text(QStringLiteral("ListSortSequence"))
                    : QString());
    QString checks = storedList(row, QStringLiteral("ListChecked"));
    QString widths = storedList(row, QStringLiteral("ListWidths"));
    QString orders = storedList(row, QStringLiteral("ListOrders"));
    // The three lists are read in step, one token of each per column. A list that runs out leaves
    // the remaining columns unchanged, so a layout saved with fewer columns still loads.
    for (int i = 0; i <= lastColumn(); ++i) {
        QString token;
        if (nextToken(checks, token))
            ticks_[i] = token != QLatin1String("0");
        if (nextToken(widths, token))
            shared().ColumnTable[i].width = leadingNumber(token);
        if (nextToken(orders, token))
            shared().ColumnTable[i].order = leadingNumber(token);
    }
    // Tells headerClicked that the sort just loaded has to be applied as it is.
    setLayoutPending(true);
}

QString ContactGridLayout::sortText() const
{
    return shared().SortSequence;
}

// Can be const because it changes the shared layout and no member of this object.
void ContactGridLayout::setSortText(const QString& text) const
{
    shared().SortSequence = text;
}

bool ContactGridLayout::layoutPending() const
{
    return shared().LayoutPending;
}

void ContactGridLayout::setLayoutPending(bool pending) const
{
    shared().LayoutPending = pending;
}

GridSort ContactGridLayout::sort() const
{
    QStringList whitelist = ContactListQuery::columns();
    // Leaves out the hidden last column, so a stored sort naming it is not accepted.
    whitelist.removeLast();
    // A stored sort is only ever read against the grid's own columns; anything else gives the
    // list's own order.
    static const GridSort byNumber({GridSort::Key{QStringLiteral("Numero"), false}});
    return GridSort::rebuild(sortText(), whitelist, byNumber);
}

GridSort ContactGridLayout::headerClicked(int column)
{
    // While a layout is pending, the call keeps the stored sort and only returns it; otherwise the
    // first click after loading would reverse or replace it.
    if (!layoutPending() && column >= 0 && column < kColumns) {
        const GridSort now = sort();
        const QString& name = ContactListQuery::columns()[column];
        // Only the first sort key counts. A click on the column already sorted ascending turns it
        // descending; a descending column or a different one starts ascending.
        const bool ascendingNow = !now.isEmpty() && !now.firstDescending() &&
                                  now.firstColumn().compare(name, Qt::CaseInsensitive) == 0;
        // The name, one blank and the padded direction, as the list-layout window stores it.
        setSortText(name + QLatin1Char(' ') +
                    (ascendingNow ? QStringLiteral(" DESC ") : QStringLiteral(" ASC ")));
    }
    // Cleared on every call, so the pending mark holds back one click only.
    setLayoutPending(false);
    return sort();
}

SortMark ContactGridLayout::mark(int column) const
{
    const GridSort now = sort();
    // Only the column of the first sort key carries a mark. Case is ignored because the sort text
    // may come from a stored layout.
    if (now.isEmpty() || column < 0 || column >= kColumns ||
        now.firstColumn().compare(ContactListQuery::columns()[column], Qt::CaseInsensitive) != 0)
        return SortMark::None;
    return now.firstDescending() ? SortMark::Descending : SortMark::Ascending;
}

QString ContactGridLayout::contactTypeText(const QString& stored) const
{
    // A type without a display name shows its stored text and not an empty cell.
    const QString display = ContactTypeLookup(s_).displayOfStoredType(stored);
    return display.isEmpty() ? stored : display;
}

QString ContactGridLayout::sexText(const QString& stored) const
{
    // Only the exact words are replaced, as the stored text is not trimmed here. Other titles, and
    // all titles in a French session, appear as stored.
    if (!s_.isFrench()) {
        if (stored == QLatin1String("Monsieur"))
            return QStringLiteral("Mr.");
        if (stored == QLatin1String("Madame"))
            return QStringLiteral("Ms.");
    }
    return stored;
}

} // namespace quorvane::contacts
