/*
 * Turns the search bar's state into a list statement, hands it to the grid's model page by page,
 * and lets other code walk or count the same rows afterwards. ChercherContacts serves the type and
 * keyword modes and findText the free-text row; both pass through typeKeys, which keeps the types
 * that the user may view, and pagedQuery, which fixes order and paging. The query last given to
 * the model stays in shown_, and forEachListedPage and countListed rebuild their reads from it, so
 * they need a search to have run first. GridClicked links a click to currentCellChanged, and each
 * search or header click clears it.
 */
#include "contacts/search/contact_search.h"

#include "contacts/contact_type_lookup.h"
#include "contacts/search/contact_grid_layout.h"
#include "contacts/search/contact_search_texts.h"
#include "core/data/row_reader.h"
#include "core/data/server_call.h"
#include "core/ui/keyset_page.h"
#include "core/ui/paged_query.h"
#include "core/ui/recordset_model.h"
#include "core/values/messages.h"
#include "core/values/rights_string.h"
#include "core/values/session_state.h"

#include <QColor>

namespace quorvane::contacts
{

namespace
{
constexpr int kPageSize = 200;
// Also the order under which pagedQuery lets a plan be kept, so it has to stay the order that the
// list's indexes hold.
const QString kDefaultSort = QStringLiteral("Numero ASC");
} // namespace

// ContactListPanel declares layout_ and model_ before search_, so both are built before they are
// passed here and are destroyed after it.
ContactSearch::ContactSearch(core::SessionState& session, ContactGridLayout& layout,
                             core::RecordsetModel& model, ContactSearchScreen& screen)
    : s_(session), layout_(layout), model_(model), screen_(screen)
{
}

void ContactSearch::prepareModel()
{
    model_.setColumnSpecs(layout_.columnSpecs());
    model_.setDefaultSort(kDefaultSort);
    model_.setSortHeaderColours(QColor(255, 0, 0), QColor(0, 0, 255));
}

bool ContactSearch::isAllTypes(const QString& text)
{
    return text == QLatin1String(".Tous") || text == QLatin1String(".All");
}

// The first slot whose French name equals the key, ignoring case, decides alone, even if a later
// slot bears the same name. A key that no slot bears may not be listed.
bool ContactSearch::mayList(const QString& typeKey) const
{
    for (int slot = 10; slot <= 150; ++slot) {
        // Unnamed slots are passed over, so an empty key matches none of them and ends in false.
        if (s_.ContactTypeNamesFr[slot].isEmpty() ||
            s_.ContactTypeNamesFr[slot].compare(typeKey, Qt::CaseInsensitive) != 0)
            continue;
        const int mask = core::ReadRightsChar(core::PermissionAt(s_.UserPermissions, slot),
                                              core::RightsField::ContactType);
        return (mask & core::kContactView) != 0;
    }
    return false;
}

// An empty result is a valid answer: ContactListQuery then tests a type that no contact carries,
// and the list comes out empty rather than unfiltered.
QStringList ContactSearch::typeKeys(const ContactSearchBar& bar) const
{
    const ContactTypeLookup lookup(s_);
    QStringList keys;
    // The all-types entry becomes one key per permitted entry. A user who may view just one of
    // them gets a single key, which keepsPlanInDefaultOrder treats like a chosen type.
    if (isAllTypes(bar.typeText)) {
        for (const QString& entry : bar.typeEntries) {
            if (isAllTypes(entry.trimmed()))
                continue;
            const QString key = lookup.firstKeyIgnoringCase(entry.trimmed());
            if (mayList(key))
                keys << key;
        }
        return keys;
    }
    if (bar.typeEntries.isEmpty())
        return keys;
    // A type that no slot names, or one the user may not view, lists nothing.
    const QString key = lookup.firstKeyIgnoringCase(bar.typeText);
    if (mayList(key))
        keys << key;
    return keys;
}

QString ContactSearch::caption(const ContactSearchBar& bar) const
{
    if (bar.keywordMode) {
        const QString t = bar.keywords.trimmed();
        SearchText which = SearchText::KeywordOne;
        // The text is trimmed first, so " red " counts as one word, while "red blue" depends on
        // allWords.
        if (t.contains(QLatin1Char(' ')))
            which = bar.allWords ? SearchText::KeywordAll : SearchText::KeywordAny;
        return ContactSearchTextIn(which) + t + QLatin1Char(']');
    }
    if (bar.typeText == QLatin1String(".Tous") || bar.typeText == QLatin1String(".All"))
        return ContactSearchTextIn(SearchText::AllContacts);
    // In French the type takes a plural "s", as "Client" gives "Clients", unless it starts with
    // "Document"; otherwise " List" follows the type.
    if (s_.isFrench())
        return ContactSearchText(SearchText::TypeListFrenchPrefix).french + bar.typeText +
               (bar.typeText.startsWith(QLatin1String("Document")) ? QString()
                                                                   : QStringLiteral("s"));
    return bar.typeText + QStringLiteral(" List");
}

core::PagedQuery ContactSearch::pagedQuery(const core::SqlStatement& statement, bool keepsPlan)
{
    core::PagedQuery query;
    query.statement = statement;
    // Several contacts can share a Numero; the tie-break gives them a fixed order, so a page that
    // continues after a given row neither repeats nor skips its equals.
    query.tieBreak = {QStringLiteral("ContactNumber")};
    // The number and the tie-break are ordered by their keys, as the list's indexes hold them.
    query.keyed = {QStringLiteral("Numero"), QStringLiteral("ContactNumber")};
    query.pageSize = kPageSize;
    query.keyset = true;
    if (keepsPlan)
        query.planKeptUnder = core::GridSort::parse(kDefaultSort, {QStringLiteral("Numero")});
    return query;
}

bool ContactSearch::readList(const core::PagedQuery& query)
{
    // Set before the read, so shown_ names the new query even when the read fails.
    shown_ = query;
    // The layout's sort orders the new list: one read, one reset of the grid.
    return model_.setQuery(query, layout_.sort());
}

// The bar is changed in place: keywordMode can be switched off, and number comes back normalised
// or emptied.
bool ContactSearch::ChercherContacts(ContactSearchBar& bar)
{
    GridClicked = false;
    // Blank keywords fall back to type mode. This comes before the caption and the request, since
    // both read keywordMode.
    if (bar.keywordMode && bar.keywords.trimmed().isEmpty()) {
        bar.keywordMode = false;
        screen_.leaveKeywordMode();
    }
    screen_.setWindowCaption(caption(bar));

    ContactListRequest request;
    request.includeInactive = bar.includeInactive;
    request.keywordMode = bar.keywordMode;
    request.keywords = bar.keywords;
    request.allWords = bar.allWords;
    // Keywords look in every type of the list, whichever one is shown.
    ContactSearchBar everyType = bar;
    // Only the copy is changed, because bar.typeText still names the shared layout further down.
    everyType.typeText = QStringLiteral(".Tous");
    request.typeKeys = typeKeys(bar.keywordMode ? everyType : bar);
    if (!bar.keywordMode && !isAllTypes(bar.typeText) && !bar.typeEntries.isEmpty() &&
        request.typeKeys.isEmpty()) {
        // The warning is for a known type that the user may not view; a text with no key gets
        // none. The search goes on either way and lists nothing.
        const QString key = ContactTypeLookup(s_).firstKeyIgnoringCase(bar.typeText);
        if (!key.isEmpty() && !mayList(key))
            core::ShowMessage(ContactSearchTextIn(SearchText::NoViewRightStart) + bar.typeText +
                                  ContactSearchTextIn(SearchText::NoViewRightEnd),
                              core::MsgIcon::Warning);
    }
    if (!bar.keywordMode) {
        // A typed " ab12 " becomes "AB12" in the box and "AB12%" in the statement.
        bar.number = bar.number.trimmed().toUpper();
        screen_.showNumber(bar.number);
        request.numberPrefix = bar.number;
    }

    // The shared layout named after the type shown and the list's first page go in one call,
    // the page under the sort in force; only a layout that brings another sort reads it again.
    const core::PagedQuery query = pagedQuery(ContactListQuery::list(s_.CurrentTeam, request),
                                              ContactListQuery::keepsPlanInDefaultOrder(request));
    // Taken before the stored layout is applied, to tell afterwards whether the page fetched with
    // it is still in the right order.
    const core::GridSort sort = layout_.sort();
    std::optional<core::Recordset> layoutRows;
    std::optional<core::Recordset> firstPage;
    core::ServerCallRetry call(s_);
    call.ReturnTwoRs(ContactListQuery::sharedLayout(s_.CurrentTeam, bar.typeText),
                     model_.firstPageStatement(query, sort), layoutRows, firstPage);
    if (!call.ok() || !layoutRows || !firstPage)
        return false;
    if (ApplyTypeLayout && layoutRows->rowCount() > 0)
        layout_.applyStoredLayout(*layoutRows);
    shown_ = query;
    bool ok = true;
    if (layout_.sort() == sort)
        model_.setQueryPage(query, sort, std::move(*firstPage));
    else
        ok = model_.setQuery(query, layout_.sort());
    // A prefix that finds nothing is dropped and the list read again without it. The statement is
    // rebuilt, and with a single type its plan can now be kept.
    if (ok && model_.rowCount() == 0 && !request.numberPrefix.isEmpty()) {
        core::ShowMessage(ContactSearchTextIn(SearchText::NumberNotFoundStart) + bar.number +
                              ContactSearchTextIn(SearchText::NumberNotFoundMiddle) + bar.typeText +
                              ContactSearchTextIn(SearchText::NumberNotFoundEnd),
                          core::MsgIcon::Warning);
        bar.number.clear();
        screen_.showNumber(QString());
        request.numberPrefix.clear();
        ok = readList(pagedQuery(ContactListQuery::list(s_.CurrentTeam, request),
                                 ContactListQuery::keepsPlanInDefaultOrder(request)));
    }
    layout_.setLayoutPending(false);
    screen_.layOutGrid();
    return ok;
}

// The types come from the bar as shown, but its number and keywords play no part. An empty text,
// or no known column, adds no text condition.
bool ContactSearch::findText(const ContactSearchBar& bar, const QString& text,
                             const QStringList& columns)
{
    GridClicked = false;
    ContactFreeTextRequest request;
    request.includeInactive = bar.includeInactive;
    request.text = text;
    request.columns = columns;
    request.typeKeys = typeKeys(bar);
    const bool ok =
        readList(pagedQuery(ContactListQuery::freeText(s_.CurrentTeam, request), false));
    screen_.layOutGrid();
    return ok;
}

// False means that no list is shown or a read failed. A callback that stops the walk still gives
// true, so a caller that must tell a stop from the end has to note it itself.
bool ContactSearch::forEachListedPage(const std::function<bool(const core::Recordset&)>& each) const
{
    if (!shown_)
        return false;
    const core::GridSort sort = model_.currentSort();
    // A reference into shown_, so no new search may run from the callback while the walk lasts.
    const core::PagedQuery& query = *shown_;
    // Each page continues after the last row of the one before: the whole list costs in
    // proportion to its length.
    core::SqlStatement page = core::KeysetPage::first(query, sort, readAllPageRows);
    for (;;) {
        core::ServerCallRetry call(s_);
        const auto rs = call.ReturnRs(page);
        if (!call.ok() || !rs)
            return false;
        if (!each(*rs))
            return true;
        // A short page is the last one.
        if (rs->rowCount() < readAllPageRows)
            return true;
        // When the length is an exact multiple of readAllPageRows, the last full page leads to one
        // more read, and the callback receives an empty page.
        page = core::KeysetPage::after(query, sort, core::RowReader(*rs, rs->rowCount() - 1),
                                       readAllPageRows);
    }
}

bool ContactSearch::forEachListed(const std::function<bool(const core::RowReader&)>& each,
                                  const std::function<void(int)>& progress) const
{
    int read = 0;
    return forEachListedPage([&](const core::Recordset& rs) {
        for (int r = 0; r < rs.rowCount(); ++r)
            if (!each(core::RowReader(rs, r)))
                return false;
        // Progress gets the running total after each whole page; a page in which the callback
        // stops is not reported.
        read += rs.rowCount();
        if (progress)
            progress(read);
        return true;
    });
}

std::optional<qint64> ContactSearch::countListed() const
{
    // No value means no list or a failed call, which differs from a count of 0 for an empty list.
    if (!shown_)
        return std::nullopt;
    core::ServerCallRetry call(s_);
    const auto rs = call.ReturnRs(core::SqlStatement(
        QStringLiteral("SELECT COUNT(*) FROM (") + shown_->statement.text + QStringLiteral(") pq"),
        shown_->statement.params));
    if (!call.ok() || !rs || rs->rowCount() == 0)
        return std::nullopt;
    return rs->value(0, 0).toInteger();
}

void ContactSearch::headerClicked(int column)
{
    model_.setSort(layout_.headerClicked(column));
    screen_.layOutGrid();
    GridClicked = false;
}

std::optional<QString> ContactSearch::currentCellChanged(int row, int column)
{
    // Column 0 returns before the flag is cleared, so the click stays pending; any other column
    // uses it up, even when the row turns out to be invalid.
    if (column == 0 || !GridClicked)
        return std::nullopt;
    GridClicked = false;
    if (row < 0 || row >= model_.rowCount())
        return std::nullopt;
    const QString number = model_.row(row).text(QStringLiteral("ContactNumber"));
    if (number.isEmpty())
        return std::nullopt;
    return number;
}

} // namespace quorvane::contacts
