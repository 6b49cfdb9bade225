#pragma once

#include "core/data/recordset.h"
#include "core/data/row_reader.h"
#include "core/data/server_call.h"
#include "core/ui/column_spec.h"
#include "core/ui/grid_sort.h"
#include "core/ui/paged_query.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <functional>
#include <optional>
#include <vector>

class QTableView;

namespace quorvane::core
{

struct SessionState;

// The one model of every grid: columns described by ColumnSpecs, rows from a recordset the
// model owns or from a paged query read through the data road as the view scrolls to them.
// Header clicks sort on the grid's own columns only: a recordset's rows are sorted where they
// are, a paged query is read again under an ORDER BY built from the whitelist.
class RecordsetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using RowStyler = std::function<CellStyle(const RowReader& row)>;
    // The stored value of a cell (FieldValue::toVariant), for callers that want it raw.
    static constexpr int kValueRole = Qt::UserRole;

    // The session gives the language of captions and cells, and runs the paged calls.
    explicit RecordsetModel(QObject* parent = nullptr);
    explicit RecordsetModel(SessionState& session, QObject* parent = nullptr);

    // ---- Columns ----
    // Raises std::invalid_argument for a sortable column whose name is not a plain identifier,
    // and UnknownColumn when rows are held that lack one of the columns.
    void setColumnSpecs(QList<ColumnSpec> specs);
    const QList<ColumnSpec>& columnSpecs() const { return specs_; }
    const ColumnSpec& columnSpec(int column) const { return specs_.at(column); }
    // The model column of a recordset column name (any case); -1 when the grid has none.
    int columnOf(const QString& name) const;
    void setColumnWidthTwips(int column, int twips);
    void setColumnVisible(int column, bool visible);
    // The sortable columns' names: what a sort text may name.
    QStringList sortWhitelist() const;
    void setRowStyle(RowStyler styler);
    // Colours of the sort column's heading (ascending, descending); none by default.
    void setSortHeaderColours(const QColor& ascending, const QColor& descending);

    // ---- Sort ----
    // The grid's own order: the one it starts in (set now), and the one a stored sort that is
    // empty or unknown falls back to. Raises
    // std::invalid_argument when the text does not read against the whitelist: it is code.
    void setDefaultSort(const QString& text);
    const GridSort& defaultSort() const { return defaultSort_; }
    const GridSort& currentSort() const { return sort_; }
    QString sortText() const { return sort_.text(); }
    // A stored sort text (a saved layout's), rebuilt from the whitelist; an empty or unknown
    // one gives the default order. True when the text itself was taken.
    bool applySortText(const QString& stored);
    // Sorts by the keys; a key outside the whitelist leaves the order as it was (false).
    bool setSort(const GridSort& sort);
    // A header click: column is a model column; a column that is not sortable, or -1, is
    // ignored; asking for the order already in force reads nothing again.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // ---- Rows ----
    // Rows already read (the list search's result); sorted by the current sort, when there is
    // one. Raises UnknownColumn when a spec's column is missing.
    void setRecordset(Recordset rs);
    // Reads the first page now; false when that call failed (the grid is then empty and
    // lastStatus() tells why). Raises std::invalid_argument for a bad tie-break name or page
    // size, UnknownColumn when a spec's column is missing from the result.
    bool setQuery(PagedQuery query);
    // The same under that sort (rebuilt from the whitelist; a key outside it gives the default
    // order): one call, one reset, whatever sort was in force before.
    bool setQuery(PagedQuery query, const GridSort& sort);
    // The statement of a query's first page under a sort, for a caller that sends it in one call
    // with another statement and hands the rows to setQueryPage.
    SqlStatement firstPageStatement(const PagedQuery& query, const GridSort& sort) const;
    // A paged query whose first page the caller read with firstPageStatement(query, sort): the
    // grid takes that sort and those rows in one reset, without a call of its own. Raises as
    // setQuery does.
    void setQueryPage(PagedQuery query, const GridSort& sort, Recordset firstPage);
    // Rows held that the caller can complete: while `rest` is set, the view's fetchMore and a
    // sort (which must see every row) ask it once for the rows that follow, appended in the
    // order they come and placed under the sort in force. setRecordset, setQuery and clear
    // drop it. `rest` gives nullopt when its read failed: the rows held stay, and the next
    // fetchMore asks again.
    void setRemainingRows(std::function<std::optional<Recordset>()> rest);
    // The rows still to come, read now (true when none wait).
    bool readRemainingRows();
    // A paged query read again from its first page; a recordset sorted again.
    bool refresh();
    // No rows, no query.
    void clear();
    bool isPaged() const { return query_.has_value(); }

    // The row the grid shows at that position; raises std::out_of_range outside the rows.
    RowReader row(int row) const;
    // How the last page call ended (ok for a recordset).
    const CallStatus& lastStatus() const { return status_; }
    // The last page statement sent (its text and bound values).
    const SqlStatement& lastPageStatement() const { return lastPage_; }
    int pagesRead() const { return pagesRead_; }

    // Session language changed: captions and words again.
    void retranslate();

    // ---- The view ----
    // Sets the view on this model with the specs' widths and hidden columns, the sort heading
    // and header-click sorting; call again after changing specs.
    void applyTo(QTableView& view);
    // Takes the view's widths (in twips) and shown columns back into the specs (a layout save).
    void readFrom(const QTableView& view);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool canFetchMore(const QModelIndex& parent = QModelIndex()) const override;
    void fetchMore(const QModelIndex& parent = QModelIndex()) override;

signals:
    // After the sort in force changed, and after a click on a heading outside the whitelist
    // (the order in force stays: a view puts its mark back).
    void sortChanged();
    // A page could not be read; the rows read before it stay.
    void fetchFailed(const QString& debugInfo);

private:
    QString language() const;
    void checkColumns(const Recordset& rs) const;
    void sortRows();
    static void checkQuery(const PagedQuery& query);
    // The sort rebuilt from the whitelist, or the default order for a key outside it.
    GridSort allowedSort(const GridSort& sort) const;
    SqlStatement pageStatement(const PagedQuery& query, const GridSort& sort, int offset) const;
    std::optional<Recordset> readPage(int offset);
    void appendPage(const Recordset& page, int rows);
    bool reloadFirstPage();
    bool appendRemainingRows(bool placeUnderSort);

    SessionState* session_;
    QList<ColumnSpec> specs_;
    RowStyler rowStyle_;
    std::optional<QColor> ascendingColour_;
    std::optional<QColor> descendingColour_;
    GridSort defaultSort_;
    GridSort sort_;

    Recordset rows_;
    // Display position → row of rows_.
    std::vector<int> order_;

    std::function<std::optional<Recordset>()> rest_;

    std::optional<PagedQuery> query_;
    bool more_ = false;
    int nextOffset_ = 0;
    int pagesRead_ = 0;
    CallStatus status_{true, QStringLiteral("OK"), 0};
    SqlStatement lastPage_;
};

} // namespace quorvane::core
