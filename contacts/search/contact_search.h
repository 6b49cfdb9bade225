#pragma once

#include "contacts/search/contact_list_query.h"
#include "core/ui/paged_query.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace quorvane::core
{
struct SessionState;
class RecordsetModel;
class RowReader;
class Recordset;
} // namespace quorvane::core

namespace quorvane::contacts
{

class ContactGridLayout;

// What the search bar holds when a search starts.
struct ContactSearchBar {
    bool keywordMode = false;
    QString keywords;
    bool allWords = false;
    QString number;
    bool includeInactive = false;
    // txtContactType: the type shown, or the all-types entry.
    QString typeText;
    // The type list's entries, the all-types entry included when present.
    QStringList typeEntries;
};

// What the search asks of its window.
class ContactSearchScreen
{
public:
    virtual ~ContactSearchScreen() = default;
    virtual void setWindowCaption(const QString& caption) = 0;
    // The number box's text (trimmed and upper-cased, or emptied after a failed number).
    virtual void showNumber(const QString& number) = 0;
    // The keyword box was blank: the bar goes back to type mode.
    virtual void leaveKeywordMode() = 0;
    // GridContactReset: the view takes the layout's columns, widths, order and sort marks.
    virtual void layOutGrid() = 0;
};

// The list side of the contact window: the list search by type, keywords or number, the
// free-text search, the header sort and the pending-open rule of the grid. The list is read
// into the grid's model a page at a time, so a long list shows its first screen at once.
class ContactSearch
{
public:
    ContactSearch(core::SessionState& session, ContactGridLayout& layout,
                  core::RecordsetModel& model, ContactSearchScreen& screen);

    // The grid's model set up with the layout's columns.
    void prepareModel();

    // ChercherContacts. False when a call failed (the message was shown by the data road).
    bool ChercherContacts(ContactSearchBar& bar);
    // cmdFind_Click: the text in the ticked columns of the type or types shown.
    bool findText(const ContactSearchBar& bar, const QString& text, const QStringList& columns);

    // The window caption of a search.
    QString caption(const ContactSearchBar& bar) const;
    // The stored type keys a search covers: every listed type for the all-types entry, the
    // shown type's alone otherwise.
    QStringList typeKeys(const ContactSearchBar& bar) const;
    static bool isAllTypes(const QString& text);

    // Every row of the list now shown, in the grid's order, read a large page at a time
    // (the grid itself holds only what it has shown); `each` answers false to stop. False when
    // a page could not be read or there is no list.
    bool forEachListed(const std::function<bool(const core::RowReader&)>& each,
                       const std::function<void(int rowsRead)>& progress = {}) const;
    // The same a page at a time.
    bool forEachListedPage(const std::function<bool(const core::Recordset&)>& each) const;
    // How many rows the list shown holds; nullopt when that could not be read.
    std::optional<qint64> countListed() const;
    // Rows read per call by forEachListed.
    static constexpr int kReadAllPage = 5000;
    int readAllPageRows = kReadAllPage;

    // gridContacts_HeaderClickSort.
    void headerClicked(int column);

    // ---- Opening a row ----
    void cellClicked() { GridClicked = true; }
    // Enter in the grid: the current column the grid is to take (2).
    int enterKey()
    {
        GridClicked = true;
        return 2;
    }
    // The current cell changed: the contact number to open, or nullopt. When a number is
    // returned the grid is to set its current column back to 0 first.
    std::optional<QString> currentCellChanged(int row, int column);

    bool ApplyTypeLayout = false;
    bool GridClicked = false;

private:
    // The list paged by key in the grid's order; `keepsPlan`: its pages in the default order
    // keep their plan.
    static core::PagedQuery pagedQuery(const core::SqlStatement& statement, bool keepsPlan);
    bool readList(const core::PagedQuery& query);
    // Listing a type takes the view right on it.
    bool mayList(const QString& typeKey) const;

    core::SessionState& s_;
    ContactGridLayout& layout_;
    core::RecordsetModel& model_;
    ContactSearchScreen& screen_;
    std::optional<core::PagedQuery> shown_;
};

} // namespace quorvane::contacts
