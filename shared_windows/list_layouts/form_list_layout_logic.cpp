/*
 * Runs a layout window without touching any widget: it reads saved layouts through the store,
 * pushes the chosen one into the grid's shared layout and the owner, and writes the arrangement on
 * screen back as a new or changed row. Work starts with attach, which copies the owner's columns
 * and sort rules; activation then fills the list. A click arms the next row change, which loads
 * that layout and switches to Modify, while a reset or a successful save returns to Add. Widths
 * and orders live in the session's shared layout, ticks in checked_, and both are indexed by the
 * owner's column number.
 */
#include "shared_windows/list_layouts/form_list_layout_logic.h"

#include "core/data/row_reader.h"
#include "core/ui/grid_sort.h"
#include "core/values/messages.h"
#include "core/values/platform.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"
#include "shared_windows/list_layouts/column_entry_reader.h"
#include "shared_windows/list_layouts/form_list_layout_texts.h"
#include "shared_windows/list_layouts/list_layout_target.h"
#include "shared_windows/list_layouts_session.h"

namespace quorvane::shared_windows
{

namespace texts = form_list_layout_texts;

FormListLayoutLogic::FormListLayoutLogic(ListLayoutKind kind, core::SessionState& session,
                                         FormListLayoutScreen& screen)
    : family_(ListLayoutFamily::of(kind)), session_(session), screen_(screen), store_(session)
{
}

// A null owner keeps the columns and sort rules copied earlier, so a save still has its ticks.
// checked_ is rebuilt to the same length as columnNames_, which is what makes indexes up to
// lastColumn() valid in it.
void FormListLayoutLogic::attach(ListLayoutTarget* owner)
{
    owner_ = owner;
    if (!owner)
        return;
    columnNames_ = owner->columnNames();
    checked_.clear();
    for (int i = 0; i < columnNames_.size(); ++i)
        checked_.append(owner->columnChecked(i));
    sortWhitelist_ = owner->sortWhitelist();
    defaultSort_ = owner->defaultSort();
    ensureColumnTable();
    screen_.showColumns(columnNames_, checked_);
}

// With 20 owner columns and a family limit of 24 this gives min(24, 19) = 19. Before any owner is
// attached it gives -1, and the loops over columns do not run.
int FormListLayoutLogic::lastColumn() const
{
    return qMin(family_.lastColumnFor(session_), int(columnNames_.size()) - 1);
}

// The table only grows: a limit of 24 needs 25 rows, and a longer table is left alone. Call it
// before indexing ColumnTable, since the loops in loadLayout and cmdSave_Click do not check its
// size.
void FormListLayoutLogic::ensureColumnTable()
{
    QVector<GridColumnLayout>& table = SharedGridLayout(family_.kind).ColumnTable;
    const int rows = qMax(family_.lastColumnFor(session_), lastColumn()) + 1;
    if (table.size() < rows)
        table.resize(rows);
}

void FormListLayoutLogic::Form_Load()
{
    listsLoaded_ = false;
    SharedGridLayout(family_.kind).LayoutPending = false;
}

void FormListLayoutLogic::Form_Activate()
{
    session_.CurrentWindowName = family_.activeName;
    if (listsLoaded_)
        return;
    // Set before the read, so later activations return above and leave half-typed text alone until
    // Form_Load clears the flag.
    listsLoaded_ = true;
    ReadLists();
    cmdReset_Click();
}

void FormListLayoutLogic::ReadLists()
{
    // Filling the list moves its current row: nothing armed before may load a layout now.
    rowClickArmed_ = false;
    std::optional<core::Recordset> rs = store_.layouts(family_.listType);
    // On a failed read the previous rows stay both in layouts_ and on screen, so row numbers still
    // match.
    if (!rs)
        return;
    layouts_ = std::move(*rs);
    screen_.showLayouts(layouts_);
}

void FormListLayoutLogic::enterMode(ListLayoutMode mode)
{
    mode_ = mode;
    screen_.showMode(mode);
}

QString FormListLayoutLogic::ownerSort(const QString& text) const
{
    // Only the owner's own column names and ASC or DESC go on: a stored text never reaches an
    // ORDER BY as it stands.
    return core::GridSort::rebuildText(text, sortWhitelist_, defaultSort_);
}

void FormListLayoutLogic::gridLists_RowChange(int row)
{
    if (!rowClickArmed_)
        return;
    // One click loads at most one layout; later row changes need a new click.
    rowClickArmed_ = false;
    if (row < 0 || row >= layouts_.rowCount())
        return;
    loadLayout(row);
}

void FormListLayoutLogic::loadLayout(int row)
{
    enterMode(ListLayoutMode::Modify);
    const core::RowReader r(layouts_, row);
    // Modify mode is entered only here, so the ID a save writes to always belongs to the row just
    // loaded.
    chosenLayoutId_ = r.integer(QStringLiteral("ID"));
    screen_.showNameAndComment(r.text(QStringLiteral("ListName")),
                               r.text(QStringLiteral("ListComment")));
    screen_.showPrivate(r.integer(QStringLiteral("IsPrivate")) != 0);

    // The family's substitution must come first, because ownerSort checks the result against the
    // owner's columns.
    GridLayout& shared = SharedGridLayout(family_.kind);
    shared.SortSequence =
        ownerSort(family_.sortOnLoading(r.text(QStringLiteral("ListSortSequence"))));

    ensureColumnTable();
    ColumnEntryReader checkedList(r.text(QStringLiteral("ListChecked")));
    ColumnEntryReader widthList(r.text(QStringLiteral("ListWidths")));
    ColumnEntryReader orderList(r.text(QStringLiteral("ListOrders")));
    // Ticking the boxes can come back through ListColumns_ItemCheck; the flag keeps the owner from
    // being told column by column, as it gets all ticks at once from ResetGridLayout.
    applyingLayout_ = true;
    const int last = lastColumn();
    // The three readers advance together, one entry per column. When a stored list is shorter than
    // the grid, the remaining columns keep the tick, width or order they already had.
    for (int i = 0; i <= last; ++i) {
        if (const auto entry = checkedList.next()) {
            checked_[i] = ColumnEntryReader::isShown(*entry);
            screen_.showColumnChecked(i, checked_[i]);
        }
        if (const auto entry = widthList.next())
            shared.ColumnTable[i].width = ColumnEntryReader::leadingNumber(*entry);
        if (const auto entry = orderList.next())
            shared.ColumnTable[i].order = ColumnEntryReader::leadingNumber(*entry);
    }
    applyingLayout_ = false;

    screen_.clearCurrentColumn();
    screen_.ResetToBlack();
    if (owner_) {
        // Raised before the owner is called, so the flag and the filled table are in place when it
        // resets its grid. Without an owner the values just wait in the shared layout.
        shared.LayoutPending = true;
        owner_->ResetGridLayout(checked_);
    }
    screen_.focusName();
}

void FormListLayoutLogic::ListColumns_ItemCheck(int item, bool checked)
{
    if (item < 0 || item >= checked_.size())
        return;
    // Recorded even without an owner, because a save takes its ticks from here.
    checked_[item] = checked;
    if (!owner_ || applyingLayout_)
        return;
    owner_->setColumnChecked(item, checked);
}

bool FormListLayoutLogic::cmdSave_Click(const QString& name, const QString& comment, bool isPrivate)
{
    if (session_.CurrentUserID == QLatin1String("READONLY")) {
        core::ShowReadOnlyNotice();
        return false;
    }
    // Trimming serves the test only: a name of blanks is refused, while an accepted name is stored
    // as typed.
    if (family_.requiresName && name.trimmed().isEmpty()) {
        core::ShowMessage(texts::kNameRequired.in(session_.UiLanguage), core::MsgIcon::Critical);
        return false;
    }
    screen_.setWaitPointer(true);
    core::PlaySoundFile(QString::fromLatin1(core::kSoundDefault));

    ensureColumnTable();
    GridLayout& shared = SharedGridLayout(family_.kind);
    QList<int> checkedEntries, widths, orders;
    const int last = lastColumn();
    for (int i = 0; i <= last; ++i) {
        checkedEntries.append(checked_[i] ? 1 : 0);
        if (owner_) {
            // The owner's present width and order replace the shared ones, so changes made in the
            // grid since loading are saved. Without an owner, or when it has no answer for a
            // column, the shared values are written.
            if (const auto read = owner_->columnLayout(i))
                shared.ColumnTable[i] = *read;
        }
        widths.append(shared.ColumnTable[i].width);
        orders.append(shared.ColumnTable[i].order);
    }
    ListFormatRecord record;
    record.name = name;
    record.comment = comment;
    record.checked = ColumnEntryReader::write(checkedEntries);
    record.widths = ColumnEntryReader::write(widths);
    record.orders = ColumnEntryReader::write(orders);
    record.sortSequence = ownerSort(shared.SortSequence);
    record.isPrivate = isPrivate;

    const bool saved = mode_ == ListLayoutMode::Add ? store_.add(family_.listType, record)
                                                    : store_.modify(chosenLayoutId_, record);
    if (!saved) {
        // The layout stays on screen as typed, to be saved again.
        screen_.setWaitPointer(false);
        core::ShowMessage(texts::kSaveFailed.in(session_.UiLanguage), core::MsgIcon::Critical,
                          core::MsgButtons::Ok, QString::fromLatin1(core::kSoundExclamation));
        return false;
    }
    // Rereading shows the new or renamed row in its sorted place; the reset then returns to Add,
    // so another save creates a row instead of overwriting this one.
    ReadLists();
    cmdReset_Click();
    screen_.setWaitPointer(false);
    return true;
}

// The column ticks and shared layout stay, so the current arrangement can be saved under a new
// name. ResetToBlack follows the emptied boxes so that the empty texts count as saved.
void FormListLayoutLogic::cmdReset_Click()
{
    enterMode(ListLayoutMode::Add);
    screen_.clearCurrentLayout();
    screen_.showNameAndComment(QString(), QString());
    screen_.ResetToBlack();
}

} // namespace quorvane::shared_windows
