/*
 * Serves a grid from stored rows and a separate list of row numbers in display order, so that
 * sorting moves numbers and not rows. Rows come either as a recordset, with an optional callback
 * for the rest of the list, or page by page from a query; whether query_ is set decides how a
 * sort, a refresh or a fetch is carried out. With a query the engine sorts and the numbers simply
 * run 0, 1, 2; in memory sortRows works them out. The column specs are needed before a sort, since
 * the allowed sort names are taken from them.
 */
#include "core/ui/recordset_model.h"

#include "core/data/unknown_column.h"
#include "core/ui/keyset_page.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"

#include <QBrush>
#include <QHeaderView>
#include <QTableView>
#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace quorvane::core
{

namespace
{

// One sort key's values for every row, read once before sorting: numbers for the numeric
// formats, case-folded text for the others (the engines' case-insensitive order), Null first.
struct SortColumn {
    // Tells which of the two value lists below is filled. A blank row keeps a default entry there
    // that is not compared.
    bool numeric = false;
    bool descending = false;
    std::vector<bool> blank;
    std::vector<double> numbers;
    std::vector<QString> texts;
};

// Formats not listed here are compared as text, dates among them.
bool numericFormat(ColumnFormat f)
{
    switch (f) {
    case ColumnFormat::Integer:
    case ColumnFormat::Money:
    case ColumnFormat::Hours:
    case ColumnFormat::YesNo:
    case ColumnFormat::CheckBox:
        return true;
    default:
        return false;
    }
}

SortColumn readSortColumn(const Recordset& rs, const ColumnSpec& spec, bool descending)
{
    SortColumn s;
    s.numeric = numericFormat(spec.format);
    s.descending = descending;
    const int c = rs.columnIndex(spec.column);
    const int n = rs.rowCount();
    s.blank.resize(size_t(n));
    if (s.numeric)
        s.numbers.resize(size_t(n));
    else
        s.texts.resize(size_t(n));
    for (int r = 0; r < n; ++r) {
        const FieldValue& v = rs.value(r, c);
        const bool blank = v.isNull() || v.isEmpty();
        s.blank[size_t(r)] = blank;
        if (blank)
            continue;
        if (s.numeric) {
            s.numbers[size_t(r)] = spec.format == ColumnFormat::Money
                                       ? double(Money::fromValue(v).cents())
                                       : ParseNumber(v);
        } else if (spec.format == ColumnFormat::Date || spec.format == ColumnFormat::DateTime ||
                   spec.format == ColumnFormat::DateTimeHM) {
            // The stored forms sort as text; an engine's date-time is written the same way.
            s.texts[size_t(r)] = FormatDateTimeSql(v);
        } else if (spec.format == ColumnFormat::Trimmed) {
            s.texts[size_t(r)] = NullToEmptyTrim(v).toCaseFolded();
        } else {
            s.texts[size_t(r)] = v.toText().toCaseFolded();
        }
    }
    return s;
}

// Below zero when row a comes before row b. A blank against 5 gives -1, and the sign is turned at
// the end for a descending key, which gives 1: blanks come first ascending and last descending, as
// the paged queries order their nulls.
int compareRows(const SortColumn& s, int a, int b)
{
    const bool blankA = s.blank[size_t(a)];
    const bool blankB = s.blank[size_t(b)];
    int c = 0;
    if (blankA || blankB) {
        c = blankA == blankB ? 0 : (blankA ? -1 : 1);
    } else if (s.numeric) {
        const double x = s.numbers[size_t(a)];
        const double y = s.numbers[size_t(b)];
        c = x < y ? -1 : (x > y ? 1 : 0);
    } else {
        c = s.texts[size_t(a)].compare(s.texts[size_t(b)]);
    }
    return s.descending ? -c : c;
}

} // namespace

// Uses the program's own session. A session passed to the other constructor must outlive the
// model, which keeps only its address.
RecordsetModel::RecordsetModel(QObject* parent) : RecordsetModel(Session(), parent) {}

RecordsetModel::RecordsetModel(SessionState& session, QObject* parent)
    : QAbstractTableModel(parent), session_(&session)
{
}

QString RecordsetModel::language() const
{
    // Read at each call, so a new language shows as soon as the views ask for their texts again.
    return session_->UiLanguage;
}

// ---- Columns ----

void RecordsetModel::setColumnSpecs(QList<ColumnSpec> specs)
{
    // Checked before the model is touched, so a refused name leaves the former columns in place.
    // Columns that cannot be sorted by may have other names, as they stay out of the ORDER BY.
    for (const ColumnSpec& s : specs) {
        if (s.sortable && !GridSort::isPlainIdentifier(s.column))
            throw std::invalid_argument("a sortable grid column needs a plain name: " +
                                        s.column.toStdString());
    }
    beginResetModel();
    // From here on specs holds the former columns, which the catch block swaps back.
    std::swap(specs_, specs);
    try {
        if (rows_.columnCount() > 0)
            checkColumns(rows_);
    } catch (...) {
        std::swap(specs_, specs);
        // The reset has to be closed before the exception goes on, or the views would stay in the
        // middle of it.
        endResetModel();
        throw;
    }
    // A sort on a column the grid no longer has falls back to the default.
    const QStringList allowed = sortWhitelist();
    // The default is read against the new columns too; when it no longer fits either, the grid has
    // no sort.
    if (!GridSort::parse(sort_.text(), allowed))
        sort_ = GridSort::parse(defaultSort_.text(), allowed).value_or(GridSort());
    endResetModel();
}

int RecordsetModel::columnOf(const QString& name) const
{
    for (int i = 0; i < specs_.size(); ++i) {
        if (specs_[i].column.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Stores the width without telling any view: it shows at the next applyTo, as a change of
// visibility does. The column must be a valid index.
void RecordsetModel::setColumnWidthTwips(int column, int twips)
{
    specs_[column].widthTwips = twips;
}

void RecordsetModel::setColumnVisible(int column, bool visible)
{
    specs_[column].visible = visible;
}

QStringList RecordsetModel::sortWhitelist() const
{
    QStringList names;
    for (const ColumnSpec& s : specs_) {
        if (s.sortable)
            names.append(s.column);
    }
    return names;
}

void RecordsetModel::setRowStyle(RowStyler styler)
{
    // Styles are worked out when data() is asked for them, so the views only have to ask again.
    rowStyle_ = std::move(styler);
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void RecordsetModel::setSortHeaderColours(const QColor& ascending, const QColor& descending)
{
    ascendingColour_ = ascending;
    descendingColour_ = descending;
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

// Throws for a column the grid shows and the rows lack. Further columns in the rows are accepted,
// for instance a key that is read but not shown.
void RecordsetModel::checkColumns(const Recordset& rs) const
{
    for (const ColumnSpec& s : specs_) {
        if (!rs.hasColumn(s.column))
            throw UnknownColumn(s.column);
    }
}

// ---- Sort ----

void RecordsetModel::setDefaultSort(const QString& text)
{
    // A blank text takes away the default and the sort in force with it.
    if (text.trimmed().isEmpty()) {
        defaultSort_ = GridSort();
        setSort(defaultSort_);
        return;
    }
    const auto parsed = GridSort::parse(text, sortWhitelist());
    if (!parsed)
        throw std::invalid_argument("a grid's default sort names its own columns: " +
                                    text.toStdString());
    defaultSort_ = *parsed;
    // The grid starts in its own order.
    setSort(defaultSort_);
}

// The result tells whether the stored text was usable, not whether rows were read: false means
// that the default sort was applied instead.
bool RecordsetModel::applySortText(const QString& stored)
{
    const auto parsed = GridSort::parse(stored, sortWhitelist());
    setSort(parsed.value_or(defaultSort_));
    return parsed.has_value();
}

// False means that a key is not a sortable column, and nothing has changed then. A first page that
// cannot be read still gives true and is reported by fetchFailed.
bool RecordsetModel::setSort(const GridSort& sort)
{
    // Keys are checked again here: a GridSort can be built by hand.
    const QStringList allowed = sortWhitelist();
    for (const GridSort::Key& k : sort.keys()) {
        if (!allowed.contains(k.column, Qt::CaseInsensitive))
            return false;
    }
    const auto rebuilt = sort.isEmpty() ? GridSort() : GridSort::parse(sort.text(), allowed);
    sort_ = rebuilt.value_or(GridSort());
    // With a query the model may hold only some of the rows, so the engine has to order the whole
    // list and the first page is read again.
    if (query_) {
        reloadFirstPage();
    } else {
        // A sort in memory puts every row of the list in its place, not only those held.
        appendRemainingRows(false);
        // The remaining rows were only appended above; this one sort places them together with the
        // others.
        beginResetModel();
        sortRows();
        endResetModel();
    }
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    emit sortChanged();
    return true;
}

void RecordsetModel::sort(int column, Qt::SortOrder order)
{
    // When no column is sorted, applyTo marks column -1, and turning sorting on asks for that
    // column: the order then stays as it is.
    if (column < 0 || column >= specs_.size())
        return;
    if (!specs_[column].sortable) {
        // The heading the view marked goes back to the order in force.
        emit sortChanged();
        return;
    }
    const bool descending = order == Qt::DescendingOrder;
    // The view asks again for the order it shows (turning sorting on): keep every key then.
    if (sort_.firstColumn().compare(specs_[column].column, Qt::CaseInsensitive) == 0 &&
        sort_.firstDescending() == descending)
        return;
    // A click on a heading replaces the whole sort with this one key; the further keys of a stored
    // sort are dropped.
    setSort(GridSort({GridSort::Key{specs_[column].column, descending}}));
}

// Fills order_ so that order_[p] is the stored row shown at position p. Amounts 30, 10, 20 sorted
// ascending give 1, 2, 0; without a sort the numbers stay 0, 1, 2 and the list keeps its own
// order.
void RecordsetModel::sortRows()
{
    order_.resize(size_t(rows_.rowCount()));
    std::iota(order_.begin(), order_.end(), 0);
    if (sort_.isEmpty() || rows_.rowCount() < 2)
        return;
    std::vector<SortColumn> keys;
    // Each key must name a column of the grid, since columnOf gives -1 for any other and its
    // result is used as an index.
    for (const GridSort::Key& k : sort_.keys())
        keys.push_back(readSortColumn(rows_, specs_[columnOf(k.column)], k.descending));
    // The first key that differs decides. Rows equal on every key keep the list's order, which is
    // why the sort is a stable one.
    std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
        for (const SortColumn& s : keys) {
            const int c = compareRows(s, a, b);
            if (c != 0)
                return c < 0;
        }
        return false;
    });
}

// ---- Rows ----

void RecordsetModel::setRecordset(Recordset rs)
{
    // Throws before anything has changed, so the grid keeps its former rows when a column is
    // missing.
    checkColumns(rs);
    beginResetModel();
    // Without a query, later sorts and refreshes work on the rows held here. The callback for
    // remaining rows is dropped further down, as it belonged to the former list.
    query_.reset();
    more_ = false;
    status_ = CallStatus{true, QStringLiteral("OK"), 0};
    rows_ = std::move(rs);
    rest_ = nullptr;
    sortRows();
    endResetModel();
}

void RecordsetModel::setRemainingRows(std::function<std::optional<Recordset>()> rest)
{
    // To be set after setRecordset, which clears it. Nothing is read yet: a view finds out through
    // canFetchMore.
    rest_ = std::move(rest);
}

bool RecordsetModel::readRemainingRows()
{
    return appendRemainingRows(true);
}

bool RecordsetModel::appendRemainingRows(bool placeUnderSort)
{
    if (!rest_)
        return true;
    std::optional<Recordset> more = rest_();
    // No recordset means failure, and rest_ is kept so that a later call can try again. A
    // recordset without rows is the end of the list.
    if (!more) {
        emit fetchFailed(QStringLiteral("the rest of the list could not be read"));
        return false;
    }
    // Dropped before the insertion is announced, so that canFetchMore no longer counts it when a
    // view reacts to the new rows.
    rest_ = nullptr;
    const int added = more->rowCount();
    if (added == 0)
        return true;
    if (more->columnCount() != rows_.columnCount())
        throw std::invalid_argument("the rows that follow have other columns");
    const int first = rowCount();
    beginInsertRows(QModelIndex(), first, first + added - 1);
    rows_.appendRowsFrom(*more, 0, added);
    // The new rows are numbered on from those held: with 200 held and 50 added, 200 to 249 go to
    // the end.
    for (int i = first; i < first + added; ++i)
        order_.push_back(i);
    endInsertRows();
    if (!placeUnderSort || sort_.isEmpty())
        return true;
    // The rows came in the list's order; the sort in memory may still place some among the
    // earlier ones. Views keep their current row and selection on the same rows.
    const std::vector<int> before = order_;
    sortRows();
    // The appended rows already stand where the sort wants them, so the views need no layout
    // change.
    if (order_ == before)
        return true;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The reverse of order_, from stored row to shown position: for an order_ of 1, 2, 0 it holds
    // 2, 0, 1.
    std::vector<int> position(order_.size());
    for (size_t p = 0; p < order_.size(); ++p)
        position[size_t(order_[p])] = int(p);
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    for (const QModelIndex& i : from)
        to << index(position[size_t(before[size_t(i.row())])], i.column());
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    return true;
}

void RecordsetModel::checkQuery(const PagedQuery& query)
{
    if (query.pageSize < 1)
        throw std::invalid_argument("a page holds at least one row");
    // Column names become part of the ORDER BY text and cannot be bound as values, so only plain
    // identifiers are let through.
    for (const QString& c : query.tieBreak) {
        if (!GridSort::isPlainIdentifier(c))
            throw std::invalid_argument("not a column name: " + c.toStdString());
    }
}

// Keeps the sort in force. The result tells whether the first page could be read.
bool RecordsetModel::setQuery(PagedQuery query)
{
    checkQuery(query);
    query_ = std::move(query);
    return reloadFirstPage();
}

// A sort with a key that is not allowed gives way to the default one. An empty sort stays empty,
// which leaves the order to the query's tie-break.
GridSort RecordsetModel::allowedSort(const GridSort& sort) const
{
    if (sort.isEmpty())
        return GridSort();
    const auto rebuilt = GridSort::parse(sort.text(), sortWhitelist());
    return rebuilt ? *rebuilt : defaultSort_;
}

bool RecordsetModel::setQuery(PagedQuery query, const GridSort& sort)
{
    checkQuery(query);
    const GridSort before = sort_;
    // Set directly, because setSort would start a read or a sort of its own before the new query
    // is in place. The read below takes its order from sort_.
    sort_ = allowedSort(sort);
    rest_ = nullptr;
    query_ = std::move(query);
    const bool read = reloadFirstPage();
    // Announced once the new rows are in, and only for a real change of order.
    if (!(sort_ == before)) {
        if (columnCount() > 0)
            emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
        emit sortChanged();
    }
    return read;
}

// Lets a caller run the first page itself and hand the result to setQueryPage with the same query
// and sort. The model is not changed.
SqlStatement RecordsetModel::firstPageStatement(const PagedQuery& query, const GridSort& sort) const
{
    checkQuery(query);
    return pageStatement(query, allowedSort(sort), 0);
}

void RecordsetModel::setQueryPage(PagedQuery query, const GridSort& sort, Recordset firstPage)
{
    // Both checks come before the reset, so a refused query or page leaves the grid as it was.
    checkQuery(query);
    checkColumns(firstPage);
    const GridSort before = sort_;
    beginResetModel();
    sort_ = allowedSort(sort);
    rest_ = nullptr;
    query_ = std::move(query);
    lastPage_ = pageStatement(*query_, sort_, 0);
    status_ = CallStatus{true, QStringLiteral("OK"), 0};
    pagesRead_ = 1;
    const int rows = std::min(firstPage.rowCount(), query_->pageSize);
    // The page was asked for with one row too many: for a page size of 200, 201 rows mean that
    // more follow. The extra row is cut off below and comes again as the first of the next page.
    more_ = firstPage.rowCount() > query_->pageSize;
    // The page itself becomes the grid's store: nothing is copied.
    rows_ = std::move(firstPage);
    rows_.truncateRows(rows);
    order_.resize(size_t(rows));
    std::iota(order_.begin(), order_.end(), 0);
    nextOffset_ = rows;
    endResetModel();
    if (!(sort_ == before)) {
        if (columnCount() > 0)
            emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
        emit sortChanged();
    }
}

bool RecordsetModel::refresh()
{
    if (query_)
        return reloadFirstPage();
    // In memory nothing is read again; only the order is worked out anew.
    beginResetModel();
    sortRows();
    endResetModel();
    return true;
}

// Columns, sort and default sort stay, so the next list comes in under them.
void RecordsetModel::clear()
{
    beginResetModel();
    rest_ = nullptr;
    query_.reset();
    more_ = false;
    rows_ = Recordset();
    order_.clear();
    pagesRead_ = 0;
    endResetModel();
}

SqlStatement RecordsetModel::pageStatement(const PagedQuery& query, const GridSort& sort,
                                           int offset) const
{
    // The query runs as a derived table so that the grid's ORDER BY names its result columns;
    // every value, the page bounds included, is bound. One row more than a page tells whether
    // another page follows.
    if (query.keyset && offset == 0)
        return KeysetPage::first(query, sort, query.pageSize + 1);
    // With a page size of 200, the page at offset 400 binds 201 and 400 after the query's own
    // values, in the order of their placeholders.
    SqlStatement page;
    page.text = QStringLiteral("SELECT * FROM (") + query.statement.text + QStringLiteral(") pq") +
                sort.orderBy(query.tieBreak, query.keyed) + QStringLiteral(" LIMIT ? OFFSET ?");
    page.params = query.statement.params;
    page.params.append(FieldValue(qint64(query.pageSize) + 1));
    page.params.append(FieldValue(qint64(offset)));
    return page;
}

std::optional<Recordset> RecordsetModel::readPage(int offset)
{
    // Offset 0 asks for a first page even while rows_ still holds the former list. Later pages by
    // key go on from the last stored row, which is also the last one shown, since rows of a query
    // are kept in the order they arrive.
    const SqlStatement page =
        query_->keyset && offset > 0 && rows_.rowCount() > 0
            ? KeysetPage::after(*query_, sort_, RowReader(rows_, rows_.rowCount() - 1),
                                query_->pageSize + 1)
            : pageStatement(*query_, sort_, offset);
    lastPage_ = page;
    ServerCallRetry call(*session_, query_->step);
    std::optional<Recordset> rs = call.ReturnRs(page);
    status_ = call.status();
    if (!rs) {
        // Ends the fetching, so that a view being scrolled does not repeat a failing call;
        // reloading starts again.
        more_ = false;
        emit fetchFailed(status_.debugInfo);
        return std::nullopt;
    }
    checkColumns(*rs);
    ++pagesRead_;
    return rs;
}

void RecordsetModel::appendPage(const Recordset& page, int rows)
{
    // After a reload rows_ has no columns, and the first page supplies them even when it has no
    // rows.
    if (rows_.columnCount() == 0)
        rows_ = Recordset(page.columns());
    rows_.appendRowsFrom(page, 0, rows);
    for (int r = 0; r < rows; ++r)
        order_.push_back(int(order_.size()));
    // Goes by all the rows of the page, since the count passed in leaves the extra one out.
    more_ = page.rowCount() > query_->pageSize;
    nextOffset_ += rows;
}

bool RecordsetModel::reloadFirstPage()
{
    pagesRead_ = 0;
    nextOffset_ = 0;
    // Read before the reset begins: the views keep the former rows during the call, and an
    // exception from the column check leaves no reset open.
    std::optional<Recordset> page = readPage(0);
    beginResetModel();
    rows_ = Recordset();
    order_.clear();
    if (page)
        appendPage(*page, std::min(page->rowCount(), query_->pageSize));
    else
        more_ = false;
    endResetModel();
    return page.has_value();
}

bool RecordsetModel::canFetchMore(const QModelIndex& parent) const
{
    // Cells have no children, so there is nothing to fetch under a valid parent.
    return !parent.isValid() && ((query_ && more_) || rest_);
}

void RecordsetModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    // The rest of a list in memory comes in one go and is placed under the sort.
    if (rest_) {
        appendRemainingRows(true);
        return;
    }
    std::optional<Recordset> page = readPage(nextOffset_);
    if (!page)
        return;
    const int rows = std::min(page->rowCount(), query_->pageSize);
    // An insertion of no rows would have its last row before its first, which beginInsertRows does
    // not allow.
    if (rows == 0) {
        more_ = false;
        return;
    }
    const int first = rowCount();
    beginInsertRows(QModelIndex(), first, first + rows - 1);
    appendPage(*page, rows);
    endInsertRows();
}

// Takes the position shown in the grid, not the stored row number, and throws when it is out of
// range.
RowReader RecordsetModel::row(int row) const
{
    if (row < 0 || row >= int(order_.size()))
        throw std::out_of_range("grid row " + std::to_string(row) + " of " +
                                std::to_string(order_.size()));
    return RowReader(rows_, order_[size_t(row)]);
}

// Captions and cell texts both follow the language, so both are announced as changed; no rows are
// read.
void RecordsetModel::retranslate()
{
    if (columnCount() == 0)
        return;
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// ---- The view ----

void RecordsetModel::applyTo(QTableView& view)
{
    if (view.model() != this)
        view.setModel(this);
    for (int i = 0; i < specs_.size(); ++i) {
        view.setColumnWidth(i, specs_[i].widthPixels());
        view.setColumnHidden(i, !specs_[i].visible);
    }
    QHeaderView* header = view.horizontalHeader();
    const auto showSort = [this, header] {
        const int column = columnOf(sort_.firstColumn());
        // With sorting on, a moved indicator makes the view call sort(), so the header's signals
        // are held back while it only shows the order.
        const QSignalBlocker block(header);
        header->setSortIndicator(column, sort_.firstDescending() ? Qt::DescendingOrder
                                                                 : Qt::AscendingOrder);
    };
    showSort();
    // Turning sorting on sorts by the indicator at once: the order already in force.
    view.setSortingEnabled(true);
    // The mark on the view keeps a second applyTo from connecting the indicator again.
    if (!view.property("quorvaneGridSortShown").toBool()) {
        view.setProperty("quorvaneGridSortShown", true);
        // The header is the connection's context, so the connection ends when the header is
        // destroyed.
        connect(this, &RecordsetModel::sortChanged, header, showSort);
    }
}

void RecordsetModel::readFrom(const QTableView& view)
{
    for (int i = 0; i < specs_.size(); ++i) {
        specs_[i].visible = !view.isColumnHidden(i);
        // A hidden column measures 0 pixels, so its former width is kept for when it is shown
        // again.
        if (specs_[i].visible)
            specs_[i].widthTwips = ColumnSpec::pixelsToTwips(view.columnWidth(i));
    }
}

// ---- Model ----

int RecordsetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(order_.size());
}

int RecordsetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(specs_.size());
}

QVariant RecordsetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return QVariant();
    const ColumnSpec& spec = specs_[index.column()];
    const RowReader r = row(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return spec.displayText(r, language());
    case Qt::CheckStateRole:
        // A check box column with a cellText of its own gives no check state, so the view draws no
        // box beside the text.
        if (spec.format == ColumnFormat::CheckBox && !spec.cellText)
            return int(spec.checkState(r));
        return QVariant();
    case Qt::TextAlignmentRole:
        return int(spec.alignment);
    case kValueRole:
        return r.value(spec.column).toVariant();
    case Qt::ForegroundRole:
    case Qt::BackgroundRole:
    case Qt::FontRole: {
        if (!rowStyle_ && !spec.cellStyle)
            return QVariant();
        // Worked out anew for each of the three roles, so the stylers may run several times for
        // one painted cell and should be quick.
        CellStyle style = rowStyle_ ? rowStyle_(r) : CellStyle();
        // The row's style is the ground and the column's is laid over it.
        if (spec.cellStyle)
            style = style.overlaidWith(spec.cellStyle(r));
        if (role == Qt::ForegroundRole && style.foreground)
            return QBrush(*style.foreground);
        if (role == Qt::BackgroundRole && style.background)
            return QBrush(*style.background);
        if (role == Qt::FontRole && style.font)
            return *style.font;
        return QVariant();
    }
    default:
        return QVariant();
    }
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    const ColumnSpec& spec = specs_[section];
    switch (role) {
    case Qt::DisplayRole:
        return spec.caption.in(language());
    case Qt::InitialSortOrderRole:
        // A first click on a heading sorts ascending, a second one descending.
        return int(Qt::AscendingOrder);
    case Qt::TextAlignmentRole:
        return int(spec.alignment);
    case Qt::ForegroundRole: {
        // Only the heading of the first sort key is coloured; without a colour set, the view uses
        // its own.
        if (sort_.isEmpty() || columnOf(sort_.firstColumn()) != section)
            return QVariant();
        const auto& colour = sort_.firstDescending() ? descendingColour_ : ascendingColour_;
        return colour ? QVariant(QBrush(*colour)) : QVariant();
    }
    default:
        return QVariant();
    }
}

Qt::ItemFlags RecordsetModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Cells are neither editable nor user-checkable, so a check box only shows its value.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

} // namespace quorvane::core
